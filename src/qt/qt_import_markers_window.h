#pragma once

#include <QDialog>
#include <cstdint>

#include "import/import_markers_dlg.h"

class CImportOptionsWidget;

// The window of the modal "Import markers" dialog: the options panel with OK and Cancel around
// its logic.
class CQtImportMarkersWindow : public QDialog {
  Q_OBJECT

 public:
  CQtImportMarkersWindow(bool hasReference, std::int32_t count, QWidget* parent = nullptr);

  // The choice confirmed with OK; nothing before that.
  const std::optional<SImportChoice>& Result() const { return choice; }
  CImportOptionsWidget& Options() const { return *options; }

  void accept() override;

 private:
  CImportMarkersDlg logic;
  CImportOptionsWidget* options;
  std::optional<SImportChoice> choice;
};
