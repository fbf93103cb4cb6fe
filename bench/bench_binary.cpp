// Reading and writing a course of a million markers as a binary course record in memory, with a
// plain decode loop over the same bytes as the yardstick for reading.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <vector>

#include "big_course.h"
#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "model/course.h"
#include "plain_course_decoder.h"

namespace {

// Four of the five benchmarks decode one shared block of bytes, which BigCourseBytes encodes at
// its first call, before any timed loop, and which they only read after that. The two reading
// benchmarks decode it into a fresh object each turn and report the same markers/s counter, so
// their figures compare directly. The two memory benchmarks repeat those decodes between two
// readings of the heap in use. BM_WriteBinary goes the other way, from a course of its own built
// before the loop.
constexpr std::size_t kMarkers = 1000000;

// The static is filled once by the lambda. The course is local to it and freed on return, so only
// the encoded bytes stay in memory.
const std::vector<std::uint8_t>& BigCourseBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    CCourse course;
    BuildBigCourse(course, kMarkers);
    std::vector<std::uint8_t> block;
    CByteWriter out(block);
    course.WriteBinary(out);
    return block;
  }();
  return bytes;
}

void BM_ReadBinary(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  for (auto _ : state) {
    // A new reader starts again at the first byte, and the course dies with the turn, so freeing
    // its markers is part of the measured time.
    CCourse course;
    CByteReader in(bytes);
    if (!course.ReadBinary(in)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(course.holes.data());
  }
  // The flag multiplies the count by the iterations and divides by the measured time: a turn of
  // 200 ms gives 5,000,000 markers/s.
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

void BM_WriteBinary(benchmark::State& state) {
  CCourse course;
  BuildBigCourse(course, kMarkers);
  std::vector<std::uint8_t> block;
  for (auto _ : state) {
    // clear() keeps the capacity, so after the first turn the encoding goes into memory already
    // allocated.
    block.clear();
    CByteWriter out(block);
    course.WriteBinary(out);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);

// Heap bytes a loaded course holds, per marker (malloc's own accounting, chunk overheads included).
void BM_LoadedCourseMemory(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  double perMarker = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const auto before = mallinfo2().uordblks;
    {
      auto course = std::make_unique<CCourse>();
      CByteReader in(bytes);
      course->ReadBinary(in);
      // Read while the course is still alive; after the inner block ends its memory would be gone
      // from the figure. A growth of 40,000,000 bytes gives 40 per marker.
      const auto after = mallinfo2().uordblks;
      perMarker = static_cast<double>(after - before) / static_cast<double>(kMarkers);
      benchmark::DoNotOptimize(course.get());
    }
  }
  state.counters["bytes/marker"] = perMarker;
}
BENCHMARK(BM_LoadedCourseMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadBinaryPlainLoop(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  for (auto _ : state) {
    std::vector<SPlainMarker> markers;
    CPlainDecoder decoder(bytes);
    // The count is checked too, so a decode that ends early cannot pass for a fast one.
    if (!decoder.Decode(markers) || markers.size() != kMarkers)
      state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(markers.data());
  }
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadBinaryPlainLoop)->Unit(benchmark::kMillisecond);

// Heap bytes the plain decode holds per marker, measured as for the loaded course.
void BM_PlainLoopMemory(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  double perMarker = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const auto before = mallinfo2().uordblks;
    {
      std::vector<SPlainMarker> markers;
      CPlainDecoder decoder(bytes);
      decoder.Decode(markers);
      const auto after = mallinfo2().uordblks;
      perMarker = static_cast<double>(after - before) / static_cast<double>(kMarkers);
      benchmark::DoNotOptimize(markers.data());
    }
  }
  state.counters["bytes/marker"] = perMarker;
}
BENCHMARK(BM_PlainLoopMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
