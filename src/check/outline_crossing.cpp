#include "check/outline_crossing.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Which side of the line from p through q the point r lies on: 1 left, -1 right, 0 on it.
// Exact for coordinates within kGridLimit.
int Side(const SGridPoint& p, const SGridPoint& q, const SGridPoint& r) {
  const std::int64_t cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  return (cross > 0) - (cross < 0);
}

// The sweep order of points: by x, then by y, as if the sweep line were turned a hair so that
// it never meets two points at once.
bool SweepsBefore(const SGridPoint& a, const SGridPoint& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Whether r, known to lie on the line through p and q, lies between them.
bool Between(const SGridPoint& p, const SGridPoint& q, const SGridPoint& r) {
  return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
         r.y <= std::max(p.y, q.y);
}

struct SEdge {
  // The ends in outline order, with their places among the points.
  SGridPoint from, to;
  std::size_t fromIndex = 0, toIndex = 0;
  // The same ends in sweep order.
  SGridPoint left, right;
};

class CCrossingSweep {
 public:
  explicit CCrossingSweep(std::vector<SEdge> edges) : edges(std::move(edges)) {}

  std::optional<SOutlineCrossing> Run();

 private:
  // Whether edge a runs below edge b where the later of them starts. Only ever asked of an edge
  // entering the sweep and one in it, which the sweep line meets both; ties go by the second
  // end, then by the edge's place, so that no two edges are ever equal.
  struct SBelow {
    const std::vector<SEdge>* edges;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
      if (a == b) return false;
      const SEdge& ea = (*edges)[a];
      const SEdge& eb = (*edges)[b];
      int side = 0;
      if (ea.left == eb.left) {
        side = Side(ea.left, ea.right, eb.right);
        if (side != 0) return side > 0;
      } else if (SweepsBefore(eb.left, ea.left)) {
        side = Side(eb.left, eb.right, ea.left);
        if (side == 0) side = Side(eb.left, eb.right, ea.right);
        if (side != 0) return side < 0;
      } else {
        side = Side(ea.left, ea.right, eb.left);
        if (side == 0) side = Side(ea.left, ea.right, eb.right);
        if (side != 0) return side > 0;
      }
      return a < b;
    }
  };

  bool Neighbours(std::uint32_t a, std::uint32_t b) const;
  bool Meet(std::uint32_t a, std::uint32_t b) const;

  std::vector<SEdge> edges;
};

bool CCrossingSweep::Neighbours(std::uint32_t a, std::uint32_t b) const {
  const std::size_t n = edges.size();
  return (a + 1) % n == b || (b + 1) % n == a;
}

bool CCrossingSweep::Meet(std::uint32_t a, std::uint32_t b) const {
  if (Neighbours(a, b)) {
    // They share a corner; they meet elsewhere only when the second folds back along the first.
    const bool aFirst = (a + 1) % edges.size() == b;
    const SEdge& first = aFirst ? edges[a] : edges[b];
    const SEdge& second = aFirst ? edges[b] : edges[a];
    const SGridPoint& corner = first.to;
    if (Side(first.from, corner, second.to) != 0) return false;
    const std::int64_t dot = (first.from.x - corner.x) * (second.to.x - corner.x) +
                             (first.from.y - corner.y) * (second.to.y - corner.y);
    return dot > 0;
  }
  const SEdge& p = edges[a];
  const SEdge& q = edges[b];
  const int s1 = Side(p.from, p.to, q.from);
  const int s2 = Side(p.from, p.to, q.to);
  const int s3 = Side(q.from, q.to, p.from);
  const int s4 = Side(q.from, q.to, p.to);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  return (s1 == 0 && Between(p.from, p.to, q.from)) || (s2 == 0 && Between(p.from, p.to, q.to)) ||
         (s3 == 0 && Between(q.from, q.to, p.from)) || (s4 == 0 && Between(q.from, q.to, p.to));
}

std::optional<SOutlineCrossing> CCrossingSweep::Run() {
  struct SEvent {
    SGridPoint at;
    bool enters;
    std::uint32_t edge;
  };
  std::vector<SEvent> events;
  events.reserve(edges.size() * 2);
  for (std::uint32_t e = 0; e < edges.size(); ++e) {
    events.push_back({edges[e].left, true, e});
    events.push_back({edges[e].right, false, e});
  }
  // At one point, edges enter before others leave: edges that touch there meet in the sweep.
  std::sort(events.begin(), events.end(), [](const SEvent& a, const SEvent& b) {
    if (a.at != b.at) return SweepsBefore(a.at, b.at);
    if (a.enters != b.enters) return a.enters;
    return a.edge < b.edge;
  });

  using Status = std::set<std::uint32_t, SBelow>;
  Status status(SBelow{&edges});
  std::vector<Status::iterator> places(edges.size());
  std::optional<SOutlineCrossing> found;
  auto check = [&](std::uint32_t a, std::uint32_t b) {
    if (!Meet(a, b)) return false;
    const SEdge& first = edges[std::min(a, b)];
    const SEdge& second = edges[std::max(a, b)];
    found = SOutlineCrossing{first.fromIndex, first.toIndex, second.fromIndex, second.toIndex};
    return true;
  };
  for (const SEvent& event : events) {
    if (event.enters) {
      const auto [place, inserted] = status.insert(event.edge);
      // (No two edges are ever equal in the order, so it always goes in.)
      if (!inserted) return found;
      places[event.edge] = place;
      if (place != status.begin() && check(*std::prev(place), event.edge)) return found;
      const auto next = std::next(place);
      if (next != status.end() && check(event.edge, *next)) return found;
    } else {
      const auto place = places[event.edge];
      const auto next = std::next(place);
      if (place != status.begin() && next != status.end() && check(*std::prev(place), *next)) {
        return found;
      }
      status.erase(place);
    }
  }
  return found;
}

}  // namespace

std::optional<SOutlineCrossing> FindOutlineCrossing(const std::vector<SGridPoint>& outline) {
  // The corners: each point that differs from the one before, leaving out the repeats of the
  // first at the end.
  std::vector<std::size_t> corners;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    if (corners.empty() || outline[i] != outline[corners.back()]) corners.push_back(i);
  }
  while (corners.size() > 1 && outline[corners.back()] == outline[corners.front()]) {
    corners.pop_back();
  }
  // Two corners make no outline; that is a degenerate area, not a crossing one.
  if (corners.size() < 3) return std::nullopt;
  std::vector<SEdge> edges(corners.size());
  for (std::size_t k = 0; k < corners.size(); ++k) {
    SEdge& edge = edges[k];
    edge.fromIndex = corners[k];
    edge.toIndex = corners[(k + 1) % corners.size()];
    edge.from = outline[edge.fromIndex];
    edge.to = outline[edge.toIndex];
    const bool forward = SweepsBefore(edge.from, edge.to);
    edge.left = forward ? edge.from : edge.to;
    edge.right = forward ? edge.to : edge.from;
  }
  return CCrossingSweep(std::move(edges)).Run();
}

std::optional<SOutlineCrossing> FindOutlineCrossing(const std::vector<SPlanPoint>& outline) {
  double extent = 0;
  for (const SPlanPoint& p : outline) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  if (!std::isfinite(extent)) return std::nullopt;
  const double limit = static_cast<double>(kGridLimit);
  const double scale = extent * kGridStepsPerMetre < limit ? kGridStepsPerMetre : limit / extent;
  std::vector<SGridPoint> grid(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    grid[i] = {std::llround(outline[i].x * scale), std::llround(outline[i].y * scale)};
  }
  return FindOutlineCrossing(grid);
}
