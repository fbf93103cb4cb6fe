// Reads any bytes as a big-endian course file; a course that reads must write and read back the
// same.
#include <cstdio>
#include <cstdlib>

#include "formats/big_endian_stream.h"
#include "memory_meter.h"
#include "model/course.h"
#include "model_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CCourse course;
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    CBigEndianReader in(data, size);
    const bool read = course.ReadBigEndian(in, "title");
    used = meter.PeakBytes();
    if (!read) return 0;
  }
  if (used > ReadMemoryBudget(size)) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", size, used);
    std::abort();
  }
  std::vector<std::uint8_t> block;
  CBigEndianWriter out(block);
  if (!course.WriteBigEndian(out)) std::abort();
  CCourse back;
  CBigEndianReader again(block);
  if (!back.ReadBigEndian(again, "title")) std::abort();
  // Doubles and 8-bit characters are stored as they are held, so they agree exactly.
  const std::string difference = CompareCourses(course, back);
  if (!difference.empty()) {
    std::fprintf(stderr, "round trip differs: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
