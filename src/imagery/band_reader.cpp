/*
 * Reads windows of a raster through GDAL and turns them into premultiplied pixels. Learn picks the
 * layout from the band count, the alpha band and the colour table, and keeps the band numbers,
 * palette and no-data value. Read relies on that state, so Learn has to succeed first; it fetches
 * the bands as interleaved bytes and combines them pixel by pixel.
 */
#include "imagery/band_reader.h"

#include <gdal_priv.h>

#include <algorithm>

namespace {

// The band of a level: the full-resolution band itself or one of its overviews.
GDALRasterBand* BandAt(GDALDataset& dataset, int number, int level) {
  GDALRasterBand* band = dataset.GetRasterBand(number);
  if (!band || level == 0) return band;
  // Overviews count from 0 in GDAL, so level 3 is overview 2. A level that does not exist gives
  // null, which makes Read fail.
  return band->GetOverview(level - 1);
}

bool IsAlpha(GDALRasterBand* band) {
  return band && band->GetColorInterpretation() == GCI_AlphaBand;
}

}  // namespace

bool CBandReader::Learn(GDALDataset& dataset) {
  const int count = dataset.GetRasterCount();
  if (count == 0) return false;
  GDALRasterBand* first = dataset.GetRasterBand(1);
  if (count >= 3) {
    // A fourth band that is not marked as alpha is ignored, and the raster is read as RGB.
    layout = count >= 4 && IsAlpha(dataset.GetRasterBand(4)) ? BandLayout::Rgba : BandLayout::Rgb;
    bands = layout == BandLayout::Rgba ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2, 3};
  } else if (count == 2 && IsAlpha(dataset.GetRasterBand(2))) {
    layout = BandLayout::GreyAlpha;
    bands = {1, 2};
  } else if (const GDALColorTable* table = first->GetColorTable()) {
    layout = BandLayout::Palette;
    bands = {1};
    for (int i = 0; i < std::min(table->GetColorEntryCount(), 256); ++i) {
      GDALColorEntry rgb{};
      table->GetColorEntryAsRGB(i, &rgb);
      palette.push_back(
          PremultipliedArgb(static_cast<std::uint8_t>(rgb.c1), static_cast<std::uint8_t>(rgb.c2),
                            static_cast<std::uint8_t>(rgb.c3), static_cast<std::uint8_t>(rgb.c4)));
    }
    // Filled up with transparent entries, so that every byte value is a valid index in Read.
    palette.resize(256, 0);
  } else {
    // Two bands without alpha or a colour table also end here, and only the first is read.
    layout = BandLayout::Grey;
    bands = {1};
  }
  int noDataSet = 0;
  noData = first->GetNoDataValue(&noDataSet);
  // An alpha band says what is missing better than a value can.
  hasNoData = noDataSet != 0 && layout != BandLayout::Rgba && layout != BandLayout::GreyAlpha;
  return true;
}

bool CBandReader::Read(GDALDataset& dataset, int level, int x0, int y0, int width, int height,
                       SArgbImage& image) const {
  const int n = static_cast<int>(bands.size());
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * n);
  for (int i = 0; i < n; ++i) {
    GDALRasterBand* band = BandAt(dataset, bands[static_cast<std::size_t>(i)], level);
    // Band i starts at byte i and advances n bytes per pixel: with RGB, the green of pixel p is at
    // 3p + 1.
    if (!band ||
        band->RasterIO(GF_Read, x0, y0, width, height, samples.data() + i, width, height, GDT_Byte,
                       n, static_cast<GSpacing>(width) * n, nullptr) != CE_None) {
      return false;
    }
  }
  // No-data is compared in the band's own values, which bytes may not hold.
  std::vector<double> values;
  if (hasNoData) {
    // As a byte, a no-data value of -9999 would be clamped to 0 and look like real black.
    values.resize(static_cast<std::size_t>(width) * height);
    // Not null here: the loop above has already read this band at this level.
    GDALRasterBand* band = BandAt(dataset, bands[0], level);
    if (band->RasterIO(GF_Read, x0, y0, width, height, values.data(), width, height, GDT_Float64, 0,
                       0, nullptr) != CE_None) {
      return false;
    }
  }
  // Replaced only after every read has succeeded, so a failure leaves the caller's image as it
  // was. Pixels skipped as no-data stay transparent.
  image = SArgbImage::Transparent(width, height);
  for (std::size_t p = 0; p < image.pixels.size(); ++p) {
    if (hasNoData && values[p] == noData) continue;
    const std::uint8_t* s = samples.data() + p * static_cast<std::size_t>(n);
    switch (layout) {
      case BandLayout::Grey:
        image.pixels[p] = PremultipliedArgb(s[0], s[0], s[0], 255);
        break;
      case BandLayout::GreyAlpha:
        image.pixels[p] = PremultipliedArgb(s[0], s[0], s[0], s[1]);
        break;
      case BandLayout::Palette:
        image.pixels[p] = palette[s[0]];
        break;
      case BandLayout::Rgb:
        image.pixels[p] = PremultipliedArgb(s[0], s[1], s[2], 255);
        break;
      case BandLayout::Rgba:
        image.pixels[p] = PremultipliedArgb(s[0], s[1], s[2], s[3]);
        break;
    }
  }
  return true;
}
