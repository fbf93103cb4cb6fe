#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The affine map of a raster from pixel (column, row) corners to its coordinate system, as
// GDAL describes it.
struct SGeoTransform {
  double originX = 0;
  double pixelWidth = 1;
  double rowRotation = 0;
  double originY = 0;
  double columnRotation = 0;
  double pixelHeight = -1;

  void ToWorld(double column, double row, double& x, double& y) const {
    x = originX + column * pixelWidth + row * rowRotation;
    y = originY + column * columnRotation + row * pixelHeight;
  }
  // Pixel coordinates of a point; false when the map has no inverse.
  bool ToPixel(double x, double y, double& column, double& row) const;
  // The same ground in a level whose pixels are the given factors larger.
  SGeoTransform Coarser(double factorX, double factorY) const;
  bool IsInvertible() const;
};

// One resolution of a raster: level 0 is the full resolution, each further one coarser.
struct SRasterLevel {
  std::int32_t width = 0;
  std::int32_t height = 0;
  SGeoTransform transform;
};

// Sources are read and kept in square pieces of this many pixels of their level.
inline constexpr std::int32_t kPieceSize = 256;

// One piece of a level: its column and row in the level's grid of pieces.
struct SPieceKey {
  std::int32_t level = 0;
  std::int32_t column = 0;
  std::int32_t row = 0;
  friend bool operator==(const SPieceKey&, const SPieceKey&) = default;
};

struct SPieceKeyHash {
  std::size_t operator()(const SPieceKey& key) const {
    const std::uint64_t packed = static_cast<std::uint64_t>(key.level) << 56 ^
                                 static_cast<std::uint64_t>(key.column) << 28 ^
                                 static_cast<std::uint64_t>(key.row);
    return std::hash<std::uint64_t>()(packed);
  }
};

// The number of pieces across and down a level.
inline std::int32_t PieceColumns(const SRasterLevel& level) {
  return (level.width + kPieceSize - 1) / kPieceSize;
}
inline std::int32_t PieceRows(const SRasterLevel& level) {
  return (level.height + kPieceSize - 1) / kPieceSize;
}

// How many level-0 pixels one pixel of the level spans, the larger of the two directions.
double LevelFactor(const std::vector<SRasterLevel>& levels, std::int32_t level);
