/*
 * Gives heights in metres for geographic positions from the first band of a raster GDAL opens.
 * Describe checks the georeferencing and records how raw values become metres. HeightsAt then
 * takes positions through the coordinate transformation and the inverse geotransform to a place in
 * the raster, Sample blends up to four cells there, and Cell takes them from blocks read on
 * demand. Lookups change the block cache without a lock, so one model must not be used by two
 * threads at once.
 */
#include "imagery/raster_elevation.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "imagery/gdal_environment.h"

namespace {

// 32 MiB of cells.
constexpr std::size_t kMostBlocks = 64;
constexpr double kFootInMetres = 0.3048;
// About two millionths longer than the international foot: some 6 mm at a height of 10,000 feet.
constexpr double kUsSurveyFootInMetres = 1200.0 / 3937.0;

void CloseDataset(GDALDataset* dataset) {
  GDALClose(GDALDataset::ToHandle(dataset));
}

// Metres per unit of a declared vertical unit; nothing for a unit we do not know.
std::optional<double> MetresPerUnitOf(std::string unit) {
  // Lower case first, so "FT" and "ft" match; the unsigned char keeps tolower from getting a
  // negative value.
  std::transform(unit.begin(), unit.end(), unit.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A band that declares no unit is taken to be in metres.
  if (unit.empty() || unit == "m" || unit == "metre" || unit == "meter" || unit == "metres" ||
      unit == "meters") {
    return 1.0;
  }
  if (unit == "ft" || unit == "foot" || unit == "feet" || unit == "international foot") {
    return kFootInMetres;
  }
  if (unit == "us-ft" || unit == "ftus" || unit == "us survey foot" || unit == "foot_us") {
    return kUsSurveyFootInMetres;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<CRasterElevation> CRasterElevation::Open(const std::string& path,
                                                       std::string& reason) {
  EnsureGdal();
  CGdalErrorCapture errors;
  std::unique_ptr<CRasterElevation> model(new CRasterElevation());
  GDALDataset* opened = GDALDataset::FromHandle(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!opened) {
    VSIStatBufL status;
    reason =
        VSIStatL(path.c_str(), &status) == 0 ? "not a raster that can be read" : "no such file";
    return nullptr;
  }
  // The dataset gets its closing function before Describe runs, so a refusal there still closes
  // it.
  model->dataset = {opened, CloseDataset};
  if (!model->Describe(reason)) return nullptr;
  return model;
}

CRasterElevation::~CRasterElevation() = default;

bool CRasterElevation::Describe(std::string& reason) {
  if (dataset->GetRasterCount() == 0) {
    reason = "no raster bands in it";
    return false;
  }
  double gt[6];
  const OGRSpatialReference* crs = dataset->GetSpatialRef();
  if (dataset->GetGeoTransform(gt) != CE_None || !crs || crs->IsEmpty()) {
    reason = "no georeferencing: no coordinate system or no place on the ground";
    return false;
  }
  transform = {gt[0], gt[1], gt[2], gt[3], gt[4], gt[5]};
  // Finding the cell for a position needs the inverse of this transform.
  if (!transform.IsInvertible()) {
    reason = "a georeferencing that puts every cell in one place";
    return false;
  }
  width = dataset->GetRasterXSize();
  height = dataset->GetRasterYSize();
  GDALRasterBand* band = dataset->GetRasterBand(1);
  int set = 0;
  noData = band->GetNoDataValue(&set);
  hasNoData = set != 0;
  scale = band->GetScale(&set);
  // A scale of zero would flatten every height to the offset.
  if (!set || scale == 0) scale = 1;
  offset = band->GetOffset(&set);
  if (!set) offset = 0;
  // The band's own unit first, then the vertical part of a compound coordinate system.
  std::string unit = band->GetUnitType();
  std::optional<double> metres = MetresPerUnitOf(unit);
  // Asked only when the band names no unit. A named but unknown unit is refused below even if the
  // coordinate system has a vertical part.
  if (unit.empty() && crs->IsCompound()) {
    const char* name = nullptr;
    const double factor = crs->GetTargetLinearUnits("VERT_CS", &name);
    if (factor > 0) metres = factor;
  }
  if (!metres) {
    reason = "heights in a unit that is not known: \"" + unit + "\"";
    return false;
  }
  metresPerUnit = *metres;

  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  // Longitude first, then latitude, which is the order HeightsAt fills x and y in.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  // Only the horizontal part places cells.
  OGRSpatialReference horizontal(*crs);
  // Stripped from a copy, as the dataset owns the original.
  if (horizontal.IsCompound()) horizontal.StripVertical();
  horizontal.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  toModel.reset(OGRCreateCoordinateTransformation(&wgs84, &horizontal));
  if (!toModel) {
    reason = "a coordinate system that cannot be reached from WGS 84";
    return false;
  }
  return true;
}

const std::vector<double>* CRasterElevation::Block(std::int32_t column, std::int32_t row) {
  // The block's row goes into the high 32 bits and its column into the low ones. With blocks of
  // 256, column 700 and row 300 give block column 2 and block row 1, so the key is 4294967298.
  // Neither index may be negative, or its sign would spread over the other half.
  const std::int64_t key =
      static_cast<std::int64_t>(row / kPieceSize) << 32 | (column / kPieceSize);
  // Neighbouring cells mostly share a block, so the last one skips the map. It is at the front of
  // the list and eviction takes the back, so the pointer stays good.
  if (key == lastKey) return lastBlock;
  auto found = blockIndex.find(key);
  if (found != blockIndex.end()) {
    blocks.splice(blocks.begin(), blocks, found->second);
  } else {
    const std::int32_t x0 = column / kPieceSize * kPieceSize;
    const std::int32_t y0 = row / kPieceSize * kPieceSize;
    // Blocks at the right and bottom edges are cut short: with blocks of 256 and a width of 1000,
    // the one starting at 768 reads 232 columns. Rows still lie kPieceSize apart in memory, and
    // the rest stays NaN.
    const std::int32_t w = std::min(kPieceSize, width - x0);
    const std::int32_t h = std::min(kPieceSize, height - y0);
    std::vector<double> cells(static_cast<std::size_t>(kPieceSize) * kPieceSize,
                              std::numeric_limits<double>::quiet_NaN());
    CGdalErrorCapture quiet;
    // A block that cannot be read counts as no-data: its markers keep their heights.
    if (dataset->GetRasterBand(1)->RasterIO(GF_Read, x0, y0, w, h, cells.data(), w, h, GDT_Float64,
                                            0, sizeof(double) * kPieceSize, nullptr) != CE_None) {
      // A failed read may have filled some of the cells already.
      std::fill(cells.begin(), cells.end(), std::numeric_limits<double>::quiet_NaN());
    }
    blocks.push_front({key, std::move(cells)});
    blockIndex[key] = blocks.begin();
    if (blocks.size() > kMostBlocks) {
      // The index entry goes while the node holding its key still exists.
      blockIndex.erase(blocks.back().key);
      blocks.pop_back();
    }
  }
  lastKey = key;
  lastBlock = &blocks.front().cells;
  return lastBlock;
}

std::optional<double> CRasterElevation::Cell(std::int32_t column, std::int32_t row) {
  const std::vector<double>* block = Block(column, row);
  const double raw = (*block)[static_cast<std::size_t>(row % kPieceSize) * kPieceSize +
                              static_cast<std::size_t>(column % kPieceSize)];
  // No-data is compared with the raw value, before scaling; NaN needs its own test because it
  // equals nothing, itself included.
  if (std::isnan(raw) || (hasNoData && raw == noData)) return std::nullopt;
  // A raw 1250 with scale 0.1, offset 0 and feet as the unit is 125 feet, or 38.1 m.
  return (raw * scale + offset) * metresPerUnit;
}

std::optional<double> CRasterElevation::Sample(double column, double row) {
  // Written as a negation so that NaN is turned away too.
  if (!(column >= 0 && row >= 0 && column <= width && row <= height)) return std::nullopt;
  // Between cell centres; within half a cell of the edge the edge cells hold on.
  const double u = std::clamp(column - 0.5, 0.0, width - 1.0);
  const double v = std::clamp(row - 0.5, 0.0, height - 1.0);
  // Column 10.8 gives u = 10.3, so cells 10 and 11 share the height with weights 0.7 and 0.3.
  const auto i = static_cast<std::int32_t>(u);
  const auto j = static_cast<std::int32_t>(v);
  const double fx = u - i;
  const double fy = v - j;
  double sum = 0;
  for (const auto& [di, dj, weight] :
       {std::tuple{0, 0, (1 - fx) * (1 - fy)}, std::tuple{1, 0, fx * (1 - fy)},
        std::tuple{0, 1, (1 - fx) * fy}, std::tuple{1, 1, fx * fy}}) {
    // On the last column or row the next cell lies outside the raster; its weight is zero there,
    // and this skip keeps it from being read.
    if (weight == 0) continue;
    const std::optional<double> cell = Cell(i + di, j + dj);
    // One missing cell among those that count leaves the whole height unknown, rather than
    // blending from the others.
    if (!cell) return std::nullopt;
    sum += *cell * weight;
  }
  return sum;
}

std::optional<double> CRasterElevation::HeightAt(const SGeoPosition& position) {
  return HeightsAt(std::span(&position, 1)).front();
}

std::vector<std::optional<double>> CRasterElevation::HeightsAt(
    std::span<const SGeoPosition> positions) {
  std::vector<double> x(positions.size()), y(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    x[i] = DegreesOf(positions[i].longitude);
    y[i] = DegreesOf(positions[i].latitude);
  }
  std::vector<int> ok(positions.size(), 0);
  {
    CGdalErrorCapture quiet;
    // Converts all positions in one call, overwriting x and y with the raster's own coordinates
    // and setting ok for each.
    toModel->Transform(static_cast<int>(x.size()), x.data(), y.data(), nullptr, ok.data());
  }
  std::vector<std::optional<double>> heights(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    double column = 0, row = 0;
    // Positions that cannot be converted or lie outside keep an empty height, so results stay in
    // step with the input.
    if (ok[i] && transform.ToPixel(x[i], y[i], column, row)) heights[i] = Sample(column, row);
  }
  return heights;
}
