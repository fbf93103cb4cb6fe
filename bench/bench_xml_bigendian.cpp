// Writing and reading a course of a million markers as XML and as big-endian course files, in
// memory and through a file; the peak heap of an XML load and its cost over a bare XML parse.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"

// While a benchmark watches, every allocation of the program (tinyxml2's included) is counted,
// so that it can see the most heap held at once; otherwise allocation is left alone.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* Allocate(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  if (watching.load(std::memory_order_relaxed)) {
    const std::int64_t now = liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  // Blocks from before the watch count too: freeing them lowers the heap as well.
  if (watching.load(std::memory_order_relaxed)) {
    liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  }
  std::free(p);
}

// The most heap held at once while the action runs, above what was held when it started.
template <typename Action>
std::int64_t PeakHeapOf(Action action) {
  liveBytes = 0;
  peakBytes = 0;
  watching = true;
  action();
  watching = false;
  return peakBytes;
}
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

namespace {

constexpr std::size_t kMarkers = 1000000;

CCourse& BigCourse() {
  static const std::unique_ptr<CCourse> course = [] {
    auto c = std::make_unique<CCourse>();
    BuildBigCourse(*c, kMarkers);
    return c;
  }();
  return *course;
}

const std::vector<std::uint8_t>& BigCourseBytes(CourseFileFormat format) {
  static std::vector<std::uint8_t> files[3];
  auto& bytes = files[static_cast<int>(format)];
  if (bytes.empty()) WriteCourseBytes(format, BigCourse(), bytes);
  return bytes;
}

std::filesystem::path TempFile(const char* extension) {
  return std::filesystem::temp_directory_path() /
         ("holmark-bench-" + std::to_string(::getpid()) + "." + extension);
}

void SetMarkerRate(benchmark::State& state) {
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Write(benchmark::State& state, CourseFileFormat format) {
  CCourse& course = BigCourse();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    if (!WriteCourseBytes(format, course, bytes)) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  SetMarkerRate(state);
  state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_Read(benchmark::State& state, CourseFileFormat format) {
  const auto& bytes = BigCourseBytes(format);
  for (auto _ : state) {
    CCourse course;
    if (!ReadCourseBytes(format, bytes, course, "title")) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(course.holes.data());
  }
  SetMarkerRate(state);
}

void BM_WriteFile(benchmark::State& state, CourseFileFormat format, const char* extension) {
  CCourse& course = BigCourse();
  const auto path = TempFile(extension);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    if (!WriteCourseBytes(format, course, bytes) || !WriteFileSafely(path, bytes)) {
      state.SkipWithError("write failed");
    }
  }
  std::filesystem::remove(path);
  SetMarkerRate(state);
}

// Reading from a file, with the most heap held at once during the load (file text, parsed
// document and course together) as a counter.
void BM_ReadFile(benchmark::State& state, CourseFileFormat format, const char* extension) {
  const auto path = TempFile(extension);
  if (!WriteFileSafely(path, BigCourseBytes(format))) state.SkipWithError("cannot write input");
  double peakMb = 0;
  for (auto _ : state) {
    const std::int64_t peak = PeakHeapOf([&] {
      CCourse course;
      std::vector<std::uint8_t> bytes;
      if (!ReadFileBytes(path, bytes) || !ReadCourseBytes(format, bytes, course, "title")) {
        state.SkipWithError("read failed");
      }
      benchmark::DoNotOptimize(course.holes.data());
    });
    peakMb = std::max(peakMb, static_cast<double>(peak) / 1e6);
  }
  std::filesystem::remove(path);
  SetMarkerRate(state);
  state.counters["peak heap MB"] = peakMb;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The time of a whole XML load (parse and course) over that of tinyxml2 parsing the same text
// alone; processor time, the best of the iterations of each, so that other load on the machine
// does not count.
void BM_XmlLoadOverBareParse(benchmark::State& state) {
  const auto& bytes = BigCourseBytes(CourseFileFormat::Xml);
  const char* text = reinterpret_cast<const char*>(bytes.data());
  double parse = 1e300, load = 1e300;
  for (auto _ : state) {
    double start = CpuSeconds();
    {
      tinyxml2::XMLDocument doc;
      if (doc.Parse(text, bytes.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse");
      benchmark::DoNotOptimize(doc.RootElement());
    }
    parse = std::min(parse, CpuSeconds() - start);
    start = CpuSeconds();
    {
      CCourse course;
      if (!ReadCourseBytes(CourseFileFormat::Xml, bytes, course, "title")) {
        state.SkipWithError("read failed");
      }
      benchmark::DoNotOptimize(course.holes.data());
    }
    load = std::min(load, CpuSeconds() - start);
  }
  state.counters["parse ms"] = parse * 1e3;
  state.counters["load ms"] = load * 1e3;
  state.counters["load/parse"] = load / parse;
}

BENCHMARK_CAPTURE(BM_Write, xml, CourseFileFormat::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, xml, CourseFileFormat::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, bigendian, CourseFileFormat::BigEndian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, bigendian, CourseFileFormat::BigEndian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteFile, xml, CourseFileFormat::Xml, "pvsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, xml, CourseFileFormat::Xml, "pvsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteFile, bigendian, CourseFileFormat::BigEndian, "pvsb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, bigendian, CourseFileFormat::BigEndian, "pvsb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoadOverBareParse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
