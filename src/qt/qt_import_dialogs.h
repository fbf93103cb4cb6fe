#pragma once

#include "platform/import_dialogs.h"

class QWidget;

// The import dialogs on Qt: the modal import options, and the modeless tree dialogs (Google
// Earth, GPS), each a window of its own over the owner's window.
class CQtImportDialogs : public CImportDialogs {
 public:
  explicit CQtImportDialogs(QWidget* owner) : owner(owner) {}

  std::optional<SImportChoice> RunImportMarkersDlg(bool hasReference, std::int32_t count) override;
  void OpenTreeDialog(const TreeLogicMaker& makeLogic) override;

 private:
  QWidget* owner;
};
