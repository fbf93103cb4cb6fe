#pragma once

#include <cstdint>
#include <optional>

#include "import/import_options_panel.h"

// The modal "Import markers" dialog without its window: the import options panel for one batch
// of markers, confirmed with OK or dropped with Cancel.
class CImportMarkersDlg {
 public:
  // A batch of count markers (at least 1) for a hole with or without a reference marker.
  CImportMarkersDlg(bool hasReference, std::int32_t count);

  const CImportOptionsPanel& Panel() const { return panel; }
  // A click on a control of the panel, by control number.
  void Click(ImportControl id) { panel.Click(id); }
  // OK: the choice, and the dialog closes; without a ticked type it stays open and gives
  // nothing. Without a ticked display the markers are taken as separate points.
  std::optional<SImportChoice> Confirm() const;

 private:
  CImportOptionsPanel panel;
};
