#pragma once

#include <optional>
#include <string>

#include "platform/set_height_window.h"

// The set-height dialog with a scripted answer: by default the user confirms what it showed.
class FakeSetHeightWindow : public CSetHeightWindow {
 public:
  // What the dialog was opened with, last time.
  std::string shownText;
  std::string shownUnit;
  HeightMode shownMode = Absolute;
  int shows = 0;
  // The text typed over the shown one, and the button chosen; unset keeps what was shown.
  std::optional<std::string> typed;
  std::optional<HeightMode> chosen;
  bool cancel = false;

  std::optional<SHeightEntry> Show(const std::string& heightText, const std::string& unitName,
                                   HeightMode mode) override {
    ++shows;
    shownText = heightText;
    shownUnit = unitName;
    shownMode = mode;
    if (cancel) return std::nullopt;
    return SHeightEntry{typed.value_or(heightText), chosen.value_or(mode)};
  }
};
