#pragma once

#include <filesystem>
#include <string>

#include "imagery/view_mapping.h"

// An elevation model holding a plane: the cell in column i and row j holds
// kPlaneBase + kPlaneEast * i + kPlaneSouth * j in the model's own unit, so that bilinear
// sampling anywhere between cell centres is exact.
// Whole steps, so that the 16-bit cells of an SRTM file hold the plane too.
inline constexpr double kPlaneBase = 2500;
inline constexpr double kPlaneEast = 1;
inline constexpr double kPlaneSouth = -2;

struct SDemSpec {
  std::string coordinateSystem = "EPSG:32631";
  // Cell size in the system's units.
  double cellSize = 2;
  int size = 600;
  // The declared unit of the heights ("" says nothing, "ft", "m", ...).
  std::string unit;
  // "GTiff" or "SRTMHGT" (which takes a whole degree square and names it by its corner).
  std::string driver = "GTiff";
};

// Writes the model centred on the test position (an SRTM file covers the degree square around
// it) and returns its path.
std::filesystem::path WritePlaneDem(const std::filesystem::path& folder, const SDemSpec& spec);
// The position of a point of the model given in cells from its top-left corner (fractions
// allowed; cell centres at half cells).
SGeoPosition PositionInDem(const std::filesystem::path& dem, double column, double row);
// The plane's height at a point given in cells, in the model's unit.
inline double PlaneAt(double column, double row) {
  return kPlaneBase + kPlaneEast * (column - 0.5) + kPlaneSouth * (row - 0.5);
}
