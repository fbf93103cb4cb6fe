/*
 * Makes small elevation rasters whose heights lie on a known plane, and turns cell coordinates of
 * such a file back into a latitude and longitude. The cells are filled in an in-memory dataset,
 * which the requested driver then copies to disk. Reading a position back uses the written file's
 * own placement and system, so both directions agree whatever the format.
 */
#include "dem_fixture.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <memory>
#include <vector>

#include "imagery/gdal_environment.h"

namespace {

OGRSpatialReference ReferenceOf(const std::string& text) {
  OGRSpatialReference crs;
  crs.SetFromUserInput(text.c_str());
  // From GDAL 3 on, EPSG:4326 would otherwise take latitude first; here x is the longitude or
  // easting in each system.
  crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

void Transform(const std::string& from, const std::string& to, double& x, double& y) {
  const OGRSpatialReference a = ReferenceOf(from);
  const OGRSpatialReference b = ReferenceOf(to);
  std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&a, &b));
  t->Transform(1, &x, &y);
}

}  // namespace

std::filesystem::path WritePlaneDem(const std::filesystem::path& folder, const SDemSpec& spec) {
  EnsureGdal();
  const bool srtm = spec.driver == "SRTMHGT";
  // The test position: 51.57 N, 5.73 E.
  double x = DegreesOf(0.1), y = DegreesOf(0.9);
  int size = spec.size;
  double gt[6];
  if (srtm) {
    // 1201 cells a side, their centres on the whole degrees of the square's edges.
    size = 1201;
    const double step = 1.0 / 1200;
    // A geotransform starts at the outer corner of the first cell, half a step outside the degree
    // line. For longitude 5.73 that is 5 - 1/2400, which puts the centre of column 0 on 5 and that
    // of column 1200 on 6.
    gt[0] = std::floor(x) - step / 2;
    gt[1] = step;
    gt[2] = 0;
    gt[3] = std::floor(y) + 1 + step / 2;
    gt[4] = 0;
    gt[5] = -step;
  } else {
    Transform("EPSG:4326", spec.coordinateSystem, x, y);
    // With 600 cells of 2 m the corner lies 600 m west and 600 m north of the position.
    gt[0] = x - size / 2.0 * spec.cellSize;
    gt[1] = spec.cellSize;
    gt[2] = 0;
    gt[3] = y + size / 2.0 * spec.cellSize;
    gt[4] = 0;
    gt[5] = -spec.cellSize;
  }
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDataset* dem = mem->Create("", size, size, 1, srtm ? GDT_Int16 : GDT_Float64, nullptr);
  const OGRSpatialReference crs = ReferenceOf(srtm ? "EPSG:4326" : spec.coordinateSystem);
  dem->SetSpatialRef(&crs);
  dem->SetGeoTransform(gt);
  std::vector<double> cells(static_cast<std::size_t>(size) * size);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      // The half cells give the centre: column 10, row 20 holds 2500 + 10 - 40 = 2470.
      cells[static_cast<std::size_t>(j) * size + i] = PlaneAt(i + 0.5, j + 0.5);
    }
  }
  GDALRasterBand* band = dem->GetRasterBand(1);
  if (band->RasterIO(GF_Write, 0, 0, size, size, cells.data(), size, size, GDT_Float64, 0, 0,
                     nullptr) != CE_None) {
    GDALClose(GDALDataset::ToHandle(dem));
    return {};
  }
  if (!spec.unit.empty()) band->SetUnitType(spec.unit.c_str());
  char name[32];
  // The SRTM driver reads the square's place from the file name, here N51E005.hgt.
  std::snprintf(name, sizeof name, "N%02dE%03d.hgt", static_cast<int>(std::floor(DegreesOf(0.9))),
                static_cast<int>(std::floor(DegreesOf(0.1))));
  const std::filesystem::path path = folder / (srtm ? std::string(name) : "dem.tif");
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(spec.driver.c_str());
  GDALDataset* written = driver->CreateCopy(path.c_str(), dem, FALSE, nullptr, nullptr, nullptr);
  GDALClose(GDALDataset::ToHandle(dem));
  if (!written) return {};
  // Closing flushes the file, so the caller can open it by its path.
  GDALClose(GDALDataset::ToHandle(written));
  return path;
}

SGeoPosition PositionInDem(const std::filesystem::path& dem, double column, double row) {
  GDALDataset* dataset = GDALDataset::FromHandle(GDALOpen(dem.c_str(), GA_ReadOnly));
  double gt[6];
  dataset->GetGeoTransform(gt);
  char* wkt = nullptr;
  dataset->GetSpatialRef()->exportToWkt(&wkt);
  // Copied before the dataset closes, as the reference system belongs to it.
  const std::string crs = wkt;
  CPLFree(wkt);
  GDALClose(GDALDataset::ToHandle(dataset));
  double x = gt[0] + column * gt[1] + row * gt[2];
  double y = gt[3] + column * gt[4] + row * gt[5];
  Transform(crs, "EPSG:4326", x, y);
  return {RadiansOf(y), RadiansOf(x)};
}
