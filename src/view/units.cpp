#include "view/units.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string FormatText(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list copy;
  va_copy(copy, args);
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
  return FormatText(value < 1 ? "%1.1f %s" : "%1.0f %s", value, unitName);
}
