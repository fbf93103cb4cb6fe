#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imagery/view_mapping.h"

// A digital elevation model: the first band of a raster GDAL reads (GeoTIFF, SRTM .hgt, any
// raster with a height band), in any coordinate system, its heights converted to metres from
// the vertical unit it declares. Heights are sampled bilinearly between cell centres; outside
// the model, and next to a no-data cell, there is no height. Blocks of cells are read as
// needed and a bounded number kept. Used on one thread. Models are made by the imagery module,
// loaded with the first of them.
class CElevationModel {
 public:
  // Null with a one-line reason when the raster cannot be read or placed on the ground, or the
  // imagery module cannot be loaded.
  static std::unique_ptr<CElevationModel> Open(const std::string& path, std::string& reason);
  virtual ~CElevationModel() = default;
  CElevationModel(const CElevationModel&) = delete;
  CElevationModel& operator=(const CElevationModel&) = delete;

  // The ground height at a position, in metres.
  virtual std::optional<double> HeightAt(const SGeoPosition& position) = 0;
  // The heights of many positions, in their order: one pass through the coordinate system.
  virtual std::vector<std::optional<double>> HeightsAt(std::span<const SGeoPosition> positions) = 0;
  // Metres per unit of the model's heights.
  virtual double MetresPerUnit() const = 0;

 protected:
  CElevationModel() = default;
};
