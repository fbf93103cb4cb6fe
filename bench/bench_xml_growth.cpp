// How the time of an XML course load grows with the course: the same generated course of one
// million and of ten million markers, each read from its file as the editor reads it. Processor
// time, the best of the iterations of each; "growth" is the time per marker at ten million over
// that at one million (1 is linear).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A course of that many markers saved as XML in the temporary folder.
std::filesystem::path WriteXmlCourse(std::size_t markers) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("holmark-growth-" + std::to_string(::getpid()) + "-" + std::to_string(markers) + ".pvsx");
  CCourse course;
  BuildBigCourse(course, markers);
  bool contentFault = false;
  if (!SaveCourseFile(CourseFileFormat::Xml, course, path, contentFault)) return {};
  return path;
}

// The processor seconds of one load of the file; negative when it fails.
double LoadSeconds(const std::filesystem::path& path) {
  const double start = CpuSeconds();
  CCourse course;
  FileBytes bytes;
  if (!ReadCourseFileBytes(path, CourseFileFormat::Xml, bytes) ||
      !ReadCourseBytes(CourseFileFormat::Xml, std::move(bytes), course, "title")) {
    return -1;
  }
  const double seconds = CpuSeconds() - start;
  benchmark::DoNotOptimize(course.holes.data());
  return seconds;
}

void BM_XmlLoadGrowth(benchmark::State& state) {
  constexpr std::size_t kSmall = 1000000, kLarge = 10000000;
  const auto small = WriteXmlCourse(kSmall);
  const auto large = WriteXmlCourse(kLarge);
  if (small.empty() || large.empty()) state.SkipWithError("cannot write the courses");
  double smallBest = 1e300, largeBest = 1e300;
  for (auto _ : state) {
    const double s = LoadSeconds(small);
    const double l = LoadSeconds(large);
    if (s < 0 || l < 0) state.SkipWithError("read failed");
    smallBest = std::min(smallBest, s);
    largeBest = std::min(largeBest, l);
  }
  std::filesystem::remove(small);
  std::filesystem::remove(large);
  state.counters["1M ms"] = smallBest * 1e3;
  state.counters["10M ms"] = largeBest * 1e3;
  state.counters["growth"] = (largeBest / kLarge) / (smallBest / kSmall);
}
BENCHMARK(BM_XmlLoadGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
