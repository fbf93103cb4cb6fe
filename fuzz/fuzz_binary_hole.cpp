// Reads any bytes as a hole record, as the clipboard delivers it.
#include <cstdio>
#include <cstdlib>

#include "formats/byte_stream.h"
#include "memory_meter.h"
#include "model/hole.h"
#include "model_compare.h"

// Checks a round trip: a hole that reads must write, and the written bytes must read back as an
// equal hole, or the run aborts. Input that does not read is a normal outcome and returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CHole hole;
  CByteReader in(data, size);
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    const bool read = hole.ReadBinary(in, 5);
    // The peak is taken straight after the read, before writing and comparing use memory of their
    // own.
    used = meter.PeakBytes();
    if (!read) return 0;
  }
  if (used > ReadMemoryBudget(size)) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", size, used);
    std::abort();
  }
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
