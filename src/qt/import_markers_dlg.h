#pragma once

#include <QDialog>
#include <cstdint>

#include "import/import_options_panel.h"

class CImportOptionsWidget;

// The import options for a batch of markers as a modal dialog. OK needs a type; without a
// display button ticked the markers are taken as separate points.
class CImportMarkersDlg : public QDialog {
  Q_OBJECT

 public:
  CImportMarkersDlg(bool hasReference, std::int32_t count, QWidget* parent = nullptr);

  // The choice confirmed with OK; nothing before that.
  const std::optional<SImportChoice>& Result() const { return choice; }
  CImportOptionsWidget& Options() const { return *options; }

  void accept() override;

 private:
  CImportOptionsPanel panel;
  CImportOptionsWidget* options;
  std::optional<SImportChoice> choice;
};
