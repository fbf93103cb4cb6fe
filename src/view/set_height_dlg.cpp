#include "view/set_height_dlg.h"

#include "model/marker.h"

double CSetHeightDlg::ParseHeight(std::string_view text) {
  // No "inf", "nan" or hexadecimal heights: what cannot be read is 0.
  return ReadUserDecimal(text).value_or(0);
}

bool CSetHeightDlg::DoModal() {
  const auto entry = window.Show(FormatText("%1.1f", units.ToHeightUnit(initialHeight)),
                                 units.HeightUnitName(), mode);
  if (!entry) return false;
  value = units.FromHeightUnit(ParseHeight(entry->text));
  mode = entry->mode;
  return true;
}
