#include "import/coordinate_parser.h"

#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/marker.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A field read as the C library reads a number in the "C" locale, whatever the desktop's
// locale: leading white space, sign, digits, decimal point, exponent; no number reads as 0.
// Overflow gives infinity, which the caller refuses. The common form (an optional minus, digits
// and a point, an exponent) is read straight from the text, to the same double; everything else
// (white space, a plus sign, hexadecimal, words, values out of range) goes to the C library.
double ReadNumber(std::string_view field) {
  const bool plain =
      !field.empty() &&
      (IsDigit(field[0]) || field[0] == '.' ||
       (field[0] == '-' && field.size() > 1 && (IsDigit(field[1]) || field[1] == '.'))) &&
      field.find_first_of("xX") == std::string_view::npos;
  if (plain) {
    double value = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc()) {
      return value;
    }
  }
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(field);
  return strtod_l(text.c_str(), nullptr, cLocale);
}

// The next run of characters other than the separator, from pos on; empty at the end.
std::string_view NextToken(std::string_view text, std::size_t& pos, char separator) {
  while (pos < text.size() && text[pos] == separator) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] != separator) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

SCoordinateList ParseCoordinates(std::string_view text) {
  SCoordinateList list;
  std::size_t pos = 0;
  for (;;) {
    const std::string_view group = NextToken(text, pos, ' ');
    if (group.empty()) break;
    std::size_t fieldPos = 0;
    std::array<std::string_view, 3> fields;
    for (auto& field : fields) field = NextToken(group, fieldPos, ',');
    if (fields[2].empty()) {
      list.warning = "group " + std::to_string(list.markers.size() + 1) +
                     " has fewer than three fields: \"" + std::string(group) + "\"";
      break;
    }
    const double longitude = ReadNumber(fields[0]);
    const double latitude = ReadNumber(fields[1]);
    const double altitude = ReadNumber(fields[2]);
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude)) {
      list.warning = "group " + std::to_string(list.markers.size() + 1) +
                     " holds a number that is not finite: \"" + std::string(group) + "\"";
      break;
    }
    auto marker = std::make_unique<CMarker>();
    marker->SetLatitude(latitude * kDegreesToRadiansText);
    marker->SetLongitude(longitude * kDegreesToRadiansText);
    marker->SetAltitude(altitude);
    list.markers.push_back(std::move(marker));
  }
  return list;
}

std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return text.substr(0, i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return text.substr(0, i);
  }
  return text;
}
