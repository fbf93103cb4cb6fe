#pragma once

#include <cmath>
#include <vector>

#include "hole_builder.h"
#include "model/hole.h"

// Test holes drawn in metres east and north of the reference's place (the hole builder's test
// position), with the shapes the checks care about.
struct SPt {
  double east = 0;
  double north = 0;
};
using Shape = std::vector<SPt>;

inline const CMarker& TestOrigin() {
  static const CMarker origin(kTestLatitude, kTestLongitude, kTestAltitude);
  return origin;
}

// A set of the type drawn as given, its markers in shape order (display mode set as a file
// may hold it, without the editor's rules).
inline CMarkerSet& Draw(CHole& hole, MarkerType type, DisplayMode mode, bool closed,
                        const Shape& shape) {
  CMarkerSet& set = AddSet(hole, type, mode, closed);
  for (const SPt& p : shape) AddAt(set, TestOrigin(), p.east, p.north);
  return set;
}

inline CMarkerSet& Area(CHole& hole, MarkerType type, const Shape& shape) {
  return Draw(hole, type, DisplayMode::FloodFilled, false, shape);
}

// A target placed by hand.
inline std::int32_t PlaceTarget(CHole& hole, SPt at) {
  hole.targetSet = true;
  return Draw(hole, MarkerType::Tgt, DisplayMode::Individual, false, {at}).markers.front().markerId;
}

// Corners counterclockwise around the centre.
inline Shape Square(double east, double north, double half) {
  return {{east - half, north - half},
          {east + half, north - half},
          {east + half, north + half},
          {east - half, north + half}};
}

// A closed curve of n corners looping twice around, crossing itself between two corners at the
// centre: the upper lobe north of it, the lower one south.
inline Shape FigureOfEight(double east, double north, int n = 16) {
  Shape shape;
  for (int k = 0; k < n; ++k) {
    const double t = 2 * 3.141592653589793 * (k + 0.5) / n;
    shape.push_back({east + 12 * std::sin(2 * t), north + 20 * std::sin(t)});
  }
  return shape;
}

// An n-cornered circle, counterclockwise from east.
inline Shape Circle(double east, double north, double radius, int n = 720) {
  Shape shape;
  for (int k = 0; k < n; ++k) {
    const double t = 2 * 3.141592653589793 * k / n;
    shape.push_back({east + radius * std::cos(t), north + radius * std::sin(t)});
  }
  return shape;
}

// The green of the standard hole: 24 m across, 350 m north of the reference.
inline Shape StandardGreen() {
  return Square(0, 350, 12);
}

// A hole as it should be: a reference, a filled green and the automatic target on it.
inline void BuildPlayableHole(CHole& hole) {
  AddReference(hole);
  Area(hole, MarkerType::Grn, StandardGreen());
  hole.PlaceAutomaticTarget();
}
