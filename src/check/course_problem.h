#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/marker_type.h"

// How bad a problem is: an error gives golfers wrong numbers or none at all, a warning is most
// likely a slip worth a look.
enum class ProblemSeverity { Warning, Error };

// What a check found. Each has a stable code (ProblemCodeName) that scripts may rely on, and a
// fixed severity (SeverityOf).
enum class ProblemCode {
  // A hole holds markers but no reference, so no distance can be measured.
  NoReference,
  // A hole with a reference has no target, nor any green for the target to follow.
  NoTarget,
  // A hole with a reference has no green area.
  NoGreen,
  // Markers further than kFarMarkerDistance from their hole's reference.
  FarMarker,
  // Neighbouring markers of a line or area closer than kDuplicateDistance.
  DuplicateMarker,
  // An area whose outline crosses or touches itself.
  SelfIntersectingArea,
  // An area of fewer than three markers, or whose markers lie on one line (within
  // kNoAreaBreadth).
  DegenerateArea,
  // A target placed by hand further than kTargetOffGreenDistance outside every green area.
  TargetOffGreen,
};

// The limits of the checks, in metres.
inline constexpr double kFarMarkerDistance = 1500;
inline constexpr double kDuplicateDistance = 0.01;
inline constexpr double kTargetOffGreenDistance = 5;
// An area narrower than this encloses nothing: a binary course file holds positions to about
// 2 cm, so markers put on one line come back up to a centimetre or so off it.
inline constexpr double kNoAreaBreadth = 0.05;

// "no-reference", "far-marker", ...
const char* ProblemCodeName(ProblemCode code);
ProblemSeverity SeverityOf(ProblemCode code);
// "error" or "warning".
const char* SeverityName(ProblemSeverity severity);

// One problem of one hole, with what the editor needs to show it: the hole, and the set and
// markers involved (none for a problem of the whole hole).
struct SCourseProblem {
  // Counted from 1, as the user sees holes.
  int hole = 0;
  ProblemCode code = ProblemCode::NoReference;
  ProblemSeverity severity = ProblemSeverity::Error;
  // Names the hole and, where there is one, the set or marker: "Hole 3: green area 1 ...".
  std::string message;
  // The set involved: its marker type and its place in that type's list, or MarkerType::None.
  MarkerType markerType = MarkerType::None;
  int setIndex = -1;
  // The markers to select to show (and for repeats, to delete to mend) the problem.
  std::vector<std::int32_t> markerIds;
};
