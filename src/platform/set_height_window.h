#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How the height entered in the set-height dialog is applied.
enum HeightMode : std::int32_t {
  Absolute = 0,
  RelativeToReference = 1,
  AdjustBy = 2,
};

// What the user left in the dialog when confirming it: the text of the height box and the
// chosen button.
struct SHeightEntry {
  std::string text;
  HeightMode mode = Absolute;
};

// The window of the modal "Set height" dialog: a height box, its unit, the three ways of
// applying it, OK and Cancel.
class CSetHeightWindow {
 public:
  virtual ~CSetHeightWindow() = default;

  // Shows the dialog with the text in the height box and the mode's button chosen; nothing when
  // the user cancelled or closed it.
  virtual std::optional<SHeightEntry> Show(const std::string& heightText,
                                           const std::string& unitName, HeightMode mode) = 0;
};
