#pragma once

#include "platform/height_scope_dialog.h"

class QWidget;

// The "Heights from elevation model" dialog on Qt: three radio buttons for the markers to
// set, OK and Cancel, over the given window.
class CQtHeightScopeDialog : public CHeightScopeDialog {
 public:
  explicit CQtHeightScopeDialog(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  std::optional<HeightScope> Show(bool selectionOffered, HeightScope initial) override;

 private:
  QWidget* parent;
};
