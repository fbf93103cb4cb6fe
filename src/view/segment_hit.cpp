/*
 * Finds the line or area segment nearest a press, measuring in pixels but answering in the plane.
 * HitSegment walks the type's sets in step with the transform's places, relying on one place per
 * marker in the same order. NearestOnSegment gives the fraction along each segment, and the
 * winner's fraction then interpolates both position and height.
 */
#include "view/segment_hit.h"

#include <algorithm>

#include "model/hole.h"
#include "view/hole_transform.h"

namespace {

// How far along the segment from a to b the point nearest p lies (0 to 1), and the square of
// the distance to it; all in pixels.
struct SNearestOnSegment {
  double along = 0;
  double square = 0;
};

SNearestOnSegment NearestOnSegment(double ax, double ay, double bx, double by, double px,
                                   double py) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length = dx * dx + dy * dy;
  // The length here is squared. From (0, 0) to (10, 0) with p at (4, 3), 40 / 100 gives 0.4, so
  // the nearest point is (4, 0) and the square is 9. Ends that share a pixel would divide by zero
  // and count as a single point instead.
  const double along =
      length > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0) : 0.0;
  const double nx = ax + along * dx - px;
  const double ny = ay + along * dy - py;
  return {along, nx * nx + ny * ny};
}

}  // namespace

std::optional<SSegmentHit> HitSegment(const CHoleTransform& transform, const CHole& hole,
                                      MarkerType type, SPoint p) {
  if (!transform.IsValid() || transform.OriginHole() != &hole || !IsMarkerType(type)) {
    return std::nullopt;
  }
  const std::vector<SPlaced>& places = transform.Places();
  std::optional<SSegmentHit> best;
  double bestSquare = kSegmentTolerance * kSegmentTolerance;
  std::size_t at = transform.FirstPlaceOfType(type);
  for (const auto& set : hole.GetTypeList(type)->sets) {
    const std::size_t count = set->markers.size();
    if (at + count > places.size()) break;
    const SPlaced* placed = places.data() + at;
    // Advanced before any skip, so that the next set still starts at its own first place.
    at += count;
    if (set->displayMode == DisplayMode::Individual || count < 2) continue;
    // Areas are drawn closed whatever their flag; of lines only rings, and a ring of two runs
    // back along its one segment.
    const bool closing =
        (set->displayMode == DisplayMode::FloodFilled || set->closed) && count >= 3;
    const std::size_t segments = closing ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const std::size_t j = i + 1 == count ? 0 : i + 1;
      const SPlaced& a = placed[i];
      const SPlaced& b = placed[j];
      const SNearestOnSegment nearest =
          NearestOnSegment(transform.PixelX(a), transform.PixelY(a), transform.PixelX(b),
                           transform.PixelY(b), p.x, p.y);
      // A distance of exactly the tolerance (square 16) is accepted while nothing is found yet;
      // after that only a strictly nearer segment wins.
      if (nearest.square > bestSquare || (best && nearest.square == bestSquare)) continue;
      const CMarker& from = set->markers[i];
      const CMarker& to = set->markers[j];
      bestSquare = nearest.square;
      best = SSegmentHit{
          .fromId = from.markerId,
          .position = static_cast<PositionCode>(i + 1),
          .x = a.x + nearest.along * (b.x - a.x),
          .y = a.y + nearest.along * (b.y - a.y),
          .altitude = from.altitude + nearest.along * (to.altitude - from.altitude),
      };
    }
  }
  return best;
}
