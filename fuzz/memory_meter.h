#pragma once

#include <cstddef>
#include <cstdint>

// The most heap memory held at once, above what was held when the meter started, while it runs.
// It counts through the AddressSanitizer allocator's hooks, so it only measures in sanitizer
// builds (fuzzers, the test build); elsewhere Available() is false.
class CMemoryMeter {
 public:
  static bool Available();

  CMemoryMeter();
  ~CMemoryMeter();
  CMemoryMeter(const CMemoryMeter&) = delete;
  CMemoryMeter& operator=(const CMemoryMeter&) = delete;

  std::size_t PeakBytes() const;
};

// The most memory a read of `inputSize` bytes may take: the per-byte promise of the readers.
std::size_t ReadMemoryBudget(std::size_t inputSize);
