/*
 * Checks the geometry of markers: wrapping angles, projecting to local metres and back, reading
 * and formatting angles, and the centre and offset of positions. Angles are in radians, with x
 * pointing east and y north when the rotation is 0. Each test builds its own markers and shares no
 * state with the others. Exact comparison is used where a value must come through unchanged, and a
 * tolerance where trigonometry rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/marker.h"
#include "model/offset_history.h"

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

// At most one full turn is added or taken off: -4 pi becomes -2 pi and not 0. Both pi and -pi
// count as in range and stay as they are.
TEST(Geodesy, WrapAngleTakesOneStepOnly) {
  EXPECT_DOUBLE_EQ(WrapAngle(3 * kPi / 2), -kPi / 2);
  EXPECT_EQ(WrapAngle(kPi), kPi);
  EXPECT_EQ(WrapAngle(-kPi), -kPi);
  EXPECT_DOUBLE_EQ(WrapAngle(-4 * kPi), -2 * kPi);
}

TEST(Geodesy, EarthRadiusBetweenEquatorAndPole) {
  EXPECT_EQ(EarthRadius(0), 6357715 + 20445);
  EXPECT_NEAR(EarthRadius(kHalfPi), 6357715, 1e-9);
}

// Latitude 100 becomes 180 - 100 = 80 and the longitude turns by half a circle, 30 - 180 = -150.
// Doing only one of the two would name another place.
TEST(Geodesy, NormalisePositionReflectsOverThePole) {
  CMarker m(100 * kDeg, 30 * kDeg, 0);
  m.NormalisePosition();
  EXPECT_NEAR(m.latitude, 80 * kDeg, 1e-12);
  EXPECT_NEAR(m.longitude, -150 * kDeg, 1e-12);
  // Normalising is not an edit and must not set the modified flag.
  EXPECT_FALSE(m.IsModified());

  CMarker south(-95 * kDeg, -10 * kDeg, 0);
  south.NormalisePosition();
  EXPECT_NEAR(south.latitude, -85 * kDeg, 1e-12);
  EXPECT_NEAR(south.longitude, 170 * kDeg, 1e-12);

  CMarker east(0, 190 * kDeg, 0);
  east.NormalisePosition();
  EXPECT_NEAR(east.longitude, -170 * kDeg, 1e-12);
  EXPECT_EQ(east.latitude, 0);
}

TEST(Geodesy, ProjectOntoItselfIsZero) {
  const CMarker m(0.9, 0.1, 40);
  const SLocalPoint local = m.ProjectFrom(m, 1.3);
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 0);
  EXPECT_EQ(local.z, 0);
  EXPECT_EQ(local.distance, 0);
}

// 0.001 rad of latitude is 6378.16 m here. The distance equals that northward part although the
// heights differ by 5, so it is measured on the ground only.
TEST(Geodesy, ProjectNorthOfEquatorAndRotate) {
  const CMarker origin(0, 0.5, 10);
  const CMarker m(0.001, 0.5, 15);
  const SLocalPoint local = m.ProjectFrom(origin);
  const double north = 0.001 * (6357715 + 20445);
  EXPECT_NEAR(local.y, north, 1e-9);
  EXPECT_NEAR(local.x, 0, 1e-9);
  EXPECT_EQ(local.z, 5);
  EXPECT_NEAR(local.distance, north, 1e-9);
  const SLocalPoint turned = m.ProjectFrom(origin, kHalfPi);
  // A quarter turn puts the point that was ahead on the negative x side, which fixes the sense of
  // the rotation.
  EXPECT_NEAR(turned.x, -north, 1e-9);
  EXPECT_NEAR(turned.y, 0, 1e-9);
}

TEST(Geodesy, BearingToPutsTargetStraightAhead) {
  const CMarker origin(0.9, 0.02, 0);
  const CMarker target(0.90003, 0.02004, 0);
  const double bearing = origin.BearingTo(target);
  EXPECT_GT(bearing, 0);
  EXPECT_LT(bearing, kHalfPi);
  // Projecting with the bearing as rotation must leave no sideways part, which ties BearingTo and
  // ProjectFrom to the same sense of rotation.
  const SLocalPoint ahead = target.ProjectFrom(origin, bearing);
  EXPECT_NEAR(ahead.x, 0, 1e-6);
  EXPECT_NEAR(ahead.y, ahead.distance, 1e-6);
  EXPECT_EQ(origin.BearingTo(origin), 0);
}

TEST(Geodesy, PlaceFromLocalInvertsProjection) {
  const CMarker origin(0.8989, -0.0021, 35);
  struct Case {
    double x, y, z, rotation;
  };
  for (const Case c : {Case{120, 340, 2, 0}, Case{-55.5, 10, -3, 0.7}, Case{0.2, -900, 0, -2.9}}) {
    CMarker m;
    m.PlaceFromLocal(origin, c.rotation, {c.x, c.y, c.z});
    EXPECT_TRUE(m.IsModified());
    const SLocalPoint back = m.ProjectFrom(origin, c.rotation);
    EXPECT_NEAR(back.x, c.x, 1e-6);
    EXPECT_NEAR(back.y, c.y, 1e-6);
    EXPECT_NEAR(back.z, c.z, 1e-9);
  }
}

// Without a horizontal step the origin is taken over whole, with its altitude and modified flag,
// so the 99 has no effect. Any real step marks the marker as modified.
TEST(Geodesy, PlaceFromLocalAtOriginCopiesOriginAndIgnoresHeight) {
  CMarker origin(0.5, 0.25, 12);
  origin.ClearModified();
  CMarker m;
  m.PlaceFromLocal(origin, 0.3, {0, 0, 99});
  EXPECT_EQ(m.latitude, 0.5);
  EXPECT_EQ(m.longitude, 0.25);
  EXPECT_EQ(m.altitude, 12);
  EXPECT_FALSE(m.IsModified()) << "takes the origin's modified state";
}

TEST(Geodesy, PlaceFromLocalGuardsHugeEastwardSteps) {
  const CMarker origin(1.5, 0.3, 0);  // close to the pole: a short parallel
  CMarker m;
  // At latitude 1.5 the parallel has a radius of about 450 km, so 10,000 km east would be some 22
  // radians, far more than a single wrap can bring back. The longitude becomes 0 and not the
  // origin's 0.3.
  m.PlaceFromLocal(origin, 0, {1e7, 0, 0});
  EXPECT_EQ(m.longitude, 0);
}

TEST(Geodesy, TextSettersUseTheTruncatedDegreeFactor) {
  CMarker m;
  m.SetLatitudeText("51.5");
  // The factor is 0.017453292522222223, which differs from pi / 180 in the tenth significant
  // digit. This comparison would fail with kDeg.
  EXPECT_DOUBLE_EQ(m.latitude, 0.8988445648944444);
  EXPECT_TRUE(m.IsModified());
  m.SetLongitudeText("  -1.25xyz");
  EXPECT_DOUBLE_EQ(m.longitude, -1.25 * 0.017453292522222223);
  m.SetLatitudeText("abc");
  EXPECT_EQ(m.latitude, 0);
  m.SetAltitudeText("+12.5e1");
  EXPECT_EQ(m.altitude, 125);
}

// The longest decimal number at the start counts and the rest is ignored, so "1e" gives 1; text
// without a number gives 0. Hexadecimal, infinite, NaN and overflowing input gives no value at
// all, which callers can tell from 0.
TEST(Geodesy, UserNumbersAreDecimalOrRefused) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12.5", 12.5},
      {"  -3", -3},
      {"+4.", 4},
      {".5", 0.5},
      {"-.25e1", -2.5},
      {"7ft", 7},
      {"1e2x", 100},
      {"1e", 1},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-3", 0},
      {"0x10", std::nullopt},
      {"-0X1p3", std::nullopt},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"1e999", std::nullopt},
      {"-1e999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadUserDecimal(c.text), c.value) << '"' << c.text << '"';
  }
}

// The sign turns into the letter, and negative zero must still read as east.
TEST(Geodesy, FormatDmsTable) {
  struct Case {
    double angle;
    AngleKind kind;
    const char* text;
  };
  const Case cases[] = {
      {0.8989728465944828, AngleKind::Latitude, "51 30' 26.4600\" N"},
      {-0.5, AngleKind::Latitude, "28 38' 52.4031\" S"},
      {-0.5, AngleKind::Longitude, "28 38' 52.4031\" W"},
      {0.0, AngleKind::Latitude, "0 0' 0.0000\" N"},
      {-0.0, AngleKind::Longitude, "0 0' 0.0000\" E"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDms(c.angle, c.kind), c.text) << c.angle;
}

TEST(Geodesy, FormatDmsOfPiStaysBelow180Degrees) {
  const std::string text = FormatDms(kPi, AngleKind::Longitude);
  // Finding the text at position 0 makes this a test of the prefix.
  EXPECT_EQ(text.rfind("179 59' ", 0), 0u) << text;
}

// The first marker is left out of the mean: (0.0002 + 0.0004) / 2 = 0.0003, where the mean of all
// three would be 0.0002. A single marker is its own centre, and an empty list is refused.
TEST(Geodesy, CentreOfMarkersDividesByCountMinusOne) {
  const CMarker a(0, 0.1, 10), b(0.0002, 0.1, 20), c(0.0004, 0.1, 40);
  CMarker centre;
  EXPECT_FALSE(CentreOfMarkers({}, centre));
  ASSERT_TRUE(CentreOfMarkers({&a, &b, &c}, centre));
  EXPECT_NEAR(centre.latitude, 0.0003, 1e-15);
  EXPECT_DOUBLE_EQ(centre.altitude, 30);
  ASSERT_TRUE(CentreOfMarkers({&a, &b}, centre));
  EXPECT_EQ(centre.latitude, b.latitude);
  ASSERT_TRUE(CentreOfMarkers({&c}, centre));
  EXPECT_EQ(centre.latitude, c.latitude);
}

TEST(Geodesy, CentreAcrossTheDateLineWraps) {
  const CMarker a(0, kPi - 0.001, 0), b(0, -kPi + 0.001, 0);
  CMarker centre;
  ASSERT_TRUE(CentreOfMarkers({&a, &b}, centre));
  // With two markers the centre is the second, and it must come out as -pi + 0.001, not as pi +
  // 0.001.
  EXPECT_NEAR(centre.longitude, -kPi + 0.001, 1e-12);
}

TEST(Geodesy, ApplyOffsetShiftsAndNormalises) {
  COffsetHistory offset;
  offset.SetOffsetValues(0.1, 0.2, -3);
  CMarker m(kHalfPi - 0.05, 1, 10);
  m.ApplyOffset(offset);
  EXPECT_TRUE(m.IsModified());
  // pi/2 - 0.05 + 0.1 lies 0.05 beyond the pole and is reflected to 0.05 before it, which also
  // turns the longitude 1.2 by pi.
  EXPECT_NEAR(m.latitude, kHalfPi - 0.05, 1e-12);
  EXPECT_NEAR(m.longitude, 1.2 - kPi, 1e-12);
  EXPECT_EQ(m.altitude, 7);
}

TEST(Geodesy, DifferenceWrapsLongitude) {
  const CMarker a(0.1, 3.1, 5), b(0.2, -3.1, 2);
  double dLat = 0, dLon = 0, dAlt = 0;
  a.Difference(b, dLat, dLon, dAlt);
  EXPECT_DOUBLE_EQ(dLat, 0.1);
  // The plain difference is -6.2; adding a full turn gives about 0.083, the short way across the
  // date line.
  EXPECT_NEAR(dLon, 2 * kPi - 6.2, 1e-12);
  EXPECT_EQ(dAlt, -3);
}

}  // namespace
