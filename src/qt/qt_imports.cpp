/*
 * Joins the import commands to the Qt dialogs and the clipboard they work with. The options dialog
 * blocks until it is answered, while the tree dialog is only started and outlives the call.
 */
#include "qt/qt_imports.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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

std::optional<std::string> CQtTextClipboard::GetText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

// The commands are handed dialogs and clipboard, so both must stay declared before commands in the
// class.
CQtImports::CQtImports(QWidget& view, CHolmarkDoc& document, CMessageBox& messages,
                       CFileDialogs& fileDialogs, CSettingsBackend& settings)
    : dialogs(&view),
      commands(SImportServices{document, clipboard, messages, fileDialogs, settings, dialogs}) {}
