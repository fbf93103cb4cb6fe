/*
 * Builds the display texts for positions and scale bars on top of one printf-style formatter.
 */
#include "view/units.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

std::string FormatText(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures the text. It uses up its argument list, so it works on a copy and
  // leaves args for the second pass.
  const int length = std::vsnprintf(nullptr, 0, pattern, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    text.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}

std::string PositionText(const CMarker& position) {
  return FormatText("Lat: %s, Long: %s", position.GetLatitudeText().c_str(),
                    position.GetLongitudeText().c_str());
}

std::string ScaleLabel(double value, const char* unitName) {
  // The negated test sends NaN here too, away from the logarithm.
  if (!(value < 1)) return FormatText("%1.0f %s", value, unitName);
  // One decimal, or as many as a tiny bar needs to show its first digit.
  const int decimals =
      value > 0 ? std::max(1, static_cast<int>(std::ceil(-std::log10(value) - 1e-9))) : 1;
  // 0.05 needs ceil(1.301) = 2 decimals, while 0.1 stays at one because the 1e-9 absorbs rounding
  // noise.
  return FormatText("%1.*f %s", decimals, value, unitName);
}
