#include "view/hole_frame.h"

#include <algorithm>
#include <cstdlib>

#include "model/course.h"
#include "view/plan_underlay.h"
#include "view/units.h"

namespace {

// The index of the nearest hole of the course with a reference, by distance in the list; the
// hole before wins over the hole after at the same distance. -1 when there is none.
int NearestHoleWithReference(const CCourse& course, const CHole& hole) {
  const int count = course.GetHoleCount();
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (course.holes[static_cast<std::size_t>(i)].get() == &hole) at = i;
  }
  if (at < 0) return -1;
  for (int d = 1; d < count; ++d) {
    for (const int i : {at - d, at + d}) {
      if (i >= 0 && i < count && course.holes[static_cast<std::size_t>(i)]->HasReference()) {
        return i;
      }
    }
  }
  return -1;
}

// The ground of the hole's own plan: its reference and the box of its markers seen from there,
// north up. (A hole begun in it is north up until it has a target: turned the other hole's way,
// its plan would turn at the first click.)
SStandInFrame OwnFrameOf(const CHole& hole) {
  const CMarker& ref = hole.GetReferenceMarker();
  SStandInFrame frame{.latitude = ref.latitude, .longitude = ref.longitude,
                      .altitude = ref.altitude};
  const SLocalFrame plane(ref, EarthRadius(ref.latitude), frame.rotation);
  for (const auto& list : hole.typeLists) {
    for (const auto& set : list.sets) {
      for (const CMarker& marker : set->markers) {
        double x = 0, y = 0;
        PlanPosition(plane, marker, x, y);
        frame.minX = std::min(frame.minX, x);
        frame.maxX = std::max(frame.maxX, x);
        frame.minY = std::min(frame.minY, y);
        frame.maxY = std::max(frame.maxY, y);
      }
    }
  }
  return frame;
}

void Widen(SStandInFrame& frame, double by) {
  frame.minX -= by;
  frame.maxX += by;
  frame.minY -= by;
  frame.maxY += by;
}

SStandInFrame GroundFrame(const SGroundArea& ground) {
  const double h = ground.halfWidth;
  return {.latitude = ground.latitude,
          .longitude = ground.longitude,
          .minX = -h,
          .maxX = h,
          .minY = -h,
          .maxY = h};
}

}  // namespace

std::optional<SStandInFrame> MarkersCentreFrame(const CHole& hole) {
  const CMarker* first = nullptr;
  double sumLat = 0, sumLon = 0, sumAlt = 0;
  double count = 0;
  for (const auto& list : hole.typeLists) {
    for (const auto& set : list.sets) {
      for (const CMarker& marker : set->markers) {
        if (!first) first = &marker;
        double dLat = 0, dLon = 0, dAlt = 0;
        first->Difference(marker, dLat, dLon, dAlt);
        sumLat += dLat;
        sumLon += dLon;
        sumAlt += dAlt;
        ++count;
      }
    }
  }
  if (!first) return std::nullopt;
  CMarker centre = CMarker::Unnumbered(first->latitude + sumLat / count,
                                       first->longitude + sumLon / count,
                                       first->altitude + sumAlt / count);
  centre.NormalisePosition();
  return SStandInFrame{
      .latitude = centre.latitude, .longitude = centre.longitude, .altitude = centre.altitude};
}

SHoleFrame FitHoleFrame(CHoleTransform& transform, const CHole& hole, const CCourse* course,
                        const CPlanUnderlay* underlay, EmptyHoleFraming framing,
                        const SRect& rect) {
  // Over imagery, a hole being begun shows the ground it may reach: framed by its own few
  // markers, or by the hole it borrows from, the user could not zoom out to find its green.
  // The ground a borrowed frame showed stays as it was, so that nothing moves at the first click.
  const auto overImagery = [underlay] { return underlay && underlay->GroundToFrame(); };
  if (hole.HasReference()) {
    if (!hole.HasTarget() && !transform.KeepsAreaInViewFor(hole) && overImagery()) {
      transform.FitHoleWithReach(hole, kBegunHoleReach, rect);
    } else {
      transform.FitHole(hole, rect);
    }
    return {HoleFrameKind::Reference};
  }
  if (const auto centre = MarkersCentreFrame(hole)) {
    transform.FitStandIn({&hole}, *centre, rect);
    return {HoleFrameKind::MarkersCentre};
  }
  if (framing == EmptyHoleFraming::NotFitted) {
    transform.Reset();
    return {};
  }
  SHoleFrame used;
  std::optional<SStandInFrame> borrowed;
  if (const int nearest = course ? NearestHoleWithReference(*course, hole) : -1; nearest >= 0) {
    borrowed = OwnFrameOf(*course->holes[static_cast<std::size_t>(nearest)]);
    if (overImagery()) Widen(*borrowed, kBegunHoleReach);
    used = {HoleFrameKind::NearbyHole, nearest};
  } else if (const auto ground = underlay ? underlay->GroundToFrame() : std::nullopt) {
    borrowed = GroundFrame(*ground);
    used = {HoleFrameKind::Imagery};
  }
  if (!borrowed) {
    transform.Reset();
    return {};
  }
  transform.FitStandIn({&hole}, *borrowed, rect);
  // The first markers placed here frame the hole otherwise; the ground the user began on stays.
  transform.KeepFittedAreaInView();
  return used;
}

std::string HoleFrameNote(const SHoleFrame& frame) {
  switch (frame.kind) {
    case HoleFrameKind::Reference:
      return {};
    case HoleFrameKind::MarkersCentre:
      return "This hole has no reference marker: its markers are shown north up";
    case HoleFrameKind::NearbyHole:
      return FormatText("This hole has no data yet: shown in the frame of hole %d",
                        frame.borrowedHole + 1);
    case HoleFrameKind::Imagery:
      return "This hole has no data yet: shown over the middle of the imagery";
    case HoleFrameKind::None:
      break;
  }
  return "This hole has no data yet.";
}
