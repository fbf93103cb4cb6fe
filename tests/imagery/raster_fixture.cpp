/*
 * Builds grey RGB rasters in memory, paints coloured spots at given positions, and writes or
 * encodes the result. MakeMarkedRaster and MakeMercatorRaster each work out a geotransform and
 * then share MakeGreyRaster and PaintMarks. Painting also changes the caller's marks, so they
 * should be read after the raster is made. MakeGreyRaster sets GDAL up; the functions that write
 * or encode rely on that having happened.
 */
#include "raster_fixture.h"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <atomic>
#include <cmath>

#include "imagery/gdal_environment.h"
#include "imagery/view_mapping.h"

namespace {

// Distance in metres from the origin of EPSG:3857 to the edge of its square. Tiles are counted
// from the west and north edges.
constexpr double kMercatorHalf = 20037508.342789244;
// Pixels on either side of the middle one, so a spot is 2 + 1 + 2 = 5 wide.
constexpr int kSpotRadius = 2;

void CloseDataset(GDALDataset* dataset) {
  GDALClose(GDALDataset::ToHandle(dataset));
}

// The traditional order makes x the longitude and y the latitude. Without it EPSG:4326 would take
// latitude first, and Project would swap the two.
OGRSpatialReference ReferenceOf(const std::string& text) {
  OGRSpatialReference crs;
  crs.SetFromUserInput(text.c_str());
  crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

// Moves between WGS 84 degrees and the raster's own units.
void Project(const std::string& crs, bool toRaster, double& x, double& y) {
  OGRSpatialReference wgs84 = ReferenceOf("EPSG:4326");
  OGRSpatialReference other = ReferenceOf(crs);
  std::unique_ptr<OGRCoordinateTransformation> t(
      toRaster ? OGRCreateCoordinateTransformation(&wgs84, &other)
               : OGRCreateCoordinateTransformation(&other, &wgs84));
  t->Transform(1, &x, &y);
}

DatasetPtr MakeGreyRaster(const std::string& crs, const double gt[6], int width, int height) {
  EnsureGdal();
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  DatasetPtr raster(mem->Create("", width, height, 3, GDT_Byte, nullptr), CloseDataset);
  const OGRSpatialReference reference = ReferenceOf(crs);
  raster->SetSpatialRef(&reference);
  double transform[6];
  // SetGeoTransform takes a pointer to non-const, hence the copy.
  std::copy(gt, gt + 6, transform);
  raster->SetGeoTransform(transform);
  for (int b = 1; b <= 3; ++b) raster->GetRasterBand(b)->Fill(kBackgroundGrey);
  return raster;
}

// Finds the pixel under each mark, paints the spot around it and stores that pixel's centre back
// as the mark's position. With 0.25 m pixels, a mark 32.1 m from the left edge falls at 128.4, so
// in column 128, and is moved to 128.5 * 0.25 = 32.125 m.
void PaintMarks(GDALDataset& raster, const std::string& crs, std::vector<SMark>& marks) {
  double gt[6];
  raster.GetGeoTransform(gt);
  for (SMark& mark : marks) {
    double x = DegreesOf(mark.longitude), y = DegreesOf(mark.latitude);
    Project(crs, true, x, y);
    const int column = static_cast<int>(std::floor((x - gt[0]) / gt[1]));
    // Both the difference and gt[5] are negative below the top edge, so the row comes out
    // positive.
    const int row = static_cast<int>(std::floor((y - gt[3]) / gt[5]));
    const std::uint8_t colour[3] = {mark.red, mark.green, mark.blue};
    for (int b = 0; b < 3; ++b) {
      for (int dy = -kSpotRadius; dy <= kSpotRadius; ++dy) {
        for (int dx = -kSpotRadius; dx <= kSpotRadius; ++dx) {
          std::uint8_t value = colour[b];
          if (raster.GetRasterBand(b + 1)->RasterIO(GF_Write, column + dx, row + dy, 1, 1, &value,
                                                    1, 1, GDT_Byte, 0, 0, nullptr) != CE_None) {
            // GDAL refuses a pixel outside the raster, which ends the painting: this mark and
            // those after it keep the positions they came with. A mark must therefore lie at least
            // two pixels inside the edge.
            return;
          }
        }
      }
    }
    double cx = gt[0] + (column + 0.5) * gt[1];
    double cy = gt[3] + (row + 0.5) * gt[5];
    Project(crs, false, cx, cy);
    mark.longitude = RadiansOf(cx);
    mark.latitude = RadiansOf(cy);
  }
}

}  // namespace

DatasetPtr MakeMarkedRaster(const SRasterGround& ground, std::vector<SMark>& marks) {
  double x = DegreesOf(ground.centreLongitude), y = DegreesOf(ground.centreLatitude);
  Project(ground.coordinateSystem, true, x, y);
  // The geotransform starts at the top left corner, half the size west and north of the centre:
  // 128 m each way for 1024 pixels of 0.25 m. The negative height makes rows run south.
  const double gt[6] = {x - ground.width / 2.0 * ground.pixelSize,
                        ground.pixelSize,
                        0,
                        y + ground.height / 2.0 * ground.pixelSize,
                        0,
                        -ground.pixelSize};
  DatasetPtr raster = MakeGreyRaster(ground.coordinateSystem, gt, ground.width, ground.height);
  PaintMarks(*raster, ground.coordinateSystem, marks);
  return raster;
}

void TileOf(double latitude, double longitude, int zoom, int& x, int& y) {
  double mx = DegreesOf(longitude), my = DegreesOf(latitude);
  Project("EPSG:3857", true, mx, my);
  // A zoom level has 2^zoom tiles across. At zoom 1 a tile is as wide as kMercatorHalf, so a
  // position north and east of the origin is in tile (1, 0).
  const double tile = 2 * kMercatorHalf / (1 << zoom);
  x = static_cast<int>(std::floor((mx + kMercatorHalf) / tile));
  y = static_cast<int>(std::floor((kMercatorHalf - my) / tile));
}

DatasetPtr MakeMercatorRaster(int zoom, int firstX, int firstY, int tilesAcross, int tilesDown,
                              std::vector<SMark>& marks) {
  const double tile = 2 * kMercatorHalf / (1 << zoom);
  const double pixel = tile / 256;
  // Starting on a tile corner with 256 pixels to a tile makes each tile an exact block of the
  // raster, with no resampling needed to cut it out.
  const double gt[6] = {-kMercatorHalf + firstX * tile, pixel, 0,
                        kMercatorHalf - firstY * tile,  0,     -pixel};
  DatasetPtr raster = MakeGreyRaster("EPSG:3857", gt, tilesAcross * 256, tilesDown * 256);
  PaintMarks(*raster, "EPSG:3857", marks);
  return raster;
}

bool WriteRaster(GDALDataset& raster, const std::filesystem::path& path, const std::string& driver,
                 const std::vector<std::string>& options, int overviews) {
  GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver.c_str());
  if (!d) return false;
  CPLStringList list;
  for (const std::string& option : options) list.AddString(option.c_str());
  CGdalErrorCapture quiet;
  // FALSE turns strict copying off: the driver may go ahead when its format cannot hold everything
  // the raster carries.
  GDALDataset* written = d->CreateCopy(path.c_str(), &raster, FALSE, list.List(), nullptr, nullptr);
  if (!written) return false;
  bool ok = true;
  if (overviews > 0) {
    std::vector<int> factors;
    // Each overview halves the one before, so three of them give the factors 2, 4 and 8.
    for (int i = 1; i <= overviews; ++i) factors.push_back(1 << i);
    ok = written->BuildOverviews("AVERAGE", overviews, factors.data(), 0, nullptr, nullptr, nullptr,
                                 nullptr) == CE_None;
  }
  // Closing completes the file on disk; a caller may open, cut or read it once this function
  // returns.
  GDALClose(GDALDataset::ToHandle(written));
  return ok;
}

std::vector<std::uint8_t> EncodeRaster(GDALDataset& raster, const std::string& driver) {
  static std::atomic<int> serial{0};
  // Files under /vsimem are shared by the whole process, so a counter keeps the names of separate
  // calls apart.
  const std::string name = "/vsimem/fixture-" + std::to_string(serial++) + ".out";
  std::vector<std::uint8_t> bytes;
  if (!WriteRaster(raster, name, driver)) return bytes;
  vsi_l_offset size = 0;
  // FALSE leaves the buffer with the memory file, so the bytes have to be copied before the unlink
  // frees it.
  GByte* data = VSIGetMemFileBuffer(name.c_str(), &size, FALSE);
  bytes.assign(data, data + size);
  VSIUnlink(name.c_str());
  // A driver may put what its format cannot hold, such as the position of a PNG, into this side
  // file.
  VSIUnlink((name + ".aux.xml").c_str());
  return bytes;
}

std::vector<std::uint8_t> TileOfRaster(GDALDataset& raster, double x0, double y0, double size) {
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  DatasetPtr tile(mem->Create("", 256, 256, 3, GDT_Byte, nullptr), CloseDataset);
  std::vector<std::uint8_t> pixels(256 * 256);
  GDALRasterIOExtraArg extra;
  INIT_RASTERIO_EXTRA_ARG(extra);
  extra.eResampleAlg = GRIORA_Average;
  // Makes GDAL read the fractional window below. The whole-number window passed to RasterIO still
  // has to cover it: x0 = 10.5 and size = 128.5 give 10 and 129, which ends at 139 just as the
  // exact window does.
  extra.bFloatingPointWindowValidity = TRUE;
  extra.dfXOff = x0;
  extra.dfYOff = y0;
  extra.dfXSize = size;
  extra.dfYSize = size;
  for (int b = 1; b <= 3; ++b) {
    const int w = static_cast<int>(std::ceil(size));
    if (raster.GetRasterBand(b)->RasterIO(GF_Read, static_cast<int>(x0), static_cast<int>(y0), w, w,
                                          pixels.data(), 256, 256, GDT_Byte, 0, 0,
                                          &extra) != CE_None ||
        tile->GetRasterBand(b)->RasterIO(GF_Write, 0, 0, 256, 256, pixels.data(), 256, 256,
                                         GDT_Byte, 0, 0, nullptr) != CE_None) {
      // An empty result stands for failure, for instance when the window reaches outside the
      // raster.
      return {};
    }
  }
  return EncodeRaster(*tile, "PNG");
}
