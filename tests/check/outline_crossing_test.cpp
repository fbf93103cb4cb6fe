/*
 * Tests the search for a place where a closed outline meets itself, on integer grid points and on
 * plan points in floating point. Small cases fix what counts as meeting, and CEveryPair restates
 * those rules as a slow comparison of all pairs of edges. Random outlines then go through both,
 * which must agree on whether there is a meeting. When one is found, the small-grid test also
 * confirms the named pair with CEveryPair, since the two need not find the same pair first.
 */
#include "check/outline_crossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Outline = std::vector<SGridPoint>;

// The plain answer, every pair of edges against each other: what the sweep must agree with.
class CEveryPair {
 public:
  // Keeps the index of the first point in each run of equal points, so no edge has zero length.
  // The points (0,0), (10,0), (10,0), (10,10), (5,-5), (0,0) leave corners 0, 1, 3 and 4.
  explicit CEveryPair(const Outline& outline) : points(outline) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      if (corners.empty() || outline[i] != outline[corners.back()]) corners.push_back(i);
    }
    // A closing copy of the first point is dropped, as At already closes the outline. The size
    // test keeps a single corner from being compared with itself and removed.
    while (corners.size() > 1 && outline[corners.back()] == outline[corners.front()]) {
      corners.pop_back();
    }
  }

  bool AnyMeet() const {
    const std::size_t n = corners.size();
    // Two corners give one edge there and back, which is not counted as a crossing.
    if (n < 3) return false;
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = a + 1; b < n; ++b) {
        if (EdgesMeet(a, b)) return true;
      }
    }
    return false;
  }

  // Whether the edges starting at the given outline points meet where they should not.
  bool EdgesFromMeet(std::size_t fromA, std::size_t fromB) const {
    const auto a = std::find(corners.begin(), corners.end(), fromA) - corners.begin();
    const auto b = std::find(corners.begin(), corners.end(), fromB) - corners.begin();
    return EdgesMeet(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  }

 private:
  // Positive when q lies left of the line from o to p, negative when right, 0 when on it. Integer
  // arithmetic makes the zero exact, and coordinates up to 100000 give products of about 4e10, far
  // inside 64 bits.
  static long long Cross(SGridPoint o, SGridPoint p, SGridPoint q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  }
  // On the line and within the box of the two ends, with the ends included, so touching at an end
  // point counts.
  static bool OnSegment(SGridPoint p, SGridPoint q, SGridPoint r) {
    return Cross(p, q, r) == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
           std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
  }
  // Wraps around, so the edge from the last corner leads back to the first.
  SGridPoint At(std::size_t corner) const { return points[corners[corner % corners.size()]]; }

  bool EdgesMeet(std::size_t a, std::size_t b) const {
    const std::size_t n = corners.size();
    const SGridPoint p = At(a), q = At(a + 1), r = At(b), s = At(b + 1);
    if ((a + 1) % n == b || (b + 1) % n == a) {
      // p-q then q-s (or r-p then p-q): only a fold back along the first edge counts.
      const bool aFirst = (a + 1) % n == b;
      // Neighbouring edges share a corner by design, so that contact is ignored. Going (10,0),
      // (10,10), (10,4), the end lies on the first edge and it is a fold; going (0,0), (5,0),
      // (10,0), neither outer point lies on the other edge and it is a straight run.
      const SGridPoint start = aFirst ? p : r, corner = aFirst ? q : p, end = aFirst ? s : q;
      return (OnSegment(start, corner, end) && end != corner) ||
             (OnSegment(corner, end, start) && start != corner);
    }
    const long long d1 = Cross(p, q, r), d2 = Cross(p, q, s);
    const long long d3 = Cross(r, s, p), d4 = Cross(r, s, q);
    // A true crossing: the ends of each edge lie strictly on opposite sides of the other. For the
    // bow tie's (0,0)-(10,10) and (10,0)-(0,10) the four values are -100, 100, 100 and -100.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
      return true;
    }
    // Catches what the sign test leaves out: a corner resting on another edge, a point visited
    // twice, and overlap along one line.
    return OnSegment(p, q, r) || OnSegment(p, q, s) || OnSegment(r, s, p) || OnSegment(r, s, q);
  }

  // A reference, so the outline must outlive this object and stay unchanged, as corners holds
  // indices into it.
  const Outline& points;
  std::vector<std::size_t> corners;
};

TEST(OutlineCrossing, FindsWhereAnOutlineMeetsItself) {
  struct Case {
    const char* name;
    Outline outline;
    bool crosses;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
      {"square, first point repeated at the end",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       false},
      {"square, a corner given twice in a row",
       {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}},
       false},
      {"straight run through a corner", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
      {"concave L", {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}}, false},
      {"comb of vertical teeth",
       {{0, 0},
        {30, 0},
        {30, 10},
        {25, 10},
        {25, 2},
        {20, 2},
        {20, 10},
        {15, 10},
        {15, 2},
        {10, 2},
        {10, 10},
        {0, 10}},
       false},
      {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true},
      {"bow tie on vertical edges", {{0, 0}, {0, 10}, {10, 0}, {10, 10}}, true},
      {"figure of eight through one point twice",
       {{0, 0}, {10, 10}, {0, 20}, {-10, 10}, {0, 0}, {10, -10}, {0, -20}, {-10, -10}},
       true},
      {"corner on another edge", {{0, 0}, {20, 0}, {20, 20}, {10, 0}, {0, 20}}, true},
      {"edge folding back along its neighbour",
       {{0, 0}, {10, 0}, {10, 10}, {10, 4}, {0, 10}},
       true},
      {"edges overlapping along one line",
       {{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}, {10, 0}, {10, 10}, {0, 10}},
       true},
      {"loop closing through its start",
       {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {-10, 10}, {-10, 0}},
       true},
      {"two corners apart", {{0, 0}, {10, 0}, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    const auto found = FindOutlineCrossing(c.outline);
    EXPECT_EQ(found.has_value(), c.crosses) << c.name;
    if (found) {
      // Several pairs may meet in one outline, so the test accepts whichever pair is named as long
      // as it really meets.
      EXPECT_TRUE(CEveryPair(c.outline).EdgesFromMeet(found->firstFrom, found->secondFrom))
          << c.name << ": edges from " << found->firstFrom << " and " << found->secondFrom;
    }
  }
}

TEST(OutlineCrossing, NamesTheCrossingEdgesByTheirPoints) {
  // The edge from (10, 10) back to (5, -5) cuts the bottom edge; a repeat of the first corner
  // in between makes no edge of its own, and the last edge closes back to the first point.
  const auto found =
      FindOutlineCrossing(Outline{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {5, -5}, {0, 0}});
  ASSERT_TRUE(found);
  // The edge down from (10, 10) cuts the bottom at about (6.67, 0), and no other pair meets, so
  // exact indices can be expected. They refer to the outline as given, with the repeated point
  // still counted.
  EXPECT_EQ(found->firstFrom, 0u);
  EXPECT_EQ(found->firstTo, 1u);
  EXPECT_EQ(found->secondFrom, 3u);
  EXPECT_EQ(found->secondTo, 4u);
}

TEST(OutlineCrossing, AgreesWithEveryPairOnSmallGrids) {
  // Few grid places make many shared corners, collinear edges and touching points.
  std::mt19937 random(17);
  for (int trial = 0; trial < 40000; ++trial) {
    // Gives 3 to 10 points on grids of 2 by 2 up to 5 by 5, and the fixed seed repeats the same
    // outlines on each run.
    const int n = 3 + static_cast<int>(random() % 8);
    const int side = 2 + trial % 4;
    Outline outline;
    for (int i = 0; i < n; ++i) {
      // Values in braces are evaluated from left to right, so x takes the first random number and
      // y the second with any compiler.
      outline.push_back(
          {static_cast<std::int64_t>(random() % side), static_cast<std::int64_t>(random() % side)});
    }
    const CEveryPair plain(outline);
    const auto found = FindOutlineCrossing(outline);
    ASSERT_EQ(found.has_value(), plain.AnyMeet()) << "trial " << trial;
    if (found) {
      ASSERT_TRUE(plain.EdgesFromMeet(found->firstFrom, found->secondFrom)) << "trial " << trial;
    }
  }
}

TEST(OutlineCrossing, AgreesWithEveryPairOnLargeOutlines) {
  // A star around the origin is simple; moving one corner across it makes it cross.
  std::mt19937 random(5);
  for (int trial = 0; trial < 6; ++trial) {
    const int n = 1500;
    Outline outline;
    // The angle only grows while the radius varies between 50000 and 99999, so the outline goes
    // round the origin once without meeting itself.
    for (int i = 0; i < n; ++i) {
      const double angle = 2 * 3.141592653589793 * i / n;
      const double radius = 50000 + static_cast<double>(random() % 50000);
      outline.push_back(
          {std::llround(radius * std::cos(angle)), std::llround(radius * std::sin(angle))});
    }
    ASSERT_FALSE(FindOutlineCrossing(outline)) << "trial " << trial;
    // The two picks may be the same index and leave the star simple. The test still holds, since
    // it compares with the plain answer and does not assume a crossing.
    std::swap(outline[random() % n], outline[random() % n]);
    const CEveryPair plain(outline);
    const auto found = FindOutlineCrossing(outline);
    ASSERT_EQ(found.has_value(), plain.AnyMeet()) << "trial " << trial;
  }
}

TEST(OutlineCrossing, PlanPointsGoOnAGridFineOrCoarseAsTheyNeed) {
  struct Case {
    const char* name;
    std::vector<SPlanPoint> outline;
    bool crosses;
  };
  // Together with the millimetre cases this spans about ten orders of magnitude, so one fixed grid
  // step would either merge the tiny corners or give very large coordinates for the wide ones.
  const double far = 3e7;
  const double inf = std::numeric_limits<double>::infinity();
  // A point at infinity has no place on a grid, so such an outline is reported as having no
  // crossing.
  const Case cases[] = {
      {"bow tie of a millimetre", {{0, 0}, {0.001, 0.001}, {0.001, 0}, {0, 0.001}}, true},
      {"square of a millimetre", {{0, 0}, {0.001, 0}, {0.001, 0.001}, {0, 0.001}}, false},
      {"bow tie across the globe", {{-far, -far}, {far, far}, {far, -far}, {-far, far}}, true},
      {"square across the globe", {{-far, -far}, {far, -far}, {far, far}, {-far, far}}, false},
      {"a point at no finite place", {{0, 0}, {10, 10}, {inf, 0}, {0, 10}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindOutlineCrossing(c.outline).has_value(), c.crosses) << c.name;
  }
}

}  // namespace
