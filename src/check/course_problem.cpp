/*
 * Gives each problem code its name and severity through plain switches that keep no state.
 */
#include "check/course_problem.h"

// Neither switch has a default, so a compiler can warn when a new code is given no case. The empty
// name is reached only by a value outside the enum.
const char* ProblemCodeName(ProblemCode code) {
  switch (code) {
    case ProblemCode::NoReference:
      return "no-reference";
    case ProblemCode::NoTarget:
      return "no-target";
    case ProblemCode::NoGreen:
      return "no-green";
    case ProblemCode::FarMarker:
      return "far-marker";
    case ProblemCode::DuplicateMarker:
      return "duplicate-marker";
    case ProblemCode::SelfIntersectingArea:
      return "self-intersecting-area";
    case ProblemCode::DegenerateArea:
      return "degenerate-area";
    case ProblemCode::TargetOffGreen:
      return "target-off-green";
  }
  return "";
}

ProblemSeverity SeverityOf(ProblemCode code) {
  switch (code) {
    case ProblemCode::NoReference:
    case ProblemCode::NoTarget:
    case ProblemCode::SelfIntersectingArea:
      return ProblemSeverity::Error;
    case ProblemCode::NoGreen:
    case ProblemCode::FarMarker:
    case ProblemCode::DuplicateMarker:
    case ProblemCode::DegenerateArea:
    case ProblemCode::TargetOffGreen:
      return ProblemSeverity::Warning;
  }
  // A value outside the enum counts as an error, and so shows up in HasErrors.
  return ProblemSeverity::Error;
}

const char* SeverityName(ProblemSeverity severity) {
  return severity == ProblemSeverity::Error ? "error" : "warning";
}
