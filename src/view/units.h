#pragma once

#include <string>

#include "model/marker.h"

inline constexpr double kMetresToFeet = 3.2809;
inline constexpr double kFeetToMetres = 0.3047944161662958;
inline constexpr double kMetresToYards = 1.0936333333333332;
inline constexpr double kYardsToMetres = 0.9143832484988876;

// Angles in degrees are always shown with this unit name.
inline constexpr const char* kAngleUnitName = "deg";

inline double RadiansToDegrees(double x) {
  return x * kRadiansToDegreesText;
}
inline double DegreesToRadians(double x) {
  return x * kDegreesToRadiansText;
}

// The user's choice of display units: heights in metres or feet, distances in metres or
// yards. Built from the imperial-units preference wherever a text is made.
class CUnits {
 public:
  explicit CUnits(bool imperial) : metric(!imperial) {}

  bool metric;

  double ToHeightUnit(double metres) const { return metric ? metres : metres * kMetresToFeet; }
  double FromHeightUnit(double x) const { return metric ? x : x * kFeetToMetres; }
  const char* HeightUnitName() const { return metric ? "m" : "ft"; }
  double ToDistanceUnit(double metres) const { return metric ? metres : metres * kMetresToYards; }
  double FromDistanceUnit(double x) const { return metric ? x : x * kYardsToMetres; }
  const char* DistanceUnitName() const { return metric ? "m" : "yd"; }
};

// printf-style formatting into a string, for the number patterns of the read-outs.
[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* pattern, ...);

// "Lat: ..., Long: ..." with the position in degrees, minutes and seconds.
std::string PositionText(const CMarker& position);

// A scale-bar label: whole units from one unit up; below it one decimal, or as many as the
// first digit needs.
std::string ScaleLabel(double value, const char* unitName);
