#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The XML reader turns coordinates into whole numbers by multiplying by ten once per exponent
// step, without a bound: an exponent such as 1e999 overflows. Coordinates are checked here
// first; numbers with a positive exponent or a character reference in them are refused, and so
// is a document type with an internal subset (no map tool writes any of them).
class CXmlCoordinateCheck {
 public:
  explicit CXmlCoordinateCheck(const std::vector<std::uint8_t>& bytes)
      : text(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

  // True when every coordinate attribute (lat, lon, minlat, maxlon, ...) is safe to read.
  bool Passes() const;
  // Why the last check failed.
  const char* Problem() const { return problem; }

 private:
  std::size_t SkipMarkup(std::size_t i) const;
  std::size_t CheckTag(std::size_t i) const;

  std::string_view text;
  mutable const char* problem = "";
};
