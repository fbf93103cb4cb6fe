#pragma once

#include "platform/height_scope_window.h"

class QWidget;

// The window of the "Heights from elevation model" dialog on Qt: three radio buttons for the
// markers to set, OK and Cancel, over the given window.
class CQtHeightScopeWindow : public CHeightScopeWindow {
 public:
  explicit CQtHeightScopeWindow(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  std::optional<HeightScope> Show(bool selectionOffered, HeightScope initial) override;

 private:
  QWidget* parent;
};
