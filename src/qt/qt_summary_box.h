#pragma once

#include "platform/summary_box.h"

class QWidget;

// An information box over the main window: the headline as its text, the rest below it.
class CQtSummaryBox : public CSummaryBox {
 public:
  explicit CQtSummaryBox(QWidget* parent = nullptr) : parent(parent) {}
  void SetParent(QWidget* widget) { parent = widget; }

  void ShowSummary(const std::string& text) override;

 private:
  QWidget* parent;
};
