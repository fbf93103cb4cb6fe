// Reads any bytes as a binary course file; a course that reads must write and read back the same.
#include <cstdio>
#include <cstdlib>

#include "formats/byte_stream.h"
#include "memory_meter.h"
#include "model/course.h"
#include "model_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CCourse course;
  CByteReader in(data, size);
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    const bool read = course.ReadBinary(in);
    used = meter.PeakBytes();
    if (!read) return 0;
  }
  if (used > ReadMemoryBudget(size)) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", size, used);
    std::abort();
  }
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  if (!course.WriteBinary(out)) std::abort();
  CCourse back;
  CByteReader again(block);
  if (!back.ReadBinary(again)) std::abort();
  // Values read from a file are written back to the same units, so they agree exactly.
  const std::string difference = CompareCourses(course, back);
  if (!difference.empty()) {
    std::fprintf(stderr, "round trip differs: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
