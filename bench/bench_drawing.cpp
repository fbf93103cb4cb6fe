// Painting a large hole into a full-HD view, and laying out and drawing the hole list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "big_course.h"
#include "counting_surface.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "view/hole_transform.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"

namespace {

constexpr std::size_t kHoleMarkers = 100000;

// One hole of about 600 m by 300 m: a reference, a target and sets of 50 markers cycling
// through the area types and the three display modes.
void BuildBigHole(CCourse& course) {
  course.Clear();
  course.holes.push_back(std::make_unique<CHole>());
  CHole& hole = *course.holes.back();
  const CMarker origin(0.9, -0.02, 20);
  auto place = [&origin](double east, double north, double up) {
    auto marker = std::make_unique<CMarker>();
    marker->SetLocal(east, north, up);
    marker->PlaceFromLocal(origin, 0);
    return marker;
  };
  hole.GetTypeList(Ref)->CreateSet(Individual)->Append(place(0, 0, 0));
  hole.GetTypeList(Tgt)->CreateSet(Individual)->Append(place(40, 550, 4));
  std::size_t placed = 0;
  for (int turn = 0; placed < kHoleMarkers; ++turn) {
    CMarkerSet* set = hole.GetTypeList(2 + turn % 8)->CreateSet(Individual);
    for (int k = 0; k < 50; ++k, ++placed) {
      const double t = static_cast<double>(placed);
      set->Append(place(std::fmod(t * 0.37, 300) - 150, std::fmod(t * 0.0061, 600),
                        static_cast<double>(k % 9) - 3));
    }
    set->displayMode = turn % 3;
    set->closed = turn % 2 == 0;
  }
}

void BM_PaintHole(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course);
  SDisplayPreferences preferences;
  preferences.showMarkers = state.range(0) != 0;
  preferences.showHeightLines = state.range(0) != 0;
  const CZoomState zoom;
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
    hole->GetTypeList(Fway)->CollectMarkers(fairway);
    hole->GetTypeList(Ref)->CreateSet(Individual)->AppendCopy(*fairway.front());
  }
  CThumbnailList list;
  list.client = {0, 0, 150, 900};
  list.Attach(course);
  CCountingSurface surface;
  for (auto _ : state) {
    list.Update(2, course);
    list.Paint(surface, course);
    benchmark::DoNotOptimize(surface.points);
  }
}
BENCHMARK(BM_ThumbnailPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
