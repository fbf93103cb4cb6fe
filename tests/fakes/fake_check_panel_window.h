/*
 * Stands in for the check panel's window in tests: each Show call overwrites its public fields,
 * which tests read directly or, for one column of the problem rows, through Messages and Codes.
 * The PrintTo overloads make rows readable in GoogleTest's failure output.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/check_panel_window.h"

// Found by argument-dependent lookup, so it must stay in the namespace of SProblemRow.
inline void PrintTo(const SProblemRow& row, std::ostream* out) {
  *out << "{" << row.severityName << " " << row.code << " \"" << row.message << "\"}";
}

inline void PrintTo(const SYardageRow& row, std::ostream* out) {
  *out << "{" << row.hole << ": " << row.length << " " << row.front << " " << row.centre << " "
       << row.back << "}";
}

// Keeps what the panel's window was last told to show, and how often it was filled.
class FakeCheckPanelWindow : public CCheckPanelWindow {
 public:
  bool shown = false;
  std::vector<SProblemRow> problems;
  std::string summary;
  std::vector<SYardageRow> yardages;
  // Goes up with ShowProblems only, not with ShowYardages or ShowPanel.
  int fills = 0;

  void ShowPanel(bool show) override { shown = show; }
  void ShowProblems(const std::vector<SProblemRow>& rows, const std::string& text) override {
    problems = rows;
    summary = text;
    ++fills;
  }
  void ShowYardages(const std::vector<SYardageRow>& rows) override { yardages = rows; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const SProblemRow& row : problems) messages.push_back(row.message);
    return messages;
  }
  // In row order with duplicates kept, so codes[i] belongs to problems[i].
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const SProblemRow& row : problems) codes.push_back(row.code);
    return codes;
  }
};
