// Adding long runs of markers to a hole, as the imports and the OpenStreetMap draft do, with the
// undo and redo of such an edit, cutting a long line in two, and deleting or moving a large
// selection of a hole of many lines and areas. Each of these should cost in proportion to the
// markers it handles, never to their square.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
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
  hole->AddMarker(MarkerType::Ref, CMarker(kLatitude, kLongitude, 20), false, kNoUndo);
  hole->AddMarker(MarkerType::Tgt, CMarker(kLatitude + 0.00005, kLongitude, 22), false, kNoUndo);
  return hole;
}

// What an edit hands out; all of it goes once the clock has stopped.
using Actions = std::vector<std::unique_ptr<CUndoAction>>;
using Edit = std::function<bool(CHole& hole, Actions& actions)>;

// Times the edit alone: each round starts from a fresh hole that `prepare` sets up, and the hole
// and the actions are let go after the clock.
void TimeEdit(benchmark::State& state, std::size_t markers, const Edit& prepare, const Edit& edit) {
  for (auto _ : state) {
    state.PauseTiming();
    auto hole = PlayedHole();
    Actions actions;
    if (prepare) prepare(*hole, actions);
    state.ResumeTiming();
    const bool made = edit(*hole, actions);
    state.PauseTiming();
    if (!made) state.SkipWithError("the edit made nothing");
    actions.clear();
    hole.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * markers));
}

// One run added as a line, with the action it hands out for the history.
bool AddLine(CHole& hole, const std::vector<const CMarker*>& line, Actions& actions) {
  return hole.AddMarkers(MarkerType::Fway, line, DisplayMode::Joined, true,
                         &actions.emplace_back());
}

void BM_AddOneBatch(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)));
  const auto view = View(markers);
  TimeEdit(state, markers.size(), {},
           [&](CHole& hole, Actions& actions) { return AddLine(hole, view, actions); });
}
BENCHMARK(BM_AddOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_UndoOneBatch(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)));
  const auto view = View(markers);
  TimeEdit(
      state, markers.size(),
      [&](CHole& hole, Actions& actions) { return AddLine(hole, view, actions); },
      [](CHole& hole, Actions& actions) {
        actions.back()->Execute(ExecuteMode::Undo, actions.back());
        return hole.typeLists[MarkerType::Fway].MarkerCount() == 0;
      });
}
BENCHMARK(BM_UndoOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RedoOneBatch(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)));
  const auto view = View(markers);
  TimeEdit(
      state, markers.size(),
      [&](CHole& hole, Actions& actions) {
        const bool added = AddLine(hole, view, actions);
        actions.back()->Execute(ExecuteMode::Undo, actions.back());
        return added;
      },
      [](CHole&, Actions& actions) {
        auto redone = actions.back()->Execute(ExecuteMode::Redo, actions.back());
        return actions.emplace_back(std::move(redone)) != nullptr;
      });
}
BENCHMARK(BM_RedoOneBatch)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A line cut in the middle: the second half becomes a line of its own.
void BM_UnlinkALongLine(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto markers = Survey(count);
  const auto view = View(markers);
  TimeEdit(
      state, count,
      [&](CHole& hole, Actions&) {
        return hole.AddMarkers(MarkerType::Fway, view, DisplayMode::Joined, false, kNoUndo);
      },
      [&](CHole& hole, Actions& actions) {
        return hole.UnlinkMarkers(markers[count / 2 - 1].markerId, markers[count / 2].markerId,
                                  &actions.emplace_back());
      });
}
BENCHMARK(BM_UnlinkALongLine)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Ten-marker bunkers, one run each.
std::vector<SMarkerBatch> Bunkers(const std::vector<CMarker>& markers) {
  std::vector<SMarkerBatch> bunkers;
  for (std::size_t first = 0; first + 10 <= markers.size(); first += 10) {
    SMarkerBatch& bunker = bunkers.emplace_back(SMarkerBatch{.type = MarkerType::Sand,
                                                             .markers = {},
                                                             .mode = DisplayMode::FloodFilled,
                                                             .closed = false});
    for (std::size_t i = first; i < first + 10; ++i) bunker.markers.push_back(&markers[i]);
  }
  return bunkers;
}

// The bunkers added one call each into one hole, without actions, as the draft of a course
// with many bunkers made them.
void BM_ManySmallSetsOneCallEach(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)) * 10);
  const auto bunkers = Bunkers(markers);
  TimeEdit(state, markers.size(), {}, [&](CHole& hole, Actions&) {
    bool all = true;
    for (const SMarkerBatch& b : bunkers)
      all = hole.AddMarkers(b.type, b.markers, b.mode, b.closed, kNoUndo) && all;
    return all;
  });
}
BENCHMARK(BM_ManySmallSetsOneCallEach)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same bunkers in one edit, as the draft now adds the features of a hole.
void BM_ManySmallSetsInOneEdit(benchmark::State& state) {
  const auto markers = Survey(static_cast<std::size_t>(state.range(0)) * 10);
  const auto bunkers = Bunkers(markers);
  TimeEdit(state, markers.size(), {}, [&](CHole& hole, Actions& actions) {
    return hole.AddMarkerSets(bunkers, &actions.emplace_back()) == static_cast<int>(bunkers.size());
  });
}
BENCHMARK(BM_ManySmallSetsInOneEdit)
    ->Arg(8000)
    ->Arg(80000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A hole of 500,000 markers in sets of 50, points, lines and areas of every type, greens among
// them so that the target follows them, and every twentieth marker as the selection.
constexpr std::size_t kSelectionHole = 500000;
constexpr std::size_t kSelectedEvery = 20;

std::vector<std::int32_t> FillSelectionHole(CHole& hole) {
  const auto markers = Survey(kSelectionHole);
  std::vector<SMarkerBatch> sets;
  for (std::size_t first = 0; first < markers.size(); first += 50) {
    const std::size_t turn = first / 50;
    SMarkerBatch& set = sets.emplace_back(
        SMarkerBatch{.type = MarkerTypeAt(2 + turn % 8),
                     .markers = {},
                     .mode = DisplayModeOfNumber(static_cast<std::int32_t>(turn % 3)),
                     .closed = turn % 2 == 0});
    for (std::size_t i = first; i < first + 50 && i < markers.size(); ++i) {
      set.markers.push_back(&markers[i]);
    }
  }
  hole.AddMarkerSets(sets, kNoUndo);
  std::vector<std::int32_t> selected;
  for (std::size_t i = 0; i < markers.size(); i += kSelectedEvery) {
    selected.push_back(markers[i].markerId);
  }
  // Found once, as the editor finds a selection's markers to draw their boxes.
  hole.FindMarker(selected.front());
  return selected;
}

// Times an edit of the selection of a fresh hole.
void TimeSelectionEdit(benchmark::State& state,
                       const std::function<bool(CHole&, const std::vector<std::int32_t>&,
                                                Actions&)>& edit) {
  std::vector<std::int32_t> selected;
  TimeEdit(
      state, kSelectionHole / kSelectedEvery,
      [&](CHole& hole, Actions&) {
        selected = FillSelectionHole(hole);
        return true;
      },
      [&](CHole& hole, Actions& actions) { return edit(hole, selected, actions); });
}

// The selection deleted as one edit, with the action for the history.
void BM_RemoveASelection(benchmark::State& state) {
  TimeSelectionEdit(state, [](CHole& hole, const auto& selected, Actions& actions) {
    return hole.RemoveMarkers(selected, &actions.emplace_back());
  });
}
BENCHMARK(BM_RemoveASelection)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same selection moved a little as one edit: the target follows the moved greens once.
void BM_MoveASelection(benchmark::State& state) {
  TimeSelectionEdit(state, [](CHole& hole, const auto& selected, Actions& actions) {
    return hole.MoveMarkers(selected, [](CMarker& m) { m.latitude += 1e-7; },
                            &actions.emplace_back()) == selected.size();
  });
}
BENCHMARK(BM_MoveASelection)->Iterations(5)->Unit(benchmark::kMillisecond);

// The yardstick of both: the copy of the hole that the deletion's undo keeps.
void BM_Yardstick_CopyTheHole(benchmark::State& state) {
  CHole hole;
  FillSelectionHole(hole);
  for (auto _ : state) {
    const CHole copy(hole);
    benchmark::DoNotOptimize(copy.typeLists[MarkerType::Fway].sets.size());
  }
}
BENCHMARK(BM_Yardstick_CopyTheHole)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
