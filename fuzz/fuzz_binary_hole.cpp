// Reads any bytes as a hole record, as the clipboard delivers it.
#include <cstdio>
#include <cstdlib>

#include "formats/byte_stream.h"
#include "model/hole.h"
#include "model_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CHole hole;
  CByteReader in(data, size);
  if (!hole.ReadBinary(in, 5)) return 0;
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  if (!hole.WriteBinary(out)) std::abort();
  CHole back;
  CByteReader again(block);
  if (!back.ReadBinary(again, 5)) std::abort();
  const std::string difference = CompareHoles(hole, back);
  if (!difference.empty()) {
    std::fprintf(stderr, "round trip differs: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
