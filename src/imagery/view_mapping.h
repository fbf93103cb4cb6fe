#pragma once

#include <cstdint>

#include "model/marker.h"

// A geographic position in the model's units: radians, north and east positive.
struct SGeoPosition {
  double latitude = 0;
  double longitude = 0;
};

// How a view maps its local plane to pixels: the plane of an origin marker turned by the
// view's rotation (the frame the markers are projected through), then pixel x = X * scaleX +
// offsetX and pixel y = Y * scaleY + offsetY. The hole plan and the whole-course view both
// come down to this; the view's own pixel map holds the same numbers.
struct SViewMapping {
  SLocalFrame frame;
  double scaleX = 1;
  double offsetX = 0;
  double scaleY = -1;
  double offsetY = 0;

  // The position seen at a point of the view, in pixels (fractions allowed): the exact inverse
  // of the projection that places markers, so imagery and markers agree.
  SGeoPosition ToPosition(double pixelX, double pixelY) const;
  // Where the view draws a position, before the pixel is truncated.
  void ToPixel(const SGeoPosition& position, double& pixelX, double& pixelY) const;
  // Metres of ground per pixel of the view.
  double MetresPerPixel() const;

  // The same frame and the same pixels, number for number.
  bool operator==(const SViewMapping& other) const;
  // Whether this mapping is the other moved by whole pixels and nothing else (a scroll), and
  // by how many: a point at pixel (x, y) of the other is at (x + dx, y + dy) here.
  bool IsWholePixelShiftOf(const SViewMapping& other, std::int32_t& dx, std::int32_t& dy) const;
};

// A plane position seen from the frame back to a geographic one: the inverse of PlanPosition.
SGeoPosition PlaneToPosition(const SLocalFrame& frame, double x, double y);

// Degrees as GPS, KML and the editor's own text give them, from and to the model's radians.
inline double DegreesOf(double radians) {
  return radians * kRadiansToDegreesText;
}
inline double RadiansOf(double degrees) {
  return degrees * kDegreesToRadiansText;
}
