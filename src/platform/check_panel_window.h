#pragma once

#include <string>
#include <vector>

#include "check/course_problem.h"

// Which problems the list shows.
enum class ProblemFilter { All, Errors, Warnings };

// One line of the problem list.
struct SProblemRow {
  ProblemSeverity severity = ProblemSeverity::Error;
  // "error" or "warning".
  std::string severityName;
  // "Hole 3: green area 1 crosses itself ...".
  std::string message;
  // The stable code, "self-intersecting-area", shown with the message in the line's tooltip.
  std::string code;
  friend bool operator==(const SProblemRow&, const SProblemRow&) = default;
};

// One line of the yardage table: the hole counted from 1 and its distances in the display
// units, "-" where the line from the reference misses the green.
struct SYardageRow {
  std::string hole;
  std::string length;
  std::string front;
  std::string centre;
  std::string back;
  friend bool operator==(const SYardageRow&, const SYardageRow&) = default;
};

// The check panel beside the course view: a summary, the problem list and the yardage table.
// The user picks the severity filter and activates lines (double-click or Return); the window
// hands both to the panel's logic by the line's place in what it was last given.
class CCheckPanelWindow {
 public:
  virtual ~CCheckPanelWindow() = default;

  // Shows or hides the panel; the panel's own close button hides it too and tells the logic.
  virtual void ShowPanel(bool shown) = 0;
  // Replaces the problem list and the summary above it ("2 errors, 1 warning").
  virtual void ShowProblems(const std::vector<SProblemRow>& rows, const std::string& summary) = 0;
  virtual void ShowYardages(const std::vector<SYardageRow>& rows) = 0;
};
