/*
 * Projects markers onto a flat plane in metres around an origin marker and answers geometric
 * questions about the points there. A caller makes a frame, projects markers through it and passes
 * the points on; points compared with each other must come from the same frame. Outlines are
 * closed implicitly, each last point joined to the first by wrapping the index. The functions keep
 * no state between calls.
 */
#include "check/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/marker_type.h"

namespace {

// Positive when the second vector points left of the first, negative when right, 0 when parallel:
// (1, 0) and (0, 1) give 1.
double Cross(double ax, double ay, double bx, double by) {
  return ax * by - ay * bx;
}

double DistanceToEdge(SPlanPoint p, SPlanPoint a, SPlanPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The foot of the perpendicular as a fraction of the edge. An edge of no length takes 0, which
  // avoids dividing by zero and measures to its single point.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Keeps the foot on the edge: for p (5, 3) and the edge (0, 0) to (4, 0), 20 / 16 = 1.25 becomes
  // 1, so the distance is taken to the end (4, 0).
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

SLocalFrame PlanFrameAt(const CMarker& origin) {
  return SLocalFrame(origin, EarthRadius(origin.latitude), 0);
}

SPlanPoint PlanPointOf(const SLocalFrame& frame, const CMarker& marker) {
  SPlanPoint p;
  PlanPosition(frame, marker, p.x, p.y);
  return p;
}

void ProjectSet(const CMarkerSet& set, const SLocalFrame& frame, std::vector<SPlanPoint>& out) {
  out.resize(set.markers.size());
  for (std::size_t i = 0; i < set.markers.size(); ++i) {
    PlanPosition(frame, set.markers[i], out[i].x, out[i].y);
  }
}

bool IsArea(MarkerType type, const CMarkerSet& set) {
  return set.displayMode == DisplayMode::FloodFilled || IsGreenArea(type, set);
}

bool IsGreenArea(MarkerType type, const CMarkerSet& set) {
  return type == MarkerType::Grn &&
         (set.displayMode == DisplayMode::FloodFilled || set.IsClosedRing());
}

bool OutlineContains(const std::vector<SPlanPoint>& outline, SPlanPoint p) {
  bool inside = false;
  const std::size_t n = outline.size();
  if (n < 3) return false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const SPlanPoint& a = outline[i];
    const SPlanPoint& b = outline[j];
    // Counts edges crossed by a line running from p towards greater x. An end exactly at p's
    // height counts as not above, so a corner passed through is not counted twice, and a level
    // edge never reaches the division by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

double DistanceOutside(const std::vector<SPlanPoint>& outline, SPlanPoint p) {
  if (outline.empty()) return std::numeric_limits<double>::infinity();
  if (outline.size() >= 3 && OutlineContains(outline, p)) return 0;
  double nearest = std::numeric_limits<double>::infinity();
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    // With one point the wrapped index is 0 again, giving an edge of no length and so the plain
    // distance to that point.
    nearest = std::min(nearest, DistanceToEdge(p, outline[i], outline[(i + 1) % n]));
  }
  return nearest;
}

bool AllOnOneLine(const std::vector<SPlanPoint>& points, double tolerance) {
  if (points.empty()) return true;
  const SPlanPoint& first = points.front();
  SPlanPoint farthest = first;
  double farthest2 = 0;
  for (const SPlanPoint& p : points) {
    const double d2 = (p.x - first.x) * (p.x - first.x) + (p.y - first.y) * (p.y - first.y);
    if (d2 > farthest2) {
      farthest2 = d2;
      farthest = p;
    }
  }
  // Every point lies within the tolerance of the first.
  if (farthest2 < tolerance * tolerance) return true;
  const double length = std::sqrt(farthest2);
  const double dx = farthest.x - first.x, dy = farthest.y - first.y;
  // The cross product is the distance from the line times length, so the tolerance is scaled
  // instead of dividing: over 100 m with a tolerance of 0.5, it must stay below 50.
  return std::all_of(points.begin(), points.end(), [&](const SPlanPoint& p) {
    return std::fabs(Cross(dx, dy, p.x - first.x, p.y - first.y)) < tolerance * length;
  });
}

std::vector<double> RayCrossings(const std::vector<SPlanPoint>& outline, SPlanPoint from,
                                 SPlanPoint through) {
  std::vector<double> crossings;
  const double length = std::hypot(through.x - from.x, through.y - from.y);
  // Written as a negation so that a length that is not a number also gives no crossings.
  if (!(length > 0)) return crossings;
  const double dx = (through.x - from.x) / length, dy = (through.y - from.y) / length;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n && n >= 2; ++i) {
    const SPlanPoint& a = outline[i];
    const SPlanPoint& b = outline[(i + 1) % n];
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double ax = a.x - from.x, ay = a.y - from.y;
    const double denominator = Cross(dx, dy, rx, ry);
    const double edgeLength = std::hypot(rx, ry);
    // The ray's direction has length 1, so the denominator is the edge length times the sine of
    // the angle between them; scaling the limit makes it a test of angle alone. An edge of no
    // length lands here too, which keeps the divisions below from dividing by zero.
    if (std::fabs(denominator) <= 1e-12 * edgeLength) {
      // Parallel: only an edge lying on the ray meets it, along its whole length.
      if (std::fabs(Cross(ax, ay, dx, dy)) <= 1e-9) {
        for (const SPlanPoint& end : {a, b}) {
          const double t = (end.x - from.x) * dx + (end.y - from.y) * dy;
          if (t >= 0) crossings.push_back(t);
        }
      }
      continue;
    }
    // t is metres along the ray and s the fraction along the edge. From (0, 0) towards (1, 0), the
    // edge (10, -5) to (10, 5) gives t = 10 and s = 0.5.
    const double t = Cross(ax, ay, rx, ry) / denominator;
    const double s = Cross(ax, ay, dx, dy) / denominator;
    // Both ends of the edge count, so a ray through a corner can list the same distance twice,
    // once for each edge meeting there.
    if (t >= 0 && s >= 0 && s <= 1) crossings.push_back(t);
  }
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}
