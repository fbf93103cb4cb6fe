#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMarker;

// Markers read from a coordinate list, in text order, each with a new identity.
struct SCoordinateList {
  std::vector<std::unique_ptr<CMarker>> markers;
  // Why reading stopped before the end of the text; empty when every group was read.
  std::string warning;
};

// Reads "longitude,latitude,altitude" groups separated by blanks (character 32 only): runs of
// blanks and of commas count as one, a fourth field is ignored, a field without a number reads
// as 0, and reading stops at the first group without three non-empty fields or with a number
// ReadUserDecimal refuses (hexadecimal, infinity, NaN, beyond a double). Degrees east and
// north, altitude in metres.
SCoordinateList ParseCoordinates(std::string_view text);

// The text up to its first line feed, carriage return and line feed, or zero character.
std::string_view FirstLine(std::string_view text);
