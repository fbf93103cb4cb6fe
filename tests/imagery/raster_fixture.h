#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GDALDataset;

// A spot of colour in a test raster. Its position is moved to the centre of the raster pixel
// the spot is centred on, so that the spot marks the position exactly.
struct SMark {
  double latitude = 0;  // radians
  double longitude = 0;
  std::uint8_t red = 255;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// The grey of a test raster's background.
inline constexpr std::uint8_t kBackgroundGrey = 128;

// A raster in memory, for writing with any driver.
using DatasetPtr = std::unique_ptr<GDALDataset, void (*)(GDALDataset*)>;

// How a test raster lies: a coordinate system and pixels of a size in its units, centred on a
// position.
struct SRasterGround {
  std::string coordinateSystem = "EPSG:4326";
  double centreLatitude = 0;  // radians
  double centreLongitude = 0;
  double pixelSize = 1;
  int width = 512;
  int height = 512;
};

// An RGB raster in memory, grey, with each mark a 5 by 5 pixel spot of its colour.
DatasetPtr MakeMarkedRaster(const SRasterGround& ground, std::vector<SMark>& marks);
// The same aligned with the Web Mercator tiles of a zoom level: `tilesAcross` by `tilesDown`
// tiles from the tile (firstX, firstY).
DatasetPtr MakeMercatorRaster(int zoom, int firstX, int firstY, int tilesAcross, int tilesDown,
                              std::vector<SMark>& marks);
// The tile of a zoom level containing a position.
void TileOf(double latitude, double longitude, int zoom, int& x, int& y);

// Writes the raster with a driver ("GTiff", "PNG", "MBTiles", "GPKG", "VRT") and its creation
// options; `overviews` adds that many halvings. False when GDAL fails.
bool WriteRaster(GDALDataset& raster, const std::filesystem::path& path, const std::string& driver,
                 const std::vector<std::string>& options = {}, int overviews = 0);
// The bytes of a raster written by a driver in memory (a PNG tile, say).
std::vector<std::uint8_t> EncodeRaster(GDALDataset& raster, const std::string& driver);
// A window of the raster resampled to a tile (averaging), as PNG bytes.
std::vector<std::uint8_t> TileOfRaster(GDALDataset& raster, double x0, double y0, double size);
