/*
 * Cuts the text with string views over the caller's characters, moving a position forward.
 * ParseCoordinates takes a group up to a blank, then cuts that group at commas, using NextToken
 * for both. FirstLine is a separate step for the caller to apply first.
 */
#include "import/coordinate_parser.h"

#include <array>

#include "model/marker.h"

namespace {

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
    // At the end of a group NextToken keeps returning an empty view, so testing the third field is
    // enough: "1,,2" gives "1", "2" and an empty field, and is refused.
    for (auto& field : fields) field = NextToken(group, fieldPos, ',');
    if (fields[2].empty()) {
      // A group that was read added exactly one marker, so the count plus one is the number of
      // this group.
      list.warning = "group " + std::to_string(list.markers.size() + 1) +
                     " has fewer than three fields: \"" + std::string(group) + "\"";
      break;
    }
    const auto longitude = ReadUserDecimal(fields[0]);
    const auto latitude = ReadUserDecimal(fields[1]);
    const auto altitude = ReadUserDecimal(fields[2]);
    if (!longitude || !latitude || !altitude) {
      list.warning = "group " + std::to_string(list.markers.size() + 1) +
                     " holds a number that is not a finite decimal number: \"" +
                     std::string(group) + "\"";
      break;
    }
    auto marker = std::make_unique<CMarker>();
    marker->SetLatitude(*latitude * kDegreesToRadiansText);
    marker->SetLongitude(*longitude * kDegreesToRadiansText);
    marker->SetAltitude(*altitude);
    list.markers.push_back(std::move(marker));
  }
  return list;
}

std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return text.substr(0, i);
    // A carriage return without a line feed after it stays part of the line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return text.substr(0, i);
  }
  return text;
}
