/*
 * Finds the nearest hole line by a branch-and-bound search over a tree of bounding boxes. The
 * constructor boxes the lines and builds the tree once; Nearest then reads it without changing it.
 * For a feature it sets up a plane at the feature's latitude, projects the points onto it and
 * walks the tree, skipping boxes that lie farther away than the best line so far. The lines that
 * remain are projected onto the same plane and measured segment by segment. Distances stay in
 * degrees of latitude until the end, where the winner's is turned into metres.
 */
#include "interchange/hole_locator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Metres per degree of latitude, near enough for telling distances in metres.
constexpr double kMetresPerDegree = 111320;
constexpr double kDegreesToRadians = 3.141592653589793 / 180;

struct SXY {
  double x, y;
};

// Degrees on a plane where a degree of longitude is as long as at the feature's latitude.
class CPlane {
 public:
  explicit CPlane(double latitude) : lonScale(std::cos(latitude * kDegreesToRadians)) {}
  // At latitude 60 the cosine is 0.5, so 0.002 degrees of longitude become 0.001, the same length
  // as 0.001 degrees of latitude.
  SXY operator()(const SOsmPoint& p) const { return {p.longitude * lonScale, p.latitude}; }
  double LonScale() const { return lonScale; }

 private:
  double lonScale;
};

double PointSegment(SXY p, SXY a, SXY b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  // t is the foot of the perpendicular as a fraction of the segment, held to its ends. For p
  // (5,4), a (0,0) and b (2,0) it is 10/4, clamped to 1, and the distance to b is 5. A segment of
  // no length keeps t at 0 and is measured as the point a.
  if (length2 > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

double Cross(SXY o, SXY a, SXY b) {
  // Positive when b lies to the left of the direction from o to a, negative to the right, zero on
  // the line.
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsCross(SXY a, SXY b, SXY c, SXY d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // True only when the ends of each segment lie strictly on opposite sides of the other. Segments
  // that merely touch or overlap give false and are left to the end point distances in
  // SegmentSegment.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentSegment(SXY a, SXY b, SXY c, SXY d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::min(
      {PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

std::vector<SXY> Project(const std::vector<SOsmPoint>& points, const CPlane& plane) {
  std::vector<SXY> out;
  out.reserve(points.size());
  for (const SOsmPoint& p : points) out.push_back(plane(p));
  return out;
}

// Shortest distance between two polylines; a single point counts as a polyline of one point.
double Polylines(const std::vector<SXY>& f, bool closed, const std::vector<SXY>& h) {
  double best = std::numeric_limits<double>::infinity();
  // A closed feature has one segment more, from its last point back to the first. Both lists must
  // hold at least one point.
  const std::size_t fSegments = f.size() < 2 ? 1 : (closed ? f.size() : f.size() - 1);
  const std::size_t hSegments = h.size() < 2 ? 1 : h.size() - 1;
  for (std::size_t i = 0; i < fSegments; ++i) {
    // With a single point the index wraps to 0, so a and b coincide and the segment is measured as
    // a point; the min below does the same for the hole line.
    const SXY a = f[i], b = f[(i + 1) % f.size()];
    for (std::size_t j = 0; j < hSegments; ++j) {
      const SXY c = h[j], d = h[std::min(j + 1, h.size() - 1)];
      best = std::min(best, SegmentSegment(a, b, c, d));
      if (best == 0) return 0;
    }
  }
  return best;
}

bool Contains(const std::vector<SXY>& ring, SXY p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const SXY a = ring[i], b = ring[j];
    // Counts the edges to the right of p; an odd number means inside. As one end must be above p
    // and the other not, a level edge is skipped, the division never meets zero, and a corner at
    // p's height is not counted twice. In the square from (0,0) to (4,4), the point (1,2) has only
    // the edge at x = 4 to its right.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

double Distance(const std::vector<SXY>& feature, FeatureShape shape, const std::vector<SXY>& line) {
  if (shape == FeatureShape::Area && feature.size() >= 3) {
    for (const SXY& p : line) {
      // One point of the line inside is enough. A line that cuts through the area with no point
      // inside is found by the crossing test in Polylines.
      if (Contains(feature, p)) return 0;
    }
  }
  return Polylines(feature, shape == FeatureShape::Area || shape == FeatureShape::ClosedLine, line);
}

SXY Centre(const std::vector<SXY>& points) {
  SXY sum{0, 0};
  for (const SXY& p : points) {
    sum.x += p.x;
    sum.y += p.y;
  }
  // The plain mean of the points, so closely spaced points pull the centre towards them. The list
  // must not be empty.
  const double n = static_cast<double>(points.size());
  return {sum.x / n, sum.y / n};
}

}  // namespace

bool RingContains(const std::vector<SOsmPoint>& ring, const SOsmPoint& point) {
  // An empty ring would make size() - 1 wrap around below.
  if (ring.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const SOsmPoint& a = ring[i];
    const SOsmPoint& b = ring[j];
    // The same count as in Contains, here in unscaled degrees: stretching the longitudes does not
    // change which side of an edge a point is on.
    if ((a.latitude > point.latitude) != (b.latitude > point.latitude) &&
        point.longitude < (b.longitude - a.longitude) * (point.latitude - a.latitude) /
                                  (b.latitude - a.latitude) +
                              a.longitude) {
      inside = !inside;
    }
  }
  return inside;
}

CHoleLocator::SBox CHoleLocator::BoxOf(const std::vector<SOsmPoint>& points) {
  // Starts inside out, so that the first point sets all four sides.
  SBox box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const SOsmPoint& p : points) {
    box.minLat = std::min(box.minLat, p.latitude);
    box.maxLat = std::max(box.maxLat, p.latitude);
    box.minLon = std::min(box.minLon, p.longitude);
    box.maxLon = std::max(box.maxLon, p.longitude);
  }
  return box;
}

namespace {

// Holes in a leaf of the tree: a few exact measurements cost less than another level.
constexpr std::size_t kLeafHoles = 4;

}  // namespace

CHoleLocator::CHoleLocator(std::vector<std::vector<SOsmPoint>> holeLines)
    : lines(std::move(holeLines)) {
  boxes.reserve(lines.size());
  for (const auto& line : lines) boxes.push_back(BoxOf(line));
  order.resize(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (!lines.empty()) Build(0, order.size());
}

int CHoleLocator::Build(std::size_t first, std::size_t last) {
  // The node takes its place before its children, which makes the root node 0. It is reached by
  // index throughout, because the recursive calls grow `nodes` and may move it. The range must
  // hold at least one hole.
  const int index = static_cast<int>(nodes.size());
  nodes.emplace_back();
  SBox box = boxes[order[first]];
  for (std::size_t k = first + 1; k < last; ++k) {
    const SBox& b = boxes[order[k]];
    box = {std::min(box.minLat, b.minLat), std::max(box.maxLat, b.maxLat),
           std::min(box.minLon, b.minLon), std::max(box.maxLon, b.maxLon)};
  }
  nodes[static_cast<std::size_t>(index)].box = box;
  if (last - first <= kLeafHoles) {
    nodes[static_cast<std::size_t>(index)].first = first;
    nodes[static_cast<std::size_t>(index)].count = last - first;
    return index;
  }
  // Halved across the longer side of the box, by the middles of the holes' boxes.
  const bool byLongitude = box.maxLon - box.minLon > box.maxLat - box.minLat;
  const auto middle = [&](std::size_t i) {
    const SBox& b = boxes[i];
    // The sum is twice the middle, which sorts the same.
    return byLongitude ? b.minLon + b.maxLon : b.minLat + b.maxLat;
  };
  // Split by count, not by position, so both halves get holes and the recursion ends even when the
  // boxes coincide: 10 holes give 5 and 5, and each 5 gives leaves of 2 and 3.
  const std::size_t half = first + (last - first) / 2;
  std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(first),
                   order.begin() + static_cast<std::ptrdiff_t>(half),
                   order.begin() + static_cast<std::ptrdiff_t>(last),
                   [&](std::size_t a, std::size_t b) { return middle(a) < middle(b); });
  const int left = Build(first, half);
  const int right = Build(half, last);
  nodes[static_cast<std::size_t>(index)].children[0] = left;
  nodes[static_cast<std::size_t>(index)].children[1] = right;
  return index;
}

SNearestHole CHoleLocator::Nearest(const std::vector<SOsmPoint>& points, FeatureShape shape) const {
  SNearestHole nearest;
  if (points.empty() || lines.empty()) return nearest;
  const CPlane plane(points.front().latitude);
  const SBox box = BoxOf(points);
  // What a box promises as the least distance to anything inside it (squared).
  const auto lowerBound = [&](const SBox& h) {
    // The gap between the two boxes along this axis, 0 where they overlap.
    const double dx =
        std::max({0.0, box.minLon - h.maxLon, h.minLon - box.maxLon}) * plane.LonScale();
    const double dy = std::max({0.0, box.minLat - h.maxLat, h.minLat - box.maxLat});
    return dx * dx + dy * dy;
  };
  const std::vector<SXY> feature = Project(points, plane);
  const SXY centre = Centre(feature);
  double bestDistance = std::numeric_limits<double>::infinity();
  double bestCentre = std::numeric_limits<double>::infinity();
  std::size_t best = lines.size();
  const auto measure = [&](std::size_t i) {
    const std::vector<SXY> line = Project(lines[i], plane);
    const double distance = Distance(feature, shape, line);
    // Only a farther line is dropped here. Of two lines that both cross the feature at distance 0,
    // the one with the smaller centre distance wins, and if those are equal too, the lower index.
    // The result therefore does not depend on the order in which the tree is walked.
    if (distance > bestDistance) return;
    const double centreDistance = Polylines({centre}, false, line);
    if (distance < bestDistance || centreDistance < bestCentre ||
        (centreDistance == bestCentre && i < best)) {
      best = i;
      bestDistance = distance;
      bestCentre = centreDistance;
    }
  };
  // Depth first, the nearer child first; whatever the boxes place farther than the best line
  // so far cannot hold the nearest.
  std::vector<int> pending = {0};
  while (!pending.empty()) {
    const SNode& node = nodes[static_cast<std::size_t>(pending.back())];
    pending.pop_back();
    // Strictly greater, because a box at exactly the best distance may hold a line that wins by
    // its centre. Until a line has been measured the limit is infinite and nothing is skipped.
    if (lowerBound(node.box) > bestDistance * bestDistance) continue;
    if (node.children[0] < 0) {
      for (std::size_t k = node.first; k < node.first + node.count; ++k) {
        if (lowerBound(boxes[order[k]]) <= bestDistance * bestDistance) measure(order[k]);
      }
      continue;
    }
    const int a = node.children[0], b = node.children[1];
    const bool aNearer = lowerBound(nodes[static_cast<std::size_t>(a)].box) <=
                         lowerBound(nodes[static_cast<std::size_t>(b)].box);
    // The last one pushed is taken first, so the nearer child goes on top; a good early distance
    // lets more boxes be skipped.
    pending.push_back(aNearer ? b : a);
    pending.push_back(aNearer ? a : b);
  }
  nearest.hole = static_cast<int>(best);
  // A distance of 0.001 degrees gives 111.32 metres.
  nearest.metres = bestDistance * kMetresPerDegree;
  return nearest;
}
