/*
 * Checks a course hole by hole and gathers the problems and yardages. CheckCourse calls CheckHole
 * for each hole in order, and CheckHole runs a CHoleChecker that appends to its problem list, then
 * measures the yardage separately. Inside the checker, the reference check comes first because it
 * sets referenceFrame for the far-marker check. Each line or area is then projected into the
 * shared plan, which CheckRepeats and CheckArea read. The target check comes last and overwrites
 * plan with the greens.
 */
#include "check/course_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "check/outline_crossing.h"
#include "check/plan_geometry.h"
#include "check/problem_text.h"
#include "model/course.h"

namespace {

// The checks of one hole, writing what they find into `problems`.
class CHoleChecker {
 public:
  // Holds references to the hole, the units and the problem list, so all three must outlive the
  // checker; CheckHole uses it as a temporary within one statement.
  CHoleChecker(const CHole& hole, int number, const CUnits& units,
               std::vector<SCourseProblem>& problems)
      : hole(hole), number(number), units(units), problems(problems) {}

  void Run();

 private:
  void Report(ProblemCode code, const std::string& text, MarkerType type = MarkerType::None,
              int setIndex = -1, std::vector<std::int32_t> markerIds = {});
  std::string Hole() const { return "Hole " + std::to_string(number) + ": "; }
  std::string MarkerOf(MarkerType type, int setIndex, const CMarkerSet& set,
                       std::size_t index) const;

  void CheckHoleMarkers();
  void CheckFarMarkers(MarkerType type, int setIndex, const CMarkerSet& set);
  void CheckRepeats(MarkerType type, int setIndex, const CMarkerSet& set);
  void CheckArea(MarkerType type, int setIndex, const CMarkerSet& set);
  void CheckTargetOnGreen();

  const CHole& hole;
  const int number;
  const CUnits& units;
  std::vector<SCourseProblem>& problems;
  // The reference's plane, for the distances from it.
  std::optional<SLocalFrame> referenceFrame;
  // The set being checked, in a plane of its own.
  std::vector<SPlanPoint> plan;
};

// The hole prefix is added here, so callers pass text that reads on from "Hole 3: ". The severity
// follows from the code and cannot be chosen by the caller.
void CHoleChecker::Report(ProblemCode code, const std::string& text, MarkerType type, int setIndex,
                          std::vector<std::int32_t> markerIds) {
  problems.push_back({.hole = number,
                      .code = code,
                      .severity = SeverityOf(code),
                      .message = Hole() + text,
                      .markerType = type,
                      .setIndex = setIndex,
                      .markerIds = std::move(markerIds)});
}

// The index counts from 0 and is shown from 1, so index 2 reads "marker 3 of" the set. A lone
// reference or target goes by its noun, as a number would add nothing.
std::string CHoleChecker::MarkerOf(MarkerType type, int setIndex, const CMarkerSet& set,
                                   std::size_t index) const {
  if (set.markers.size() == 1 && (type == MarkerType::Ref || type == MarkerType::Tgt)) {
    return std::string("the ") + MarkerTypeNoun(type);
  }
  return "marker " + std::to_string(index + 1) + " of " + SetName(type, setIndex, set);
}

void CHoleChecker::Run() {
  const auto& lists = hole.typeLists;
  bool anyMarker = false;
  for (const MarkerType type : kMarkerTypes) {
    anyMarker = anyMarker || lists[type].MarkerCount() > 0;
  }
  // A hole not yet mapped is no problem.
  if (!anyMarker) return;
  // Has to run before the loop: without a reference it leaves referenceFrame empty, and the
  // far-marker check is then skipped for the whole hole.
  CheckHoleMarkers();
  for (const MarkerType type : kMarkerTypes) {
    const auto& sets = lists[type].sets;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      const CMarkerSet& set = *sets[s];
      const int setIndex = static_cast<int>(s);
      if (referenceFrame) CheckFarMarkers(type, setIndex, set);
      // Separate points have no neighbours and no outline.
      if (set.displayMode == DisplayMode::Individual) continue;
      if (!set.markers.empty()) {
        // The set's own first marker is the origin, so the checks below work in a hole without a
        // reference too. They rely on plan[i] belonging to set.markers[i].
        ProjectSet(set, PlanFrameAt(set.markers.front()), plan);
        CheckRepeats(type, setIndex, set);
      } else {
        // Otherwise plan would still hold the points of an earlier set. An empty area still goes
        // on to CheckArea, which reports that it has no markers.
        plan.clear();
      }
      if (IsArea(type, set)) CheckArea(type, setIndex, set);
    }
  }
  CheckTargetOnGreen();
}

void CHoleChecker::CheckHoleMarkers() {
  if (!hole.HasReference()) {
    Report(ProblemCode::NoReference, "no reference marker, so no distance can be measured");
    // Ends the hole-wide checks, so a missing target or green is not reported beside a missing
    // reference.
    return;
  }
  referenceFrame = PlanFrameAt(hole.GetReferenceMarker());
  const CMarkerTypeList& greens = hole.typeLists[MarkerType::Grn];
  const bool greenMarkers = greens.MarkerCount() > 0;
  // Green markers of any display mode count here, as the automatic target is placed from loose
  // ones too. A hole with only loose green markers therefore gets NoGreen below but not NoTarget.
  if (!hole.HasTarget() && !greenMarkers) {
    Report(ProblemCode::NoTarget, "no target marker, and no green for the target to follow");
  }
  const bool greenArea = std::any_of(greens.sets.begin(), greens.sets.end(), [](const auto& set) {
    return IsGreenArea(MarkerType::Grn, *set);
  });
  if (!greenArea) {
    Report(ProblemCode::NoGreen, greenMarkers ? "green markers, but no green drawn as an area or "
                                                "a closed line"
                                              : "no green");
  }
}

void CHoleChecker::CheckFarMarkers(MarkerType type, int setIndex, const CMarkerSet& set) {
  std::vector<std::int32_t> far;
  std::size_t firstFar = 0;
  double farthest = 0;
  for (std::size_t i = 0; i < set.markers.size(); ++i) {
    const SPlanPoint p = PlanPointOf(*referenceFrame, set.markers[i]);
    const double distance = std::hypot(p.x, p.y);
    // Exactly 1500 m is not yet far. The negated test also passes over a distance that is not a
    // number.
    if (!(distance > kFarMarkerDistance)) continue;
    if (far.empty()) firstFar = i;
    far.push_back(set.markers[i].markerId);
    farthest = std::max(farthest, distance);
  }
  if (far.empty()) return;
  // A set gives at most one far-marker problem: a single marker is named with its own distance,
  // several are counted and only the farthest distance is given.
  const std::string text =
      far.size() == 1
          ? MarkerOf(type, setIndex, set, firstFar) + " is " + DistanceText(farthest, units) +
                " from the reference"
          : std::to_string(far.size()) + " markers of " + SetName(type, setIndex, set) +
                " are further than " + DistanceText(kFarMarkerDistance, units) +
                " from the reference (the farthest " + DistanceText(farthest, units) + ")";
  Report(ProblemCode::FarMarker, text, type, setIndex, std::move(far));
}

// Compares each marker with the next one only, so two markers on one spot with others between them
// are not reported. The plan must not be empty: n - 1 is unsigned and would wrap round for n = 0.
// Run calls this only for sets with markers.
void CHoleChecker::CheckRepeats(MarkerType type, int setIndex, const CMarkerSet& set) {
  const std::size_t n = plan.size();
  // The ring of an area or closed line runs on from its last marker to its first.
  // (Two markers make one pair either way.)
  const bool ring = (set.displayMode == DisplayMode::FloodFilled || set.closed) && n > 2;
  std::vector<std::int32_t> repeats;
  std::size_t pairs = 0, firstPair = 0;
  // Squared distances are compared, which saves the square root: 0.01 m becomes 0.0001.
  const double limit2 = kDuplicateDistance * kDuplicateDistance;
  // With four markers a ring has the pairs 0-1, 1-2, 2-3 and 3-0, while an open line stops after
  // 2-3.
  for (std::size_t i = 0; i < (ring ? n : n - 1); ++i) {
    const std::size_t j = (i + 1) % n;
    const double dx = plan[j].x - plan[i].x, dy = plan[j].y - plan[i].y;
    if (!(dx * dx + dy * dy < limit2)) continue;
    if (pairs++ == 0) firstPair = i;
    // The later of the two is the repeat: deleting it mends the set. Closing the ring, that is
    // the last marker.
    const std::int32_t repeat = set.markers[j == 0 ? i : j].markerId;
    // The last marker of a ring can come up twice: with n = 4, i = 2 gives j = 3, and i = 3 gives
    // j = 0 and so marker 3 again. The number of pairs can thus exceed the number of ids.
    if (std::find(repeats.begin(), repeats.end(), repeat) == repeats.end()) {
      repeats.push_back(repeat);
    }
  }
  if (pairs == 0) return;
  const std::string name = SetName(type, setIndex, set);
  // This is 0 only for the pair that closes a ring. That pair is tried last, so it can be the
  // first one found only when it is the only one.
  const std::size_t second = (firstPair + 1) % n;
  std::string text;
  if (pairs > 1) {
    text = name + " has " + std::to_string(pairs) +
           " pairs of neighbouring markers less than 1 cm apart, the first markers " +
           std::to_string(firstPair + 1) + " and " + std::to_string(second + 1);
  } else if (second == 0) {
    text = "the last marker of " + name + " repeats its first (less than 1 cm apart)";
  } else {
    text = "markers " + std::to_string(firstPair + 1) + " and " + std::to_string(second + 1) +
           " of " + name + " are less than 1 cm apart";
  }
  Report(ProblemCode::DuplicateMarker, text, type, setIndex, std::move(repeats));
}

// Reports at most one problem per area. The order matters: the breadth test sees at least three
// points, and the crossing test only outlines that have some breadth.
void CHoleChecker::CheckArea(MarkerType type, int setIndex, const CMarkerSet& set) {
  const std::string name = SetName(type, setIndex, set);
  std::vector<std::int32_t> all;
  for (const CMarker& marker : set.markers) all.push_back(marker.markerId);
  if (set.markers.size() < 3) {
    const std::string count = set.markers.empty()       ? "no markers"
                              : set.markers.size() == 1 ? "only one marker"
                                                        : "only two markers";
    Report(ProblemCode::DegenerateArea, name + " has " + count + ", too few for an area", type,
           setIndex, std::move(all));
    return;
  }
  // An area with no breadth has no outline to cross: it retraces itself along a line.
  if (AllOnOneLine(plan, kNoAreaBreadth)) {
    Report(ProblemCode::DegenerateArea, name + " encloses no area: its markers lie on one line",
           type, setIndex, std::move(all));
    return;
  }
  const auto crossing = FindOutlineCrossing(plan);
  if (!crossing) return;
  // Turns indexes into marker numbers: from 4 to 0, the closing edge of five markers, reads "5-1".
  auto edge = [](std::size_t from, std::size_t to) {
    return std::to_string(from + 1) + "-" + std::to_string(to + 1);
  };
  std::vector<std::int32_t> involved;
  for (const std::size_t i :
       {crossing->firstFrom, crossing->firstTo, crossing->secondFrom, crossing->secondTo}) {
    const std::int32_t id = set.markers[i].markerId;
    // A marker that belongs to both edges is listed once.
    if (std::find(involved.begin(), involved.end(), id) == involved.end()) involved.push_back(id);
  }
  Report(ProblemCode::SelfIntersectingArea,
         "the outline of " + name + " crosses itself, between markers " +
             edge(crossing->firstFrom, crossing->firstTo) + " and " +
             edge(crossing->secondFrom, crossing->secondTo),
         type, setIndex, std::move(involved));
}

void CHoleChecker::CheckTargetOnGreen() {
  // The automatic target goes where the greens put it; only a target placed by hand can be
  // placed wrong.
  if (!hole.targetSet || !hole.HasTarget()) return;
  const CMarker& target = hole.GetTargetMarker();
  // With the target as the origin, the distance to each green below is simply the one from {0, 0}.
  const SLocalFrame frame = PlanFrameAt(target);
  double nearest = std::numeric_limits<double>::infinity();
  int greenAreas = 0;
  for (const auto& set : hole.typeLists[MarkerType::Grn].sets) {
    if (!IsGreenArea(MarkerType::Grn, *set)) continue;
    ++greenAreas;
    ProjectSet(*set, frame, plan);
    nearest = std::min(nearest, DistanceOutside(plan, {0, 0}));
  }
  // Without a green area nearest is still infinite and would pass for a target far off, so that
  // case is dropped first. A target exactly 5 m outside is accepted.
  if (greenAreas == 0 || !(nearest > kTargetOffGreenDistance)) return;
  const auto& targets = hole.typeLists[MarkerType::Tgt].sets;
  // Empty target sets may come before the one that holds a marker, so the index to report has to
  // be searched for.
  const auto holding = std::find_if(targets.begin(), targets.end(),
                                    [](const auto& set) { return !set->markers.empty(); });
  Report(ProblemCode::TargetOffGreen,
         "the target is " + DistanceText(nearest, units) + " outside " +
             (greenAreas == 1 ? "the green" : "every green"),
         MarkerType::Tgt, static_cast<int>(holding - targets.begin()), {target.markerId});
}

}  // namespace

SHoleCheck CheckHole(const CHole& hole, int holeNumber, const CUnits& units) {
  SHoleCheck check;
  CHoleChecker(hole, holeNumber, units, check.problems).Run();
  // Problems found above do not stop the measuring; a hole can have both errors and a yardage.
  check.yardage = MeasureHoleYardage(hole, holeNumber);
  return check;
}

int SCourseCheck::Count(ProblemSeverity severity) const {
  return static_cast<int>(std::count_if(
      problems.begin(), problems.end(),
      [severity](const SCourseProblem& problem) { return problem.severity == severity; }));
}

SCourseCheck CheckCourse(const CCourse& course, const CUnits& units) {
  SCourseCheck check;
  for (int i = 0; i < course.GetHoleCount(); ++i) {
    SHoleCheck hole = CheckHole(*course.holes[static_cast<std::size_t>(i)], i + 1, units);
    // Moves the messages and id lists out of the hole's result; its yardage is untouched and still
    // read below.
    check.problems.insert(check.problems.end(), std::make_move_iterator(hole.problems.begin()),
                          std::make_move_iterator(hole.problems.end()));
    // Holes without a yardage leave no gap, so an index into this list is not a hole number; the
    // entry's own hole field is.
    if (hole.yardage) check.holes.push_back(*hole.yardage);
  }
  return check;
}
