/*
 * Pins the conversions and label texts the view shows for lengths, angles, positions and scales.
 * Lengths pass through a CUnits object, built with true for imperial, whose To and From calls undo
 * one another. The expected values fix the exact conversion factors, so even a more precise factor
 * would fail here.
 */
#include "view/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Units, MetricLeavesEveryLengthAlone) {
  const CUnits units(false);
  EXPECT_TRUE(units.metric);
  for (const double x : {0.0, -3.5, 12.25, 1e7}) {
    EXPECT_EQ(units.ToHeightUnit(x), x);
    EXPECT_EQ(units.FromHeightUnit(x), x);
    EXPECT_EQ(units.ToDistanceUnit(x), x);
    EXPECT_EQ(units.FromDistanceUnit(x), x);
  }
  EXPECT_STREQ(units.HeightUnitName(), "m");
  EXPECT_STREQ(units.DistanceUnitName(), "m");
}

TEST(Units, ImperialUsesFeetForHeightsAndYardsForDistances) {
  const CUnits units(true);
  EXPECT_FALSE(units.metric);
  // Ten metres give 32.809 ft, a factor of 3.2809. The yard factor below, 1.0936333, is a third of
  // it, so three feet stay exactly one yard.
  EXPECT_DOUBLE_EQ(units.ToHeightUnit(10), 32.809);
  EXPECT_DOUBLE_EQ(units.FromHeightUnit(10), 3.0479441616629583);
  EXPECT_DOUBLE_EQ(units.ToDistanceUnit(100), 100 * 1.0936333333333332);
  EXPECT_DOUBLE_EQ(units.FromDistanceUnit(10), 9.143832484988877);
  EXPECT_STREQ(units.HeightUnitName(), "ft");
  EXPECT_STREQ(units.DistanceUnitName(), "yd");
}

TEST(Units, ImperialRoundTripsWithinTheLastBit) {
  const CUnits units(true);
  for (const double x : {0.1, 1.0, 7.3, 123.456, 98765.4321}) {
    // Both conversions round, so EXPECT_DOUBLE_EQ is used, which tolerates four units in the last
    // place.
    EXPECT_DOUBLE_EQ(units.FromHeightUnit(units.ToHeightUnit(x)), x);
    EXPECT_DOUBLE_EQ(units.FromDistanceUnit(units.ToDistanceUnit(x)), x);
  }
}

TEST(Units, AngleFactorsTakePiAsTenDigits) {
  const double pi = 3.141592653589793;
  // The constants below match pi taken as 3.141592654, slightly above the real value, so a half
  // turn lands about 2.4e-8 short of 180.
  EXPECT_LT(RadiansToDegrees(pi), 180.0);
  EXPECT_NEAR(RadiansToDegrees(pi), 180.0, 1e-7);
  EXPECT_EQ(RadiansToDegrees(1), 57.29577950560105);
  EXPECT_EQ(DegreesToRadians(1), 0.017453292522222223);
  EXPECT_DOUBLE_EQ(DegreesToRadians(RadiansToDegrees(0.75)), 0.75);
  EXPECT_STREQ(kAngleUnitName, "deg");
}

TEST(Units, PositionTextShowsBothAnglesInDms) {
  const CMarker position(DegreesToRadians(51.5), DegreesToRadians(-0.25), 0);
  EXPECT_EQ(PositionText(position),
            "Lat: " + position.GetLatitudeText() + ", Long: " + position.GetLongitudeText());
  EXPECT_EQ(PositionText(position).substr(0, 8), "Lat: 51 ");
  EXPECT_NE(PositionText(position).find("\" W"), std::string::npos);
}

TEST(Units, ScaleLabelShowsDecimalsOnlyBelowOneUnit) {
  struct Case {
    double value;
    const char* unit;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "m", "0.5 m"},     {0.2, "yd", "0.2 yd"},   {1.0, "m", "1 m"},
      {50.0, "m", "50 m"},     {100.0, "yd", "100 yd"}, {0.999, "ft", "1.0 ft"},
      {2000.4, "m", "2000 m"}, {0.05, "cm", "0.05 cm"}, {0.002, "in", "0.002 in"},
      {0.1, "cm", "0.1 cm"},
  };
  // The unrounded value picks the decimals: 0.999 is below one and prints as 1.0, while 0.05 and
  // 0.002 get as many decimals as their first digit needs.
  for (const Case& c : cases) EXPECT_EQ(ScaleLabel(c.value, c.unit), c.text) << c.value;
}

TEST(Units, FormatTextHandlesLongResults) {
  const std::string longText(500, 'x');
  // The result has 502 characters and must come back whole, not cut to a buffer size.
  EXPECT_EQ(FormatText("%s-%d", longText.c_str(), 7), longText + "-7");
  EXPECT_EQ(FormatText("N=%1.0f%s", 636.6, "m"), "N=637m");
}

}  // namespace
