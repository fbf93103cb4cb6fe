#pragma once

#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "imagery/raster_levels.h"
#include "imagery/view_mapping.h"

class GDALDataset;
class OGRCoordinateTransformation;

// A digital elevation model: the first band of a raster GDAL reads (GeoTIFF, SRTM .hgt, any
// raster with a height band), in any coordinate system, its heights converted to metres from
// the vertical unit it declares. Heights are sampled bilinearly between cell centres; outside
// the model, and next to a no-data cell, there is no height. Blocks of cells are read as
// needed and a bounded number kept. Used on one thread.
class CElevationModel {
 public:
  // Null with a one-line reason when the raster cannot be read or placed on the ground.
  static std::unique_ptr<CElevationModel> Open(const std::string& path, std::string& reason);
  ~CElevationModel();
  CElevationModel(const CElevationModel&) = delete;
  CElevationModel& operator=(const CElevationModel&) = delete;

  // The ground height at a position, in metres.
  std::optional<double> HeightAt(const SGeoPosition& position);
  // The heights of many positions, in their order: one pass through the coordinate system.
  std::vector<std::optional<double>> HeightsAt(std::span<const SGeoPosition> positions);
  // Metres per unit of the model's heights.
  double MetresPerUnit() const { return metresPerUnit; }

 private:
  CElevationModel() = default;
  bool Describe(std::string& reason);
  // The height of cell (column, row) in metres; nothing for no-data or a failed read.
  std::optional<double> Cell(std::int32_t column, std::int32_t row);
  std::optional<double> Sample(double column, double row);
  const std::vector<double>* Block(std::int32_t column, std::int32_t row);

  std::unique_ptr<GDALDataset, void (*)(GDALDataset*)> dataset{nullptr, nullptr};
  std::unique_ptr<OGRCoordinateTransformation> toModel;
  SGeoTransform transform;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool hasNoData = false;
  double noData = 0;
  double scale = 1;
  double offset = 0;
  double metresPerUnit = 1;
  // Blocks of kPieceSize cells, most recently used first.
  struct SBlock {
    std::int64_t key;
    std::vector<double> cells;
  };
  std::list<SBlock> blocks;
  std::unordered_map<std::int64_t, std::list<SBlock>::iterator> blockIndex;
  std::int64_t lastKey = -1;
  const std::vector<double>* lastBlock = nullptr;
};
