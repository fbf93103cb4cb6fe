/*
 * Converts between view pixels and geographic positions by way of a local plane in metres. Scale
 * and offset link pixels to the plane, and the frame's rotation and radii link the plane to
 * latitude and longitude in radians.
 */
#include "imagery/view_mapping.h"

#include <cmath>

SGeoPosition PlaneToPosition(const SLocalFrame& frame, double x, double y) {
  // The plane is (east, north) turned counterclockwise; turn it back.
  const double east = x * frame.cosRotation + y * frame.sinRotation;
  // With a quarter turn (cos 0, sin 1), the plane point (0, 10) comes back as 10 east and 0 north.
  const double north = y * frame.cosRotation - x * frame.sinRotation;
  return {frame.latitude + north / frame.radius,
          WrapAngle(frame.longitude + east / frame.parallelRadius)};
}

SGeoPosition SViewMapping::ToPosition(double pixelX, double pixelY) const {
  // Undoes the scale and offset of ToPixel, so neither scale may be zero.
  return PlaneToPosition(frame, (pixelX - offsetX) / scaleX, (pixelY - offsetY) / scaleY);
}

void SViewMapping::ToPixel(const SGeoPosition& position, double& pixelX, double& pixelY) const {
  const CMarker probe = CMarker::Unnumbered(position.latitude, position.longitude);
  double x = 0, y = 0;
  PlanPosition(frame, probe, x, y);
  pixelX = x * scaleX + offsetX;
  pixelY = y * scaleY + offsetY;
}

double SViewMapping::MetresPerPixel() const {
  // The sign of a scale only tells direction: 0.5 or -0.5 pixels a metre both give 2.
  return 1 / std::fabs(scaleX);
}

bool SViewMapping::operator==(const SViewMapping& other) const {
  const SLocalFrame& a = frame;
  const SLocalFrame& b = other.frame;
  // Exact comparison, without tolerance: a difference in the last bit makes two mappings unequal.
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude &&
         a.radius == b.radius && a.parallelRadius == b.parallelRadius &&
         a.cosRotation == b.cosRotation && a.sinRotation == b.sinRotation &&
         scaleX == other.scaleX && offsetX == other.offsetX && scaleY == other.scaleY &&
         offsetY == other.offsetY;
}

bool SViewMapping::IsWholePixelShiftOf(const SViewMapping& other, std::int32_t& dx,
                                       std::int32_t& dy) const {
  // With the offsets made equal, anything still different is scale or frame, and then no shift can
  // match.
  SViewMapping moved = other;
  moved.offsetX = offsetX;
  moved.offsetY = offsetY;
  if (!(moved == *this)) return false;
  // The view's fit puts the offsets a whole number of pixels apart, give or take the last bits.
  const double x = offsetX - other.offsetX;
  const double y = offsetY - other.offsetY;
  constexpr double kSlack = 1e-6;
  // The limit of a million pixels also keeps the conversion within 32 bits.
  if (std::abs(x - std::round(x)) > kSlack || std::abs(y - std::round(y)) > kSlack ||
      std::abs(x) > 1e6 || std::abs(y) > 1e6) {
    return false;
  }
  // Offsets of 103 here and 100 in the other give dx 3: the same place lies 3 pixels further along
  // x here. Both outputs are left untouched when the answer is false.
  dx = static_cast<std::int32_t>(std::round(x));
  dy = static_cast<std::int32_t>(std::round(y));
  return true;
}
