/*
 * Appends each summary text to a list, so tests can check how many were shown and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/summary_box.h"

// Records every summary shown.
class FakeSummaryBox : public CSummaryBox {
 public:
  std::vector<std::string> shown;

  void ShowSummary(const std::string& text) override { shown.push_back(text); }
};
