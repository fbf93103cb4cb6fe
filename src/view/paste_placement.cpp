/*
 * Finds the middle of a hole's markers in a plane and moves them by a step in it. A step derived
 * from the centre fits the shift only if both calls get the same origin and rotation.
 */
#include "view/paste_placement.h"

#include <algorithm>

#include "model/hole.h"

namespace {

template <typename Visit>
void ForEachMarker(CHole& hole, Visit visit) {
  for (auto& list : hole.typeLists) {
    for (auto& set : list.sets) {
      for (CMarker& marker : set->markers) visit(marker);
    }
  }
}

}  // namespace

std::optional<SPlanePoint> CentreInPlane(const CHole& hole, const CMarker& origin,
                                         double rotation) {
  const SLocalFrame frame(origin, EarthRadius(origin.latitude), rotation);
  std::optional<SPlanePoint> low, high;
  for (const auto& list : hole.typeLists) {
    for (const auto& set : list.sets) {
      for (const CMarker& marker : set->markers) {
        SPlanePoint p;
        PlanPosition(frame, marker, p.x, p.y);
        if (!low) {
          low = high = p;
          continue;
        }
        low = SPlanePoint{std::min(low->x, p.x), std::min(low->y, p.y)};
        high = SPlanePoint{std::max(high->x, p.x), std::max(high->y, p.y)};
      }
    }
  }
  // Both corners are set together by the first marker, so testing one is enough. Markers at x 2, 2
  // and 10 give 6, not their mean.
  if (!low) return std::nullopt;
  return SPlanePoint{(low->x + high->x) / 2, (low->y + high->y) / 2};
}

// The origin must not be one of the hole's own markers: it is read again for each marker, and
// moving it midway would displace the rest.
void ShiftInPlane(CHole& hole, const CMarker& origin, double rotation, SPlanePoint step) {
  ForEachMarker(hole, [&](CMarker& marker) {
    SLocalPoint local = marker.ProjectFrom(origin, rotation);
    local.x += step.x;
    local.y += step.y;
    const double altitude = marker.altitude;
    marker.PlaceFromLocal(origin, rotation, local);
    // Through the origin's altitude and back may change the last digit.
    marker.altitude = altitude;
  });
}
