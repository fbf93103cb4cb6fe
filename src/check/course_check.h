#pragma once

#include <optional>
#include <vector>

#include "check/course_problem.h"
#include "check/hole_yardage.h"
#include "view/units.h"

class CCourse;
class CHole;

// What the checks found in one hole, and its yardage when it has a reference and a target.
struct SHoleCheck {
  std::vector<SCourseProblem> problems;
  std::optional<SHoleYardage> yardage;
};

// Runs every check on one hole, numbered from 1 in the messages, which give distances in the
// units. Holes are checked on their own, so a view that follows edits checks again only the
// hole an edit changed. Reads the hole only and takes no marker identity, so holes of
// different courses may be checked on different threads.
SHoleCheck CheckHole(const CHole& hole, int holeNumber, const CUnits& units);

// What the checks found in a whole course.
struct SCourseCheck {
  // Hole by hole, in hole order.
  std::vector<SCourseProblem> problems;
  // The holes with a reference and a target, in hole order.
  std::vector<SHoleYardage> holes;

  int Count(ProblemSeverity severity) const;
  bool HasErrors() const { return Count(ProblemSeverity::Error) > 0; }
};

SCourseCheck CheckCourse(const CCourse& course, const CUnits& units);
