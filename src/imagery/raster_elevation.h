#pragma once

#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "imagery/elevation_model.h"
#include "imagery/raster_levels.h"

class GDALDataset;
class OGRCoordinateTransformation;

// The elevation model of a raster read through GDAL: its first band, in blocks of cells kept
// while used, its positions reached through PROJ.
class CRasterElevation final : public CElevationModel {
 public:
  // Null with a one-line reason when the raster cannot be read or placed on the ground.
  static std::unique_ptr<CRasterElevation> Open(const std::string& path, std::string& reason);
  ~CRasterElevation() override;

  std::optional<double> HeightAt(const SGeoPosition& position) override;
  std::vector<std::optional<double>> HeightsAt(std::span<const SGeoPosition> positions) override;
  double MetresPerUnit() const override { return metresPerUnit; }

 private:
  CRasterElevation() = default;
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
