/*
 * Measures a hole from its reference to its target, and to the front, back and centre of the green
 * nearest that target. FindHoleTarget supplies the target; all distances are then taken in one
 * plane with the reference as its origin.
 */
#include "check/hole_yardage.h"

#include <limits>
#include <vector>

#include "check/plan_geometry.h"
#include "model/hole.h"

bool FindHoleTarget(const CHole& hole, CMarker& target, bool& automatic) {
  automatic = !hole.HasTarget();
  if (!automatic) {
    target.CopyPositionFrom(hole.GetTargetMarker());
    return true;
  }
  std::vector<const CMarker*> greens;
  for (const auto& set : hole.typeLists[MarkerType::Grn].sets) {
    for (const CMarker& marker : set->markers) greens.push_back(&marker);
  }
  // Every green marker counts here, also those of sets that are no area.
  return CentreOfMarkers(greens, target);
}

std::optional<SHoleYardage> MeasureHoleYardage(const CHole& hole, int holeNumber) {
  if (!hole.HasReference()) return std::nullopt;
  CMarker target = CMarker::Unnumbered();
  SHoleYardage yardage{.hole = holeNumber};
  if (!FindHoleTarget(hole, target, yardage.automaticTarget)) return std::nullopt;
  const SLocalFrame frame = PlanFrameAt(hole.GetReferenceMarker());
  const SPlanPoint aim = PlanPointOf(frame, target);
  yardage.length = target.ProjectFrom(frame).distance;

  // The green nearest the target; the first of those it lies on.
  const auto& sets = hole.typeLists[MarkerType::Grn].sets;
  std::vector<SPlanPoint> outline, nearestOutline;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t s = 0; s < sets.size(); ++s) {
    if (!IsGreenArea(MarkerType::Grn, *sets[s])) continue;
    ProjectSet(*sets[s], frame, outline);
    const double distance = DistanceOutside(outline, aim);
    if (distance < nearest) {
      nearest = distance;
      yardage.greenSet = static_cast<int>(s);
      // Keeps the best outline without copying it; the next ProjectSet refills the other one.
      nearestOutline.swap(outline);
    }
  }
  if (yardage.greenSet < 0) return yardage;
  const SPlanPoint from{0, 0};
  const std::vector<double> crossings = RayCrossings(nearestOutline, from, aim);
  // The length and the green's index are kept, while front, back and centre stay unset.
  if (crossings.empty()) return yardage;
  // A reference on the green is already on it.
  yardage.greenFront = OutlineContains(nearestOutline, from) ? 0 : crossings.front();
  yardage.greenBack = crossings.back();
  // Midway along the line of play, not the middle of the green's area: crossings at 140 and 164
  // give 152.
  yardage.greenCentre = (*yardage.greenFront + *yardage.greenBack) / 2;
  return yardage;
}
