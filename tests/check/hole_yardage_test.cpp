/*
 * Tests the measuring of a hole: its length from reference to target, and where the line through
 * the target enters, halves and leaves the green. Each case draws a hole around a reference at the
 * origin, with y pointing north, and states the distances worked out by plain geometry. The last
 * tests cover holes that cannot be measured and the automatic target, which has to be found
 * without changing the hole or using up a marker identity.
 */
#include "check/hole_yardage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "hole_shapes.h"

namespace {

// Along the line from the reference (the origin) through (east, north), the distance at which
// it reaches the given northing.
double AlongTo(double east, double north, double atNorth) {
  // By similar triangles, each metre north costs hypot(east, north) / north metres along the line.
  // For a target at (6, 350), reaching northing 338 takes 338 * 350.051 / 350, about 338.05. The
  // northing of the target must not be 0.
  return atNorth * std::hypot(east, north) / north;
}

TEST(HoleYardage, MeasuresAlongTheLineThroughTheTarget) {
  struct Case {
    const char* name;
    std::function<void(CHole&)> build;
    double length;
    // Empty when the line crosses no green, which is different from 0: a reference standing on the
    // green has a front of 0.
    std::optional<double> front, centre, back;
    // Index of the green chosen for measuring, or -1 when no green has an outline. It stays set
    // even if the line then misses that green.
    int greenSet = 0;
    bool automatic = false;
  };
  // How far a lobe reaches north or south of the figure's middle, about 19.62 m, which puts the
  // front at 330.38 and the back at 369.62.
  const double lobe = 20 * std::sin(0.4375 * 3.141592653589793);
  // The centre is halfway between front and back along the line, not the middle of the shape: from
  // a reference inside the green, 0 and 5 give 2.5.
  const Case cases[] = {
      {"a square green straight ahead",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, StandardGreen());
         PlaceTarget(h, {0, 350});
       },
       350, 338, 350, 362},
      {"a round green seen at an angle",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, Circle(120, 300, 15));
         PlaceTarget(h, {120, 300});
       },
       std::hypot(120, 300), std::hypot(120, 300) - 15, std::hypot(120, 300),
       std::hypot(120, 300) + 15},
      {"a target off the green's middle: the line goes through the target",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, StandardGreen());
         PlaceTarget(h, {6, 350});
       },
       std::hypot(6, 350), AlongTo(6, 350, 338), AlongTo(6, 350, 350), AlongTo(6, 350, 362)},
      {"of separate greens, the one nearest the target",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, Square(-40, 350, 10));
         Area(h, MarkerType::Grn, Square(40, 350, 10));
         PlaceTarget(h, {40, 350});
       },
       std::hypot(40, 350), AlongTo(40, 350, 340), AlongTo(40, 350, 350), AlongTo(40, 350, 360), 1},
      {"no target marker yet: where the automatic target goes",
       [](CHole& h) {
         // With corners 12 m either side of (0, 350) and the first at (-12, 338), the other three
         // average to (4, 354).
         AddReference(h);
         Area(h, MarkerType::Grn, StandardGreen());
       },
       // The mean of the corners after the first, measured from the first.
       std::hypot(4, 354), AlongTo(4, 354, 338), AlongTo(4, 354, 350), AlongTo(4, 354, 362), 0,
       true},
      {"green points only: a length, no green to cross",
       [](CHole& h) {
         AddReference(h);
         Draw(h, MarkerType::Grn, DisplayMode::Individual, false, {{0, 340}, {0, 360}});
         // Leaving out the first point leaves just (0, 360), hence a length of 360 and not 350.
         h.PlaceAutomaticTarget();
       },
       360, std::nullopt, std::nullopt, std::nullopt, -1},
      {"a target beside the green: the line misses it",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, StandardGreen());
         PlaceTarget(h, {60, 350});
       },
       std::hypot(60, 350), std::nullopt, std::nullopt, std::nullopt},
      {"a C-shaped green crossed twice: from the first entry to the last exit",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn,
              {{-10, 330},
               {10, 330},
               {10, 335},
               {-5, 335},
               {-5, 365},
               {10, 365},
               {10, 370},
               {-10, 370}});
         // The line north meets the outline at 330, 335, 365 and 370, and the target lies in the
         // gap between the arms. Taking the outermost two gives 330 and 370.
         PlaceTarget(h, {0, 350});
       },
       350, 330, 350, 370},
      {"a figure-of-eight green, over both lobes",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, FigureOfEight(0, 350));
         PlaceTarget(h, {0, 362});
       },
       362, 350 - lobe, 350, 350 + lobe},
      {"a reference on the green is already on it",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, Square(0, 0, 5));
         PlaceTarget(h, {0, 3});
       },
       3, 0, 2.5, 5},
      {"a target on the reference: no line to follow",
       [](CHole& h) {
         AddReference(h);
         Area(h, MarkerType::Grn, Square(0, 0, 5));
         // With both at one place the length is 0 and the line has no direction, so no distances
         // to the green can be given.
         PlaceTarget(h, {0, 0});
       },
       0, std::nullopt, std::nullopt, std::nullopt},
  };
  // Through the model's own projection from a real latitude, the plane is good to millimetres.
  const double tolerance = 0.01;
  for (const Case& c : cases) {
    CHole hole;
    c.build(hole);
    const auto yardage = MeasureHoleYardage(hole, 7);
    ASSERT_TRUE(yardage) << c.name;
    EXPECT_EQ(yardage->hole, 7);
    EXPECT_NEAR(yardage->length, c.length, tolerance) << c.name;
    // The three distances go through the same comparison. Presence has to match first, since both
    // optionals are dereferenced only after that.
    for (const auto& [got, want, what] : {std::tuple{yardage->greenFront, c.front, "front"},
                                          std::tuple{yardage->greenCentre, c.centre, "centre"},
                                          std::tuple{yardage->greenBack, c.back, "back"}}) {
      ASSERT_EQ(got.has_value(), want.has_value()) << c.name << ", " << what;
      if (got) {
        EXPECT_NEAR(*got, *want, tolerance) << c.name << ", " << what;
      }
    }
    EXPECT_EQ(yardage->greenSet, c.greenSet) << c.name;
    EXPECT_EQ(yardage->automaticTarget, c.automatic) << c.name;
  }
}

// Nothing is returned unless there is a reference and a target, placed or worked out; a reference
// alone has no green to derive one from.
TEST(HoleYardage, NeedsAReferenceAndATarget) {
  const struct {
    const char* name;
    std::function<void(CHole&)> build;
  } cases[] = {
      {"an empty hole", [](CHole&) {}},
      {"a reference alone", [](CHole& h) { AddReference(h); }},
      {"a green and a target but no reference",
       [](CHole& h) {
         Area(h, MarkerType::Grn, StandardGreen());
         PlaceTarget(h, {0, 350});
       }},
  };
  for (const auto& c : cases) {
    CHole hole;
    c.build(hole);
    EXPECT_FALSE(MeasureHoleYardage(hole, 1)) << c.name;
  }
}

TEST(HoleYardage, TheAutomaticTargetIsFoundWithoutTakingAnIdentity) {
  CHole hole;
  AddReference(hole);
  Area(hole, MarkerType::Grn, StandardGreen());
  // An unnumbered marker serves as the place to write the result, so that making it takes no
  // identity.
  CMarker target = CMarker::Unnumbered();
  bool automatic = false;
  // Read after the hole is drawn, so the markers of the drawing are not counted in the difference.
  const std::int32_t before = CMarker::NewIdentity();
  ASSERT_TRUE(FindHoleTarget(hole, target, automatic));
  EXPECT_EQ(CMarker::NewIdentity(), before + 1);
  EXPECT_TRUE(automatic);
  // Where the editor puts it.
  hole.PlaceAutomaticTarget();
  // The measured target and the one the model places must agree, or the yardage would change once
  // the target is actually placed.
  EXPECT_DOUBLE_EQ(target.latitude, hole.GetTargetMarker().latitude);
  EXPECT_DOUBLE_EQ(target.longitude, hole.GetTargetMarker().longitude);
}

}  // namespace
