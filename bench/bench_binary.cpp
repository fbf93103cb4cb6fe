// Reading and writing a course of a million markers as a binary course record in memory, with a
// plain decode loop over the same bytes as the yardstick for reading.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "big_course.h"
#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "model/course.h"

namespace {

// Times the model's binary read and write and sizes the heap a loaded course takes, with one
// marker count behind the rates. The encoded bytes are made once, on first use, and shared
// unchanged by the read and memory benchmarks, while the write benchmark encodes a course of its
// own into a block it reuses. The plain decoder walks the same bytes with a cursor and keeps only
// coordinates, so the gap between its figures and the model's is what the model costs.
constexpr std::size_t kMarkers = 1000000;

// The first call builds and encodes the course and later calls return the same vector. Callers
// must take the reference before their timing loop, or the first pass would include the building.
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
    // Made and destroyed within the pass, so building up and freeing the model both count towards
    // the read time.
    CCourse course;
    CByteReader in(bytes);
    if (!course.ReadBinary(in)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(course.holes.data());
  }
  // This kind of counter multiplies the value by the passes and divides by the elapsed time: a
  // pass of 20 ms shows as 50 million markers a second.
  state.counters["markers/s"] =
      benchmark::Counter(static_cast<double>(kMarkers), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

void BM_WriteBinary(benchmark::State& state) {
  CCourse course;
  BuildBigCourse(course, kMarkers);
  std::vector<std::uint8_t> block;
  for (auto _ : state) {
    // clear() keeps the capacity, so passes after the first measure encoding rather than growth of
    // the vector.
    block.clear();
    CByteWriter out(block);
    course.WriteBinary(out);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["markers/s"] =
      benchmark::Counter(static_cast<double>(kMarkers), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);

// Heap bytes a loaded course holds, per marker (malloc's own accounting, chunk overheads included).
void BM_LoadedCourseMemory(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  double perMarker = 0;
  for (auto _ : state) {
    malloc_trim(0);
    // The encoded bytes already exist here, so they are in both readings and drop out of the
    // difference.
    const auto before = mallinfo2().uordblks;
    {
      // Held on the heap so that the course object itself is counted too. It must still be alive
      // at the second reading.
      auto course = std::make_unique<CCourse>();
      CByteReader in(bytes);
      course->ReadBinary(in);
      const auto after = mallinfo2().uordblks;
      perMarker = static_cast<double>(after - before) / static_cast<double>(kMarkers);
      benchmark::DoNotOptimize(course.get());
    }
  }
  state.counters["bytes/marker"] = perMarker;
}
BENCHMARK(BM_LoadedCourseMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick beside the two above: the same bytes decoded by a plain loop into one vector of
// plain structs, with no model. Version 5 records only, narrow strings.
struct SPlainMarker {
  double latitude;
  double longitude;
  double altitude;
};

// A cursor over bytes it does not own, so the vector must outlive it. at_ stays at or before end_,
// and a failed step clears ok_ for good. There is no rewind: one decoder serves one Decode.
class CPlainDecoder {
 public:
  explicit CPlainDecoder(const std::vector<std::uint8_t>& bytes)
      : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // The markers of every hole in file order; false when the bytes end early.
  bool Decode(std::vector<SPlainMarker>& out) {
    if (!Skip(16 + 4 + 10) || !SkipString()) return false;
    if (!Skip(4) || !SkipString()) return false;
    const std::uint32_t holes = U32();
    // Testing ok_ in the loops stops a large count from spinning on after the bytes have run out.
    for (std::uint32_t h = 0; ok_ && h < holes; ++h) {
      if (!SkipString() || !SkipString()) return false;
      const std::uint32_t lists = U32();
      for (std::uint32_t l = 0; ok_ && l < lists; ++l) {
        const std::uint32_t sets = U32();
        for (std::uint32_t s = 0; ok_ && s < sets; ++s) {
          // The result can be ignored: after a failure U32 returns 0 and the next line sees ok_
          // cleared.
          Skip(4 + 1);
          const std::uint32_t count = U32();
          // One test covers the whole run of 12-byte markers, so the loop below reads unchecked.
          // Dividing the bytes left avoids an overflowing product: 100 bytes left give 8, so a
          // count of 9 fails.
          if (!ok_ || static_cast<std::size_t>(end_ - at_) / 12 < count) return false;
          for (std::uint32_t k = 0; k < count; ++k, at_ += 12) {
            out.push_back({binary::DecodeAngle(I32(at_)), binary::DecodeAngle(I32(at_ + 4)),
                           binary::DecodeHeight(I32(at_ + 8))});
          }
        }
      }
      Skip(1 + 12);
    }
    // Also reports an earlier failure, as ok_ never recovers. Bytes left over after these 12 are
    // not looked at.
    return Skip(12);
  }

 private:
  // memcpy because p may be unaligned. The value is taken in the machine's byte order, which
  // agrees with the low-byte-first lengths in SkipString on a little-endian machine.
  static std::int32_t I32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
  }
  bool Skip(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) ok_ = false;
    if (ok_) at_ += n;
    return ok_;
  }
  std::uint32_t U32() {
    if (!Skip(4)) return 0;
    // Skip has already moved the cursor past the four bytes, hence the step back.
    return static_cast<std::uint32_t>(I32(at_ - 4));
  }
  bool SkipString() {
    if (!Skip(1)) return false;
    std::size_t length = at_[-1];
    // 0xFF announces a two-byte length, low byte first: FF 2C 01 means 0x2C + 0x01 * 256 = 300
    // bytes.
    if (length == 0xFF) {
      if (!Skip(2)) return false;
      length = static_cast<std::size_t>(at_[-2] | (at_[-1] << 8));
    }
    return Skip(length);
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  bool ok_ = true;
};

void BM_ReadBinaryPlainLoop(benchmark::State& state) {
  const auto& bytes = BigCourseBytes();
  for (auto _ : state) {
    std::vector<SPlainMarker> markers;
    CPlainDecoder decoder(bytes);
    // The count is compared as well, so that a decode yielding the wrong number of markers is not
    // reported as a rate.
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
