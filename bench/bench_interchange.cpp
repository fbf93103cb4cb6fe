// Exporting a million-marker course to GeoJSON and KML, and drafting courses from an
// OpenStreetMap extract of fifty courses (about 20 MB of XML), in memory. bench_whole_processes
// times the same work as whole processes beside ogr2ogr and osmium.
#include <benchmark/benchmark.h>

#include "big_course.h"
#include "interchange/geojson_exporter.h"
#include "interchange/kml_exporter.h"
#include "interchange/osm_course_importer.h"
#include "long_way_extract.h"
#include "model/course.h"
#include "osm_courses.h"

namespace {

// Times two exporters over one shared course and the drafting of courses from one map extract in
// two encodings. Inputs are function-local statics made on first use, and the PBF form is
// converted from the XML form, so both drafts start from the same data. The benchmarks themselves
// are thin: Export and Draft hold the loops and report sizes from the last pass.
constexpr std::size_t kMarkers = 1000000;
constexpr int kCourses = 50;

const CCourse& BigCourse() {
  static const auto course = [] {
    auto c = std::make_unique<CCourse>();
    BuildBigCourse(*c, kMarkers);
    return c;
  }();
  return *course;
}

// Exported as a file export runs: the pieces handed on as they are made, here only counted.
template <typename Exporter>
void Export(benchmark::State& state) {
  const CCourse& course = BigCourse();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Exporter exporter;
    bytes = 0;
    const bool written = exporter.Write(course, [&bytes](const char*, std::size_t size) {
      bytes += size;
      return true;
    });
    if (!written) state.SkipWithError("export failed");
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_GeoJsonExport(benchmark::State& state) {
  Export<CGeoJsonExporter>(state);
}
BENCHMARK(BM_GeoJsonExport)->Unit(benchmark::kMillisecond);

void BM_KmlExport(benchmark::State& state) {
  Export<CKmlExporter>(state);
}
BENCHMARK(BM_KmlExport)->Unit(benchmark::kMillisecond);

const std::vector<std::uint8_t>& ExtractXml() {
  static const std::vector<std::uint8_t> bytes = [] {
    const std::string text = BuildOsmCourses(kCourses);
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }();
  return bytes;
}

const std::vector<std::uint8_t>& ExtractPbf() {
  static const std::vector<std::uint8_t> bytes = OsmXmlAsPbf(BuildOsmCourses(kCourses));
  return bytes;
}

void Draft(benchmark::State& state, const std::vector<std::uint8_t>& bytes, const char* name) {
  int holes = 0;
  for (auto _ : state) {
    CCourse course;
    COsmCourseImporter importer;
    if (!importer.ImportBytes(bytes, name, course)) state.SkipWithError("draft failed");
    holes = course.GetHoleCount();
    benchmark::DoNotOptimize(course.holes.data());
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["holes"] = holes;
  // The library expects the total over the whole run here, hence the product with the number of
  // passes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_DraftFiftyCoursesXml(benchmark::State& state) {
  // The extract is an argument, so it is built before Draft starts its loop.
  Draft(state, ExtractXml(), "courses.osm");
}
// Wall-clock time, because the main thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_DraftFiftyCoursesXml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DraftFiftyCoursesPbf(benchmark::State& state) {
  Draft(state, ExtractPbf(), "courses.osm.pbf");
}
BENCHMARK(BM_DraftFiftyCoursesPbf)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hole whose fairway is a single way of a million nodes, as a PBF extract.
const std::vector<std::uint8_t>& LongWayPbf() {
  static const std::vector<std::uint8_t> bytes = [] {
    const std::string path = "/tmp/holmark-bench-long-way.osm.pbf";
    if (!WriteLongWayExtract(path, 1000000)) return std::vector<std::uint8_t>();
    return TakeFile(path);
  }();
  return bytes;
}

void BM_DraftAWayOfAMillionNodes(benchmark::State& state) {
  Draft(state, LongWayPbf(), "long-way.osm.pbf");
}
BENCHMARK(BM_DraftAWayOfAMillionNodes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
