#include "qt/qt_import_dialogs.h"

#include "qt/qt_google_earth_window.h"
#include "qt/qt_import_markers_window.h"

std::optional<SImportChoice> CQtImportDialogs::RunImportMarkersDlg(bool hasReference,
                                                                   std::int32_t count) {
  CQtImportMarkersWindow dialog(hasReference, count, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

void CQtImportDialogs::OpenTreeDialog(const TreeLogicMaker& makeLogic) {
  // The dialog deletes itself when closed, and goes with its owner at the latest.
  auto* dialog = new CQtGoogleEarthWindow(makeLogic, owner);
  dialog->Start();
}
