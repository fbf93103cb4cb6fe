// Painting a large hole into a full-HD view, and laying out and drawing the hole list.
#include <benchmark/benchmark.h>

#include <vector>

#include "big_course.h"
#include "counting_surface.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "view/hole_transform.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"

namespace {

// Both benchmarks build their course before the timed loop and paint it again and again onto one
// CCountingSurface. Passing its points to DoNotOptimize keeps the compiler from dropping the
// result.
constexpr std::size_t kHoleMarkers = 100000;

void BM_PaintHole(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  SDisplayPreferences preferences;
  // The one argument switches markers and height lines together, so the difference between the two
  // runs is the cost of both.
  preferences.showMarkers = state.range(0) != 0;
  preferences.showHeightLines = state.range(0) != 0;
  const CZoomState zoom;
  // Kept across turns, as are the zoom and the surface, so setting them up is not timed.
  CHoleTransform transform;
  const std::vector<std::int32_t> selection;
  CCountingSurface surface;
  for (auto _ : state) {
    PaintCourseView(surface, &course, false, {0, 0, 1920, 1080}, zoom, preferences, transform,
                    selection);
    benchmark::DoNotOptimize(surface.points);
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kHoleMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaintHole)
    ->ArgName("markersAndHeights")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Eighteen holes of 2,000 markers each in a hole list 150 pixels wide.
void BM_ThumbnailPaint(benchmark::State& state) {
  CCourse course;
  BuildBigCourse(course, 36000);
  for (auto& hole : course.holes) {
    std::vector<CMarker*> fairway;
    hole->GetTypeList(MarkerType::Fway)->CollectMarkers(fairway);
    // The reference is a copy of the first fairway marker, so every hole must have at least one.
    hole->GetTypeList(MarkerType::Ref)
        ->CreateSet(DisplayMode::Individual)
        ->AppendCopy(*fairway.front());
  }
  CThumbnailList list;
  list.client = {0, 0, 150, 900};
  list.Attach(course);
  CCountingSurface surface;
  for (auto _ : state) {
    // Inside the loop so that each turn pays for the update as well as the painting.
    list.Update(UpdateHint::Course, course);
    list.Paint(surface, course);
    benchmark::DoNotOptimize(surface.points);
  }
}
BENCHMARK(BM_ThumbnailPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
