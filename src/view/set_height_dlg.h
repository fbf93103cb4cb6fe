#pragma once

#include <string_view>

#include "platform/set_height_window.h"
#include "view/units.h"

// The set-height dialog: opens with the height in display units to one decimal and
// "Absolute altitude" chosen; after OK gives the entered height in metres and the mode.
class CSetHeightDlg {
 public:
  CSetHeightDlg(double initialHeight, bool imperial, CSetHeightWindow& window)
      : units(imperial), initialHeight(initialHeight), window(window) {}

  // True when the user confirmed with OK.
  bool DoModal();

  double Value() const { return value; }
  HeightMode Mode() const { return mode; }

  // The height box read as the clipboard's coordinates are (ReadUserDecimal): leading blanks, a
  // sign, digits with a decimal point and exponent, up to the first other character; no number
  // at all, and a number refused, is 0.
  static double ParseHeight(std::string_view text);

 private:
  CUnits units;
  double initialHeight;
  CSetHeightWindow& window;
  double value = 0;
  HeightMode mode = Absolute;
};
