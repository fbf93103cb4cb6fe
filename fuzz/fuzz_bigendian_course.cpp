// Reads any bytes as a big-endian course file; a course that reads must write and read back the
// same.
#include <cstdio>
#include <cstdlib>

#include "formats/big_endian_stream.h"
#include "model/course.h"
#include "model_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CCourse course;
  CBigEndianReader in(data, size);
  if (!course.ReadBigEndian(in, "title")) return 0;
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
