#pragma once

#include "platform/height_dialog.h"

class QWidget;

// The "Set height" dialog on Qt: a small modal dialog over the given window.
class CQtHeightDialog : public CHeightDialog {
 public:
  explicit CQtHeightDialog(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  std::optional<SHeightEntry> Show(const std::string& heightText, const std::string& unitName,
                                   HeightMode mode) override;

 private:
  QWidget* parent;
};
