/*
 * Checks how holes are fitted into a pixel rectangle and how metres, heights and mouse positions
 * are converted through that fit. A test builds a CHole with the builder helpers, calls FitHole or
 * Fit, and reads the area, the scale and the pixels back. Without a successful fit, ToPixel and
 * HitTest answer with zeros and the symbol size is 1. ToPixel reads the markers as they are now,
 * while HitTest keeps to the places found by the fit until the hole reports a change. The expected
 * areas follow from a 10 m margin around the markers and a smallest side of 25 m.
 */
#include "view/hole_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "hole_builder.h"
#include "model/hole.h"

namespace {

constexpr double kTolerance = 1e-6;

TEST(HoleTransform, FreshTransformIsInvalidWithUnitScales) {
  CHoleTransform t;
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(t.SymbolSize(), 1);
  EXPECT_EQ(t.PixelsPerMetre(), 1);
  EXPECT_EQ(t.HitTest(0, 0), 0);
  EXPECT_EQ(t.PixelsForHeight(100), 0);
  EXPECT_EQ(t.HeightForPixels(100), 0);
}

// The margin alone gives 20 x 20 m, which is then brought up to 25 m: X grows evenly to
// -12.5..12.5, Y only at the top to -10..15. At 250 / 25 = 10 pixels per metre the reference lands
// at x = 12.5 * 10 = 125 and, as pixels count down from the top edge, at y = 15 * 10 = 150.
TEST(HoleTransform, LoneReferenceFitsTwentyFiveMetresAroundIt) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 250, 250});
  ASSERT_TRUE(t.IsValid());
  EXPECT_DOUBLE_EQ(t.MinX(), -12.5);
  EXPECT_DOUBLE_EQ(t.MaxX(), 12.5);
  EXPECT_DOUBLE_EQ(t.MinY(), -10);
  EXPECT_DOUBLE_EQ(t.MaxY(), 15);
  EXPECT_DOUBLE_EQ(t.PixelsPerMetre(), 10);
  EXPECT_EQ(t.SymbolSize(), 5);
  EXPECT_EQ(t.ToPixel(ref), (SPoint{125, 150}));
  EXPECT_EQ(t.BaseAltitude(), kTestAltitude);
  EXPECT_EQ(t.Rotation(), 0);
}

TEST(HoleTransform, RectangleOffsetMovesThePixels) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  CHoleTransform t;
  // The window is again 250 x 250, so the scale stays at 10 and the pixel only shifts by the left
  // and top edges: 125 + 100 and 150 + 40.
  t.FitHole(hole, {100, 40, 350, 290});
  EXPECT_EQ(t.ToPixel(ref), (SPoint{225, 190}));
}

// East and north place a second marker in metres from the reference; the four limits are the
// expected area, also in metres from the reference.
struct AspectCase {
  const char* name;
  double east, north;
  SRect window;
  double minX, maxX, minY, maxY;
};

class HoleTransformAspect : public ::testing::TestWithParam<AspectCase> {};

// Only the direction with room to spare grows, equally at both ends, so the middle of the area
// stays put. For the tall hole, Y needs 220 m in 100 pixels, or 2.2 m per pixel, and X must then
// cover 400 * 2.2 = 880 m.
TEST_P(HoleTransformAspect, WidensOrHeightensOnBothSides) {
  const AspectCase& c = GetParam();
  CHole hole;
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Fway), ref, c.east, c.north);
  CHoleTransform t;
  t.FitHole(hole, c.window);
  EXPECT_NEAR(t.MinX(), c.minX, kTolerance);
  EXPECT_NEAR(t.MaxX(), c.maxX, kTolerance);
  EXPECT_NEAR(t.MinY(), c.minY, kTolerance);
  EXPECT_NEAR(t.MaxY(), c.maxY, kTolerance);
  // The fitted area fills the window exactly in both directions.
  EXPECT_NEAR((t.MaxX() - t.MinX()) / c.window.Width(), (t.MaxY() - t.MinY()) / c.window.Height(),
              kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Fit, HoleTransformAspect,
    ::testing::Values(
        // 25 x 220 m into 400 x 100 pixels: X grows by 427.5 m on each side.
        AspectCase{"TallHoleWideWindow", 0, 200, {0, 0, 400, 100}, -440, 440, -10, 210},
        // 220 x 20 m, first raised to 25 m at the top, into 100 x 400 pixels.
        AspectCase{"WideHoleTallWindow", 200, 0, {0, 0, 100, 400}, -10, 210, -437.5, 442.5},
        // Already the window's shape: nothing to add either way.
        AspectCase{"SameShapeAsWindow", 5, 5, {0, 0, 50, 50}, -10, 15, -10, 15}),
    [](const auto& info) { return info.param.name; });

TEST(HoleTransform, SingleHoleIsTurnedSoTheTargetIsStraightUp) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  const CMarker& target = AddAt(AddSet(hole, MarkerType::Tgt), ref, 100, 0);
  CHoleTransform t;
  // The target lies due east, so a quarter turn brings it above the reference. The turned area is
  // 25 x 120 m, giving the smaller of 300 / 25 and 600 / 120, 5 pixels per metre, and about 500
  // pixels between the two markers. The bound of 100 below is deliberately loose.
  t.FitHole(hole, {0, 0, 300, 600});
  EXPECT_NEAR(t.Rotation(), kHalfPi, 1e-9);
  const SPoint r = t.ToPixel(ref);
  const SPoint g = t.ToPixel(target);
  EXPECT_LE(std::abs(g.x - r.x), 1);
  EXPECT_LT(g.y, r.y - 100);

  // Among several holes nothing is turned: the target stays to the east.
  CHole other;
  AddReference(other);
  // The same transform is used again, so this also shows that the rotation of the earlier fit does
  // not linger.
  t.Fit({&hole, &other}, {0, 0, 600, 300});
  EXPECT_EQ(t.Rotation(), 0);
  EXPECT_GT(t.ToPixel(target).x, t.ToPixel(ref).x + 100);
  EXPECT_LE(std::abs(t.ToPixel(target).y - t.ToPixel(ref).y), 1);
}

TEST(HoleTransform, OriginIsTheFirstHolesReference) {
  CHole first;
  const CMarker& ref = AddReference(first);
  CHole second;
  const CMarker& far = AddAt(AddSet(second, MarkerType::Ref), ref, 300, 0, 12);
  CHoleTransform t;
  // The order of the list decides, not the order of building: the reference of second is at 0 and
  // the other one at -300. With the margin, X runs from -310 to 10.
  t.Fit({&second, &first}, {0, 0, 400, 400});
  EXPECT_EQ(t.OriginHole(), &second);
  EXPECT_EQ(t.BaseAltitude(), far.altitude);
  EXPECT_NEAR(t.MinX(), -310, kTolerance);
  EXPECT_NEAR(t.MaxX(), 10, kTolerance);
  // Only the origin hole answers hit tests.
  const SPoint p = t.ToPixel(ref);
  // At 400 / 320 = 1.25 pixels per metre this reference is drawn about 375 pixels left of the
  // origin, far out of reach of any marker of the origin hole.
  EXPECT_EQ(t.HitTest(p.x, p.y), 0);
  const SPoint q = t.ToPixel(far);
  EXPECT_EQ(t.HitTest(q.x, q.y), far.markerId);
}

TEST(HoleTransform, CannotFitWithoutReferenceOrArea) {
  CHole bare;
  // Belongs to no hole. It only gives AddAt a point to measure from, so that bare has a marker but
  // still no reference.
  CMarker loose(kTestLatitude, kTestLongitude, 0);
  AddAt(AddSet(bare, MarkerType::Grn), loose, 10, 10);
  CHoleTransform t;
  t.FitHole(bare, {0, 0, 100, 100});
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(t.ToPixel(bare.GetSet(MarkerType::Grn, 0)->markers[0]), (SPoint{0, 0}));
  EXPECT_EQ(t.HitTest(0, 0), 0);
  EXPECT_EQ(t.SymbolSize(), 1);

  CHole hole;
  const CMarker& ref = AddReference(hole);
  // The hole has its reference here, so the rectangle alone makes the fit fail: no size at all, no
  // height, no width, and a right edge that lies left of the left edge (10 - 50 = -40).
  for (const SRect& collapsed :
       {SRect{0, 0, 0, 0}, SRect{0, 0, 100, 0}, SRect{0, 0, 0, 160}, SRect{50, 50, 10, 100}}) {
    t.FitHole(hole, collapsed);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.ToPixel(ref), (SPoint{0, 0}));
  }
  // An empty list has no first hole that could supply the origin.
  t.Fit({}, {0, 0, 100, 100});
  EXPECT_FALSE(t.IsValid());
}

TEST(HoleTransform, ResetForgetsTheFit) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 250, 250});
  // The origin hole is dropped along with the scale, so ToPixel has no reference left to measure
  // from and answers as it does before the first fit.
  t.Reset();
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(t.OriginHole(), nullptr);
  EXPECT_EQ(t.ToPixel(ref), (SPoint{0, 0}));
  EXPECT_EQ(t.BaseAltitude(), 0);
}

struct SymbolCase {
  double east;
  std::int32_t windowWidth;
  double pixelsPerMetre;
  std::int32_t symbolSize;
};

// The size is half the scale rounded to the nearest whole number, halves upwards. The cases sit on
// both sides of a step: 2.99 / 2 = 1.495 gives 1 and 3 / 2 = 1.5 gives 2; 8.96 / 2 = 4.48 gives 4
// and 9 / 2 = 4.5 gives 5.
TEST(HoleTransform, SymbolSizeGrowsWithTheScale) {
  // A lone reference is 25 m wide; a fairway marker 80 m east makes it 100 m.
  const SymbolCase cases[] = {
      {0, 25, 1, 1},     {80, 299, 2.99, 1}, {0, 75, 3, 2},
      {0, 224, 8.96, 4}, {0, 225, 9, 5},     {0, 1000, 40, 20},
  };
  for (const SymbolCase& c : cases) {
    CHole hole;
    const CMarker& ref = AddReference(hole);
    if (c.east > 0) AddAt(AddSet(hole, MarkerType::Fway), ref, c.east, 0);
    CHoleTransform t;
    t.FitHole(hole, {0, 0, c.windowWidth, c.windowWidth});
    EXPECT_NEAR(t.PixelsPerMetre(), c.pixelsPerMetre, 1e-9) << c.windowWidth;
    EXPECT_EQ(t.SymbolSize(), c.symbolSize) << c.windowWidth;
  }
}

class HitTestFixture : public ::testing::Test {
 protected:
  // X spans -15.05 to 15.85, or 30.9 m, and decides the scale: 250 / 30.9 is about 8.09 pixels per
  // metre. The 0.8 m between a and b is then about 6.5 pixels, so their five-pixel reaches overlap
  // and the nearer one has to win.
  void SetUp() override {
    ref = hole.FindMarker(AddReference(hole).markerId);
    // About 8 pixels per metre: a and b are more than 6 pixels apart.
    // Offsets of half a pixel keep the pixels clear of rounding edges.
    a = hole.FindMarker(AddAt(AddSet(hole, MarkerType::Fway), *ref, 5.05, 5.05).markerId);
    b = hole.FindMarker(AddAt(AddSet(hole, MarkerType::Fway), *ref, 5.85, 5.05).markerId);
    // Both twins share one place, and the tree is added before the fairway marker, so the order of
    // adding and the order of walking disagree.
    twinLater = hole.FindMarker(AddAt(AddSet(hole, MarkerType::Tree), *ref, -5.05, 5.05).markerId);
    twinFirst = hole.FindMarker(AddAt(AddSet(hole, MarkerType::Fway), *ref, -5.05, 5.05).markerId);
    t.FitHole(hole, {0, 0, 250, 250});
  }
  CHole hole;
  // Each marker is alone in its set, so adding the later ones does not move it and these pointers
  // stay good for the whole test.
  CMarker* ref = nullptr;
  CMarker* a = nullptr;
  CMarker* b = nullptr;
  CMarker* twinLater = nullptr;
  CMarker* twinFirst = nullptr;
  CHoleTransform t;
};

TEST_F(HitTestFixture, FindsTheNearestMarkerCloserThanFivePixels) {
  const SPoint pa = t.ToPixel(*a);
  const SPoint pb = t.ToPixel(*b);
  ASSERT_EQ(pb.y, pa.y);
  ASSERT_GE(pb.x - pa.x, 6);
  EXPECT_EQ(t.HitTest(pa.x, pa.y), a->markerId);
  // Two pixels from a and at least four from b, so both can be in reach and the nearer is taken.
  EXPECT_EQ(t.HitTest(pa.x + 2, pa.y), a->markerId);
  EXPECT_EQ(t.HitTest(pb.x - 2, pb.y), b->markerId);
  // The distance is measured along the diagonal: the root of 9 + 9 is about 4.2 and a hit, while 3
  // and 4 below make exactly 5. The misses are tried on the side away from b, which could
  // otherwise answer.
  EXPECT_EQ(t.HitTest(pa.x - 3, pa.y + 3), a->markerId);
  // Exactly five pixels away is a miss.
  EXPECT_EQ(t.HitTest(pa.x - 3, pa.y - 4), 0);
  EXPECT_EQ(t.HitTest(pa.x - 5, pa.y), 0);
}

TEST_F(HitTestFixture, EqualDistancesGoToTheFirstInWalkingOrder) {
  const SPoint p = t.ToPixel(*twinFirst);
  ASSERT_EQ(t.ToPixel(*twinLater), p);
  // Fairway (type 2) is walked before tree (type 3), whatever the order of adding.
  EXPECT_EQ(t.HitTest(p.x + 1, p.y), twinFirst->markerId);
  const SPoint r = t.ToPixel(*ref);
  EXPECT_EQ(t.HitTest(r.x, r.y + 1), ref->markerId);
}

TEST_F(HitTestFixture, ToPositionIsTheInverseOfToPixel) {
  const SPoint pa = t.ToPixel(*a);
  // Starts far from the hole, so a latitude or longitude left unwritten would show at once. The
  // altitude must survive, because a pixel says nothing about height.
  CMarker position(0.2, 0.3, 77);
  t.ToPosition(pa.x, pa.y, position);
  EXPECT_EQ(position.altitude, 77);
  // Within the pixel's diagonal of the marker.
  const double pixel = 1.5 / t.PixelsPerMetre();
  EXPECT_LT(position.ProjectFrom(*a).distance, pixel);

  const SPoint r = t.ToPixel(*ref);
  CMarker atRef(0.2, 0.3, 77);
  t.ToPosition(r.x, r.y, atRef);
  EXPECT_LT(atRef.ProjectFrom(*ref).distance, pixel);
}

TEST(HoleTransform, PixelsFollowAReferenceMovedSinceTheFit) {
  CHole hole;
  // Each alone in its set, and no set edited after: the references stay good.
  CMarker& ref = *hole.FindMarker(AddReference(hole).markerId);
  CMarker& tee = *hole.FindMarker(AddAt(AddSet(hole, MarkerType::Tee), ref, 10, 0).markerId);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 250, 250});
  const SPoint origin = t.ToPixel(ref);
  // X spans -10 to 20, so the scale is 250 / 30 = 8.33. The reference is at 83.3 and the tee at
  // 166.7 pixels, truncated to 83 and 166.
  EXPECT_EQ(t.ToPixel(tee), (SPoint{origin.x + 83, origin.y}));
  // The reference moves 10 m east between paints: the tee is now where the reference was.
  ref.longitude = tee.longitude;
  // ToPixel measures from where the reference is now, while the area and the scale remain those of
  // the fit. That is why the tee takes over exactly the old pixel of the reference.
  EXPECT_EQ(t.ToPixel(tee), origin);
  ref.altitude += 4;
  EXPECT_EQ(t.ToPixel(tee), origin);
}

TEST(HoleTransform, ToPositionWithoutFitGivesTheDefaultPosition) {
  CHoleTransform t;
  CMarker position(0.2, 0.3, 77);
  // The old contents are overwritten, altitude included, unlike after a fit, where the altitude is
  // kept.
  t.ToPosition(10, 10, position);
  EXPECT_EQ(position.latitude, 0);
  EXPECT_EQ(position.longitude, 0);
  EXPECT_EQ(position.altitude, 0);
}

TEST(HoleTransform, ToPositionFollowsTheRotation) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  const CMarker& target = AddAt(AddSet(hole, MarkerType::Tgt), ref, 60, 80);
  CHoleTransform t;
  // The target is 100 m away and is turned to straight above the reference. If the turn were not
  // undone on the way back, the result would be 100 m due north, about 63 m from the target. The
  // limit of two pixels is only about 0.6 m here.
  t.FitHole(hole, {0, 0, 400, 400});
  const SPoint p = t.ToPixel(target);
  CMarker position;
  t.ToPosition(p.x, p.y, position);
  EXPECT_LT(position.ProjectFrom(target).distance, 2 / t.PixelsPerMetre());
}

TEST(HoleTransform, HeightScaleSpansThirtySymbols) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  CMarkerSet& set = AddSet(hole, MarkerType::Sand);
  AddAt(set, ref, 3, 3, 6);
  AddAt(set, ref, -3, 3, -4);
  CHoleTransform t;
  // X spans -13 to 13, so the scale is 250 / 26 = 9.6 and the symbol size 5. Thirty symbols of 5
  // pixels make the 150 pixels used below, or 15 pixels per metre: -4 m gives -60, and 0.01 m
  // gives 0.15, truncated to 0.
  t.FitHole(hole, {0, 0, 250, 250});
  ASSERT_EQ(t.SymbolSize(), 5);
  EXPECT_NEAR(t.MaxHeight(), 6, kTolerance);
  EXPECT_NEAR(t.MinHeight(), -4, kTolerance);
  EXPECT_NEAR(t.HeightRange(false), 10, kTolerance);
  // 150 pixels for the whole 10 m range.
  EXPECT_EQ(t.PixelsForHeight(10), 150);
  EXPECT_EQ(t.PixelsForHeight(-4), -60);
  EXPECT_EQ(t.PixelsForHeight(0.01), 0);
  EXPECT_NEAR(t.HeightForPixels(150), 10, kTolerance);
  EXPECT_NEAR(t.HeightForPixels(-30), -2, kTolerance);
}

TEST(HoleTransform, LevelHoleUsesTenMetresForTheScaleOnly) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Sand), ref, 3, 3);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 250, 250});
  // The true range stays 0; only the form asked for with true puts 10 m in its place, which spares
  // the scale a division by zero. With 150 pixels for 10 m, 75 pixels are 5 m.
  EXPECT_EQ(t.HeightRange(false), 0);
  EXPECT_EQ(t.HeightRange(true), 10);
  EXPECT_EQ(t.PixelsForHeight(10), 150);
  EXPECT_DOUBLE_EQ(t.HeightForPixels(75), 5);
}

TEST(HoleTransform, HeightsStayRelativeToTheBaseWhenAllMarkersAreHigh) {
  CHole hole;
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Tee), ref, 0, 10, 8);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 100, 100});
  // The reference counts as a height of 0, so the lowest value stays there although the tee is 8 m
  // up.
  EXPECT_EQ(t.MinHeight(), 0);
  EXPECT_NEAR(t.MaxHeight(), 8, kTolerance);
}

TEST(TruncatePixel, TruncatesTowardZeroAndSaturates) {
  EXPECT_EQ(TruncatePixel(2.9), 2);
  EXPECT_EQ(TruncatePixel(-2.9), -2);
  // A plain cast of a value outside the target range, or of NaN, is undefined in C++, so these
  // results have to be chosen before converting.
  EXPECT_EQ(TruncatePixel(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(TruncatePixel(-1e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(TruncatePixel(std::nan("")), 0);
}

}  // namespace

namespace {

TEST(HoleTransform, HitTestsLookAtTheHoleAgainOnceItMayHaveChanged) {
  CHole hole;
  // Each alone in its set, and no set edited after: the references stay good.
  CMarker& ref = *hole.FindMarker(AddReference(hole).markerId);
  CMarker& tee = *hole.FindMarker(AddAt(AddSet(hole, MarkerType::Tee), ref, 10, 0).markerId);
  CHoleTransform t;
  t.FitHole(hole, {0, 0, 250, 250});
  const SPoint was = t.ToPixel(tee);
  // This angle is about 13 m on the ground, roughly 106 pixels at this scale. The old and the new
  // place must be more than five pixels apart, or one press could find the tee at both.
  tee.latitude = ref.latitude + 0.000002;
  const SPoint now = t.ToPixel(tee);
  ASSERT_GT(std::abs(now.y - was.y), 10);
  // Until the hole tells of a change, presses find the markers where the fit found them.
  EXPECT_EQ(t.HitTest(was.x, was.y), tee.markerId);
  // Changing the marker's fields directly tells the hole nothing. This call is what makes the next
  // HitTest drop the recorded places.
  hole.SetModified();
  EXPECT_EQ(t.HitTest(was.x, was.y), 0);
  EXPECT_EQ(t.HitTest(now.x, now.y), tee.markerId);
  // The next fit knows the places again.
  t.FitHole(hole, {0, 0, 250, 250});
  EXPECT_EQ(t.HitTest(t.ToPixel(tee).x, t.ToPixel(tee).y), tee.markerId);
}

}  // namespace
