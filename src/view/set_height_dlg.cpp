/*
 * Asks for a height and turns the typed text into metres. DoModal shows the initial height in the
 * display unit, then sends the entry through ParseHeight and converts it back; without an entry
 * the stored value and mode stay untouched.
 */
#include "view/set_height_dlg.h"

#include <cctype>
#include <cmath>

#include "model/marker.h"

double CSetHeightDlg::ParseHeight(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  std::size_t first = i;
  if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
  // Only digits start a number here: no "inf", "nan" or hexadecimal heights.
  const bool digitFirst =
      first < text.size() && std::isdigit(static_cast<unsigned char>(text[first]));
  const bool pointFirst = first + 1 < text.size() && text[first] == '.' &&
                          std::isdigit(static_cast<unsigned char>(text[first + 1]));
  if (!digitFirst && !pointFirst) return 0;
  // The slice starts at the sign, not at the first digit, so "-.5" keeps its minus.
  const double value = ParseDecimal(text.substr(i));
  return std::isfinite(value) ? value : 0;
}

bool CSetHeightDlg::DoModal() {
  const auto entry = window.Show(FormatText("%1.1f", units.ToHeightUnit(initialHeight)),
                                 units.HeightUnitName(), mode);
  if (!entry) return false;
  value = units.FromHeightUnit(ParseHeight(entry->text));
  mode = entry->mode;
  return true;
}
