// Adding long runs of markers to a hole, as the imports and the OpenStreetMap draft do, with the
// undo and redo of such an edit, and cutting a long line in two. Each of these should cost in
// proportion to the markers it handles, never to their square.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "history/undo_action.h"
#include "model/hole.h"

namespace {

constexpr double kLatitude = 0.9;
constexpr double kLongitude = -0.02;

// Markers along a winding line about a metre apart, as a surveyed boundary comes in.
std::vector<CMarker> Survey(std::size_t count) {
  std::vector<CMarker> markers;
  markers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i);
    markers.emplace_back(kLatitude + 1.6e-7 * t, kLongitude + 1e-5 * std::sin(t / 500),
                         20 + std::sin(t / 50));
  }
  return markers;
}

std::vector<const CMarker*> View(const std::vector<CMarker>& markers) {
  std::vector<const CMarker*> view;
  view.reserve(markers.size());
  for (const CMarker& m : markers) view.push_back(&m);
  return view;
}

// A hole with its reference and target placed, as every imported hole has.
std::unique_ptr<CHole> PlayedHole() {
  auto hole = std::make_unique<CHole>();
  hole->AddMarker(Ref, CMarker(kLatitude, kLongitude, 20), false);
  hole->AddMarker(Tgt, CMarker(kLatitude + 0.00005, kLongitude, 22), false);
  return hole;
}

// The time of the add itself, with the action it hands out for the history.
void BM_AddOneBatch(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)));
  const auto view = View(markers);
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    std::unique_ptr<CUndoAction> action;
    state.ResumeTiming();
    if (!hole->AddMarkers(Fway, view, Joined, true, &action)) state.SkipWithError("refused");
    state.PauseTiming();
    action.reset();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AddOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Undo and redo of that add, each timed on its own.
void UndoOrRedo(benchmark::State& state, int mode) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)));
  const auto view = View(markers);
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    std::unique_ptr<CUndoAction> action;
    hole->AddMarkers(Fway, view, Joined, true, &action);
    if (mode == kRedoMode) action->Execute(kUndoMode, action);
    state.ResumeTiming();
    auto redone = action->Execute(mode, action);
    state.PauseTiming();
    if (mode == kRedoMode && !redone) state.SkipWithError("redo made nothing");
    redone.reset();
    action.reset();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_UndoOneBatch(benchmark::State& state) {
  UndoOrRedo(state, kUndoMode);
}
BENCHMARK(BM_UndoOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RedoOneBatch(benchmark::State& state) {
  UndoOrRedo(state, kRedoMode);
}
BENCHMARK(BM_RedoOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A line cut in the middle: the second half becomes a line of its own.
void BM_UnlinkALongLine(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto markers = Survey(count);
  const auto view = View(markers);
  const std::int32_t a = markers[count / 2 - 1].markerId;
  const std::int32_t b = markers[count / 2].markerId;
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    hole->AddMarkers(Fway, view, Joined, false);
    std::unique_ptr<CUndoAction> action;
    state.ResumeTiming();
    if (!hole->UnlinkMarkers(a, b, &action)) state.SkipWithError("refused");
    state.PauseTiming();
    action.reset();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_UnlinkALongLine)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Ten-marker bunkers added one call each into one hole, without actions, as the draft of a
// course with many bunkers made them.
void BM_ManySmallSetsOneCallEach(benchmark::State& state) {
  const auto sets = static_cast<std::size_t>(state.range(0));
  const auto markers = Survey(sets * 10);
  const auto view = View(markers);
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    state.ResumeTiming();
    for (std::size_t s = 0; s < sets; ++s) {
      const std::vector<const CMarker*> bunker(
          view.begin() + static_cast<std::ptrdiff_t>(s * 10),
          view.begin() + static_cast<std::ptrdiff_t>(s * 10 + 10));
      hole->AddMarkers(Sand, bunker, FloodFilled, false);
    }
    state.PauseTiming();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sets * 10));
}
BENCHMARK(BM_ManySmallSetsOneCallEach)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same bunkers in one edit, as the draft now adds the features of a hole.
void BM_ManySmallSetsInOneEdit(benchmark::State& state) {
  const auto sets = static_cast<std::size_t>(state.range(0));
  const auto markers = Survey(sets * 10);
  std::vector<SMarkerBatch> bunkers;
  for (std::size_t s = 0; s < sets; ++s) {
    SMarkerBatch& bunker = bunkers.emplace_back(
        SMarkerBatch{.type = Sand, .markers = {}, .mode = FloodFilled, .closed = false});
    for (std::size_t i = s * 10; i < s * 10 + 10; ++i) bunker.markers.push_back(&markers[i]);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    std::unique_ptr<CUndoAction> action;
    state.ResumeTiming();
    if (hole->AddMarkerSets(bunkers, &action) != static_cast<int>(sets)) {
      state.SkipWithError("a bunker was refused");
    }
    state.PauseTiming();
    action.reset();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sets * 10));
}
BENCHMARK(BM_ManySmallSetsInOneEdit)
    ->Arg(8000)
    ->Arg(80000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
