#pragma once

#include <QDialog>
#include <vector>

#include "platform/tile_service_form.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// "Add tile service": the URL template or service description (the services used lately in
// its list), a name and the attribution; OK once there is a location.
class CQtTileServiceWindow : public QDialog {
  Q_OBJECT

 public:
  CQtTileServiceWindow(const std::vector<STileServiceFields>& recent, QWidget* parent = nullptr);

  STileServiceFields Fields() const;
  void SetFields(const STileServiceFields& fields);

  QComboBox& Location() const { return *location; }
  QLineEdit& Name() const { return *name; }
  QLineEdit& Attribution() const { return *attribution; }

 private:
  std::vector<STileServiceFields> recent;
  QComboBox* location = nullptr;
  QLineEdit* name = nullptr;
  QLineEdit* attribution = nullptr;
  QDialogButtonBox* buttons = nullptr;
};

// The dialog, modal over a window.
class CQtTileServiceForm : public CTileServiceForm {
 public:
  void SetParent(QWidget* widget) { parent = widget; }
  bool Ask(STileServiceFields& fields, const std::vector<STileServiceFields>& recent) override;

 private:
  QWidget* parent = nullptr;
};
