#pragma once

#include <string>

// A modal box with the information icon for a report the user reads and dismisses: what an
// import made and what it left out. The first line is the headline; the rest are details.
class CSummaryBox {
 public:
  virtual ~CSummaryBox() = default;

  virtual void ShowSummary(const std::string& text) = 0;
};
