/*
 * Carries a window's placement between the window and one settings text. Restore has to come
 * first: it keeps the window pointer and the value name that Save uses later, so the window must
 * outlive that use. Both get their own copy of the key, and appending the section leaves the
 * caller's key alone. FormatPlacement and ParsePlacement turn the record into text and back in the
 * same field order.
 */
#include "app/window_placement_setting.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "app/settings_catalogue.h"
#include "app/settings_key.h"

namespace {
constexpr const char* kPattern = "%u,%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

// One number as the placement pattern reads it: blanks, an optional sign, decimal digits.
// Numbers beyond 32 bits count as unreadable.
std::optional<std::int64_t> ReadNumber(const char*& at, const char* end) {
  while (at != end && std::isspace(static_cast<unsigned char>(*at))) ++at;
  if (at != end && *at == '+') ++at;
  std::int64_t value = 0;
  const auto [next, error] = std::from_chars(at, end, value);
  // The 64-bit value holds the span of both field kinds, -2147483648 to 4294967295, so a larger
  // number is noticed here instead of wrapping.
  if (error != std::errc() || value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
  at = next;
  return value;
}
}  // namespace

void CWindowPlacementSetting::Restore(CSettingsKey key, CPlacementWindow* window,
                                      const std::optional<std::string>& name) {
  if (name) valueName = *name;
  this->window = window;
  if (!window) return;
  key.AppendSubKey(settings::kGeneral);
  const auto placement = ParsePlacement(key.ReadString(valueName, ""));
  // Anything else is empty, damaged or of another layout: the window stays where it is.
  if (placement && placement->length == WindowPlacement::kRecordLength) {
    window->SetWindowPlacement(*placement);
  }
}

void CWindowPlacementSetting::Save(CSettingsKey key) const {
  if (!window || window->IsMinimized() || window->IsMaximized()) return;
  WindowPlacement placement;
  placement.length = WindowPlacement::kRecordLength;
  if (!window->GetWindowPlacement(placement)) return;
  key.AppendSubKey(settings::kGeneral);
  key.WriteString(valueName, FormatPlacement(placement));
}

std::string FormatPlacement(const WindowPlacement& p) {
  // The longest text has 3 * 10 + 8 * 11 characters, 10 commas and the final zero: 129 bytes, so
  // nothing is cut.
  char text[160];
  std::snprintf(text, sizeof text, kPattern, p.length, p.flags, p.showState, p.minimizedX,
                p.minimizedY, p.maximizedX, p.maximizedY, p.left, p.top, p.right, p.bottom);
  return text;
}

std::optional<WindowPlacement> ParsePlacement(const std::string& text) {
  WindowPlacement p;
  std::uint32_t* const unsignedFields[] = {&p.length, &p.flags, &p.showState};
  std::int32_t* const signedFields[] = {&p.minimizedX, &p.minimizedY, &p.maximizedX, &p.maximizedY,
                                        &p.left,       &p.top,        &p.right,      &p.bottom};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 11; ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    const auto number = ReadNumber(at, end);
    if (!number) return std::nullopt;
    // The casts wrap modulo 2^32: 4294967295 in a signed field becomes -1.
    if (i < 3) {
      *unsignedFields[i] = static_cast<std::uint32_t>(*number);
    } else {
      *signedFields[i - 3] = static_cast<std::int32_t>(*number);
    }
  }
  return p;
}
