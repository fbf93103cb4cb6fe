#include "interchange/hole_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kLatitude = 47.2;
constexpr double kLongitude = -35.4;

// A point so many metres east and north of the test place.
SOsmPoint Metres(double east, double north) {
  const double perDegree = 111320;
  return {kLatitude + north / perDegree,
          kLongitude + east / (perDegree * std::cos(kLatitude * 3.141592653589793 / 180)), 0};
}

// Two holes side by side, 100 m apart, both 400 m long, and a third far away.
CHoleLocator ThreeHoles() {
  return CHoleLocator({{Metres(0, 0), Metres(0, 400)},
                       {Metres(100, 0), Metres(100, 200), Metres(100, 400)},
                       {Metres(5000, 0), Metres(5000, 400)}});
}

}  // namespace

TEST(HoleLocator, PointsAndLinesGoToTheNearestHoleLine) {
  const CHoleLocator locator = ThreeHoles();
  const SNearestHole tree = locator.Nearest({Metres(30, 200)}, FeatureShape::Point);
  EXPECT_EQ(tree.hole, 0);
  EXPECT_NEAR(tree.metres, 30, 0.5);
  EXPECT_EQ(locator.Nearest({Metres(70, 390)}, FeatureShape::Point).hole, 1);
  // Beyond the green end the distance is to the end of the line.
  const SNearestHole behind = locator.Nearest({Metres(0, 450)}, FeatureShape::Point);
  EXPECT_EQ(behind.hole, 0);
  EXPECT_NEAR(behind.metres, 50, 0.5);
  const SNearestHole row =
      locator.Nearest({Metres(4900, -50), Metres(4900, 500)}, FeatureShape::Line);
  EXPECT_EQ(row.hole, 2);
  EXPECT_NEAR(row.metres, 100, 1);
}

TEST(HoleLocator, AnAreaAHoleLineRunsThroughIsAtNoDistance) {
  const CHoleLocator locator = ThreeHoles();
  // A wide fairway around hole 2 whose left edge lies nearer to hole 1's line than to its own.
  const std::vector<SOsmPoint> around = {Metres(35, -50), Metres(140, -50), Metres(140, 450),
                                         Metres(35, 450)};
  const SNearestHole fairway = locator.Nearest(around, FeatureShape::Area);
  EXPECT_EQ(fairway.hole, 1);
  EXPECT_EQ(fairway.metres, 0);
  // The same ring as an out-of-bounds line is only a line: 35 m from hole 1, 40 m from hole 2.
  const SNearestHole line = locator.Nearest(around, FeatureShape::ClosedLine);
  EXPECT_EQ(line.hole, 0);
  EXPECT_NEAR(line.metres, 35, 0.5);
}

TEST(HoleLocator, AnAreaAcrossSeveralHolesGoesToTheLineNearestItsCentre) {
  const CHoleLocator locator = ThreeHoles();
  // A water hazard across both lines, its middle nearer to the second.
  const SNearestHole water = locator.Nearest(
      {Metres(-20, 100), Metres(150, 100), Metres(150, 130), Metres(-20, 130)}, FeatureShape::Area);
  EXPECT_EQ(water.hole, 1);
  EXPECT_EQ(water.metres, 0);
  const SNearestHole shifted = locator.Nearest(
      {Metres(-60, 100), Metres(110, 100), Metres(110, 130), Metres(-60, 130)}, FeatureShape::Area);
  EXPECT_EQ(shifted.hole, 0);
}

TEST(HoleLocator, ManyCoursesGiveTheHoleThatMeasuringEveryLineGives) {
  // Courses of 18 holes three kilometres apart, their lines bent and of several lengths, and
  // features strewn over them and between them; each answer must be the hole whose line alone
  // measures nearest.
  std::mt19937 random(27);
  std::uniform_real_distribution<double> jitter(-40, 40);
  std::vector<std::vector<SOsmPoint>> lines;
  for (int course = 0; course < 12; ++course) {
    const double east = 3000.0 * (course % 4), north = 3000.0 * (course / 4);
    for (int h = 0; h < 18; ++h) {
      const double x = east + 110.0 * (h % 9), y = north + (h < 9 ? 0 : 900);
      const double length = 250 + 30 * (h % 5);
      lines.push_back({Metres(x, y), Metres(x + jitter(random), y + length / 2),
                       Metres(x + jitter(random), y + length)});
    }
  }
  const CHoleLocator all(lines);
  std::vector<CHoleLocator> alone;
  for (const auto& line : lines) alone.emplace_back(std::vector<std::vector<SOsmPoint>>{line});
  std::uniform_real_distribution<double> across(-500, 10500);
  const struct {
    FeatureShape shape;
    int corners;
  } kinds[] = {{FeatureShape::Point, 1}, {FeatureShape::Line, 4}, {FeatureShape::Area, 6}};
  for (const auto& kind : kinds) {
    for (int f = 0; f < 150; ++f) {
      const double x = across(random), y = across(random);
      std::vector<SOsmPoint> feature;
      for (int c = 0; c < kind.corners; ++c) {
        const double a = 2 * 3.141592653589793 * c / kind.corners;
        feature.push_back(Metres(x + 25 * std::cos(a) + jitter(random) / 4, y + 15 * std::sin(a)));
      }
      // Nearest first; of lines the feature touches, the one nearest its centre.
      SOsmPoint centre{0, 0, 0};
      for (const SOsmPoint& p : feature) {
        centre.latitude += p.latitude / kind.corners;
        centre.longitude += p.longitude / kind.corners;
      }
      int expected = -1;
      std::pair<double, double> nearest;
      for (std::size_t i = 0; i < alone.size(); ++i) {
        const std::pair<double, double> d = {
            alone[i].Nearest(feature, kind.shape).metres,
            alone[i].Nearest({centre}, FeatureShape::Point).metres};
        if (expected < 0 || d < nearest) {
          expected = static_cast<int>(i);
          nearest = d;
        }
      }
      const double metres = nearest.first;
      const SNearestHole found = all.Nearest(feature, kind.shape);
      EXPECT_EQ(found.hole, expected) << "feature " << f << " at " << x << ", " << y;
      EXPECT_DOUBLE_EQ(found.metres, metres);
    }
  }
}

TEST(HoleLocator, NoHolesNoAnswer) {
  const CHoleLocator locator({});
  EXPECT_EQ(locator.Nearest({Metres(0, 0)}, FeatureShape::Point).hole, -1);
}

TEST(HoleLocator, RingContainment) {
  const std::vector<SOsmPoint> ring = {Metres(0, 0), Metres(100, 0), Metres(100, 100),
                                       Metres(0, 100)};
  EXPECT_TRUE(RingContains(ring, Metres(50, 50)));
  EXPECT_FALSE(RingContains(ring, Metres(150, 50)));
  EXPECT_FALSE(RingContains({Metres(0, 0), Metres(1, 1)}, Metres(0, 0)));
}
