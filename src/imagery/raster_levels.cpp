/*
 * Converts between ground and pixel coordinates of a raster and compares the resolutions of its
 * levels.
 */
#include "imagery/raster_levels.h"

#include <algorithm>
#include <cmath>

bool SGeoTransform::IsInvertible() const {
  const double det = pixelWidth * pixelHeight - rowRotation * columnRotation;
  return std::isfinite(det) && det != 0;
}

bool SGeoTransform::ToPixel(double x, double y, double& column, double& row) const {
  const double det = pixelWidth * pixelHeight - rowRotation * columnRotation;
  if (!std::isfinite(det) || det == 0) return false;
  const double dx = x - originX;
  const double dy = y - originY;
  // Cramer's rule on the two equations of ToWorld, with the origin taken off first.
  column = (dx * pixelHeight - dy * rowRotation) / det;
  row = (dy * pixelWidth - dx * columnRotation) / det;
  return true;
}

SGeoTransform SGeoTransform::Coarser(double factorX, double factorY) const {
  // The origin is a corner, not a pixel centre, so it stays put. The column terms grow by factorX
  // and the row terms by factorY.
  return {originX, pixelWidth * factorX,     rowRotation * factorY,
          originY, columnRotation * factorX, pixelHeight * factorY};
}

double LevelFactor(const std::vector<SRasterLevel>& levels, std::int32_t level) {
  const SRasterLevel& full = levels.front();
  const SRasterLevel& l = levels[static_cast<std::size_t>(level)];
  // For 1000 by 800 over 500 by 200 this is max(2, 4) = 4.
  return std::max(static_cast<double>(full.width) / l.width,
                  static_cast<double>(full.height) / l.height);
}
