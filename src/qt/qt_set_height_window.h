#pragma once

#include "platform/set_height_window.h"

class QWidget;

// The "Set height" dialog on Qt: a small modal dialog over the given window.
class CQtSetHeightWindow : public CSetHeightWindow {
 public:
  explicit CQtSetHeightWindow(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  std::optional<SHeightEntry> Show(const std::string& heightText, const std::string& unitName,
                                   HeightMode mode) override;

 private:
  QWidget* parent;
};
