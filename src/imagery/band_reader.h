#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imagery/argb_image.h"

class GDALDataset;

// How a raster's bands make colours.
enum class BandLayout {
  Grey,
  GreyAlpha,
  Palette,
  Rgb,
  Rgba,
};

// Turns a raster's bands into premultiplied colours: grey, grey with alpha, a palette, RGB or
// RGBA, with the no-data value of the first band transparent.
class CBandReader {
 public:
  // Learns the layout from the dataset; false when it has no bands.
  bool Learn(GDALDataset& dataset);
  // Reads a window of a level (0 the full resolution, then the overviews) of the dataset,
  // which has the layout learnt. False when GDAL fails.
  bool Read(GDALDataset& dataset, int level, int x0, int y0, int width, int height,
            SArgbImage& image) const;
  BandLayout Layout() const { return layout; }
  const std::vector<int>& Bands() const { return bands; }

 private:
  BandLayout layout = BandLayout::Rgb;
  // Band numbers (from 1) read for the layout, in the order the colour needs them.
  std::vector<int> bands;
  bool hasNoData = false;
  double noData = 0;
  std::vector<std::uint32_t> palette;
};
