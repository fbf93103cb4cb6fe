#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Runs of decimal digits as the course files carry them, worked through eight at a time: every
// coordinate of an XML course file is read through here. Inline, as a file holds millions.
namespace decimal {

// An ASCII decimal digit.
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of eight decimal digits at once: the bytes are known to be digits.
inline std::uint64_t EightDigits(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  v -= 0x3030303030303030;
  v = v * 10 + (v >> 8);
  return (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
          (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
         32;
}

// How many decimal digits start the text, eight at a time where eight bytes can be read; a
// count of 20 or more means "too many to add up without care". `end` bounds what may be read,
// and the text holds something else than a digit before it.
inline std::size_t CountDigits(const char* p, const char* end) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kThree = 0x3030303030303030;
    while (n < 20 && end - (p + n) >= 8) {
      std::uint64_t v;
      std::memcpy(&v, p + n, sizeof v);
      // A byte is no digit when its high half is not 3 or it is above '9'. A carry out of a
      // byte above 0xF9 only reaches bytes after one already found to be no digit.
      const std::uint64_t other = ((v & kHigh) ^ kThree) | (((v + 0x0606060606060606) & kHigh) ^ kThree);
      if (other != 0) return n + static_cast<std::size_t>(std::countr_zero(other)) / 8;
      n += 8;
    }
  }
  while (n < 20 && p + n < end && IsDigit(p[n])) ++n;
  return n;
}

// The signed value of a run of up to 19 digits, which cannot overflow before it is limited.
inline std::int64_t ShortInteger(const char* p, std::size_t digits, bool negative) {
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  std::uint64_t magnitude = 0;
  std::size_t i = 0;
  for (; i + 8 <= digits; i += 8) magnitude = magnitude * 100000000 + EightDigits(p + i);
  for (; i < digits; ++i) magnitude = magnitude * 10 + static_cast<std::uint64_t>(p[i] - '0');
  magnitude = std::min(magnitude, limit);
  if (!negative) return static_cast<std::int64_t>(magnitude);
  return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(magnitude);
}

}  // namespace decimal
