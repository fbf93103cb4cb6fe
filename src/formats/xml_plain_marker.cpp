// The written layout of a marker, a second grammar for the one element that makes up nearly all
// of a large course file: three values converted where they lie, the markup around them
// compared byte for byte, no attribute list, no tag name lookup.
#include "formats/xml_plain_marker.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "formats/decimal_digits.h"
#include "formats/xml_pull_parser.h"

namespace {

// A value as the writer prints a coordinate, from just after its opening quote: an optional
// minus and up to 19 digits, then the closing quote, which `p` is left after. False, with `p`
// anywhere, for any other value.
bool PlainCoordinate(const char*& p, const char* end, std::int64_t& value) {
  const bool negative = p != end && *p == '-';
  const char* digits = p + (negative ? 1 : 0);
  const std::size_t n = decimal::CountDigits(digits, end);
  if (n == 0 || n > 19 || end - digits <= static_cast<std::ptrdiff_t>(n) || digits[n] != '"') {
    return false;
  }
  value = decimal::ShortInteger(digits, n, negative);
  p = digits + n + 1;
  return true;
}

// Steps over `literal` when the text goes on with it.
bool Literal(const char*& p, const char* end, std::string_view literal) {
  if (static_cast<std::size_t>(end - p) < literal.size() ||
      std::memcmp(p, literal.data(), literal.size()) != 0) {
    return false;
  }
  p += literal.size();
  return true;
}

}  // namespace

bool ReadPlainMarker(CXmlPullParser& parser, double& lat, double& lon, double& alt) {
  const char* p = parser.Cursor();
  // At the deepest nesting the parser refuses the element, and so must this.
  if (!p || parser.Depth() >= CXmlPullParser::kDeepestNesting) return false;
  const char* end = parser.TextEnd();
  while (p != end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
  std::int64_t values[3];
  if (!Literal(p, end, "<marker lat=\"") || !PlainCoordinate(p, end, values[0]) ||
      !Literal(p, end, " long=\"") || !PlainCoordinate(p, end, values[1]) ||
      !Literal(p, end, " alt=\"") || !PlainCoordinate(p, end, values[2]) ||
      !Literal(p, end, "/>")) {
    return false;
  }
  lat = std::bit_cast<double>(values[0]);
  lon = std::bit_cast<double>(values[1]);
  alt = std::bit_cast<double>(values[2]);
  parser.ResumeAt(p);
  return true;
}
