/*
 * Hands the batch and the OK on to the options panel, which keeps all the state.
 */
#include "import/import_markers_dlg.h"

CImportMarkersDlg::CImportMarkersDlg(bool hasReference, std::int32_t count) {
  panel.SetUp(count, hasReference);
}

std::optional<SImportChoice> CImportMarkersDlg::Confirm() const {
  return panel.Choice(MissingDisplay::UseIndividual);
}
