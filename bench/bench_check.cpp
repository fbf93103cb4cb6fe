// Every check of the course of a million markers, beside the yardsticks of a bare walk over all
// markers and of projecting every one into its hole's plane (the least that a check of
// positions must do); the checks of its largest hole alone, as the editor's check panel runs
// them after an edit; and the outline sweep on one simple area of up to a million corners.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "big_course.h"
#include "check/course_check.h"
#include "check/outline_crossing.h"
#include "model/course.h"

namespace {

constexpr std::size_t kMarkers = 1000000;

// The generated course has no references; the second form gives each hole one at its first
// marker, so that the checks measuring from it run too (and find most markers too far away).
enum class WithReferences { No, Yes };

const CCourse& BigCourse(WithReferences references) {
  static CCourse plain, referenced;
  CCourse& course = references == WithReferences::Yes ? referenced : plain;
  if (course.holes.empty()) {
    BuildBigCourse(course, kMarkers);
    if (references == WithReferences::Yes) {
      for (auto& hole : course.holes) {
        const CMarker& first = hole->typeLists[MarkerType::Fway].sets.front()->markers.front();
        hole->GetTypeList(MarkerType::Ref)
            ->CreateSet(DisplayMode::Individual)
            ->Append(CMarker(first.latitude, first.longitude, first.altitude));
      }
    }
  }
  return course;
}

void BM_CheckBigCourse(benchmark::State& state) {
  const CCourse& course = BigCourse(static_cast<WithReferences>(state.range(0)));
  const CUnits units(true);
  std::size_t problems = 0;
  for (auto _ : state) {
    const SCourseCheck check = CheckCourse(course, units);
    problems = check.problems.size();
    benchmark::DoNotOptimize(check.problems.data());
  }
  state.counters["problems"] = static_cast<double>(problems);
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckBigCourse)->ArgName("references")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the editor's check panel does after an edit of one hole: that hole checked again, here
// the largest hole of the course.
void BM_CheckLargestHole(benchmark::State& state) {
  const CCourse& course = BigCourse(WithReferences::Yes);
  const CHole* largest = nullptr;
  std::size_t most = 0;
  std::size_t markers = 0;
  for (const auto& hole : course.holes) {
    std::size_t count = 0;
    for (const CMarkerTypeList& list : hole->typeLists) {
      count += static_cast<std::size_t>(list.MarkerCount());
    }
    if (count > most) {
      most = count;
      largest = hole.get();
    }
    markers += count;
  }
  const CUnits units(true);
  for (auto _ : state) {
    const SHoleCheck check = CheckHole(*largest, 1, units);
    benchmark::DoNotOptimize(check.problems.data());
  }
  state.counters["markers"] = static_cast<double>(most);
  state.counters["share"] = static_cast<double>(most) / static_cast<double>(markers);
}
BENCHMARK(BM_CheckLargestHole)->Unit(benchmark::kMillisecond);

// Yardstick: every marker read once.
void BM_WalkAllMarkers(benchmark::State& state) {
  const CCourse& course = BigCourse(WithReferences::Yes);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& hole : course.holes) {
      const CHole& h = *hole;
      for (const CMarkerTypeList& list : h.typeLists) {
        for (const auto& set : list.sets) {
          for (const CMarker& marker : set->markers) sum += marker.latitude;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WalkAllMarkers)->Unit(benchmark::kMillisecond);

// Yardstick: every marker projected into the plane of its hole's reference.
void BM_ProjectAllMarkers(benchmark::State& state) {
  const CCourse& course = BigCourse(WithReferences::Yes);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& hole : course.holes) {
      const CHole& h = *hole;
      const CMarker& reference = h.GetReferenceMarker();
      const SLocalFrame frame(reference, EarthRadius(reference.latitude), 0);
      for (const CMarkerTypeList& list : h.typeLists) {
        for (const auto& set : list.sets) {
          for (const CMarker& marker : set->markers) {
            double x = 0, y = 0;
            PlanPosition(frame, marker, x, y);
            sum += std::hypot(x, y);
          }
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ProjectAllMarkers)->Unit(benchmark::kMillisecond);

// One simple outline of n corners (a star with a wobbling radius, a boundary about a kilometre
// across), which the sweep has to go through to the end.
void BM_SimpleOutlineSweep(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<SPlanPoint> outline(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(n);
    const double radius = 500 + 100 * std::sin(37 * angle) + 30 * std::sin(1001 * angle);
    outline[i] = {radius * std::cos(angle), radius * std::sin(angle)};
  }
  for (auto _ : state) {
    const auto crossing = FindOutlineCrossing(outline);
    if (crossing) state.SkipWithError("the outline is simple");
    benchmark::DoNotOptimize(crossing);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SimpleOutlineSweep)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
