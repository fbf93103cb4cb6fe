#include "imagery/imagery_layer.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "raster_fixture.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

const SMark kCentre{0.9, 0.1};

// A view of the centre turned by a third of a radian, at 0.4 m per pixel, moved by some pixels.
SViewMapping TurnedView(double dx, double dy) {
  const CMarker origin = CMarker::Unnumbered(kCentre.latitude, kCentre.longitude, 0);
  return {.frame = SLocalFrame(origin, EarthRadius(origin.latitude), 0.33),
          .scaleX = 2.5,
          .offsetX = 200 + dx,
          .scaleY = -2.5,
          .offsetY = 150 + dy};
}

// Gentle waves of colour over the whole raster, so that a pixel sampled a little elsewhere shows
// another colour.
void Texture(GDALDataset& raster) {
  const int width = raster.GetRasterXSize(), height = raster.GetRasterYSize();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  for (int band = 1; band <= 3; ++band) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(128 + 90 * std::sin(x * 0.13 + band) * std::cos(y * 0.11));
      }
      ASSERT_EQ(raster.GetRasterBand(band)->RasterIO(GF_Write, 0, y, width, 1, row.data(), width, 1,
                                                     GDT_Byte, 0, 0, nullptr),
                CE_None);
    }
  }
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (const int shift : {0, 8, 16, 24}) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                   static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

TEST(ImageryLayer, AScrolledPictureIsTheLastOneMovedWithOnlyTheNewStripsDrawn) {
  TempFolder folder;
  std::vector<SMark> none;
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", kCentre.latitude, kCentre.longitude, 0.4, 1600, 1600}, none);
  Texture(*raster);
  const std::string path = (folder.path / "ortho.tif").string();
  ASSERT_TRUE(WriteRaster(*raster, path, "GTiff", {"TILED=YES"}, 2));
  std::string reason;
  auto scrolled = CImageryLayer::Open({.location = path}, {}, reason);
  auto fresh = CImageryLayer::Open({.location = path}, {}, reason);
  ASSERT_TRUE(scrolled && fresh) << reason;
  const SRect rect{0, 0, 400, 300};
  // Every piece any of the scrolls needs is read first, so that no scroll waits for one.
  ASSERT_TRUE(
      scrolled->CompletePicture(TurnedView(0, 0), {-200, -200, 600, 500}, SoonDeadline()).complete);
  const struct {
    int dx;
    int dy;
  } scrolls[] = {{1, 0}, {-7, 3}, {0, -40}, {120, 95}, {-199, -149}};
  int dx = 0, dy = 0;
  SImageryPicture before = scrolled->CompletePicture(TurnedView(0, 0), rect, SoonDeadline());
  for (const auto& scroll : scrolls) {
    SCOPED_TRACE(std::to_string(scroll.dx) + ", " + std::to_string(scroll.dy));
    dx += scroll.dx;
    dy += scroll.dy;
    const SImageryPicture after = scrolled->Picture(TurnedView(dx, dy), rect);
    ASSERT_TRUE(after.complete);
    const SImageryPicture& whole = fresh->CompletePicture(TurnedView(dx, dy), rect, SoonDeadline());
    ASSERT_TRUE(whole.complete);
    int kept = 0, worst = 0;
    for (std::int32_t y = 0; y < rect.Height(); ++y) {
      for (std::int32_t x = 0; x < rect.Width(); ++x) {
        const std::int32_t ox = x - scroll.dx, oy = y - scroll.dy;
        // What stayed in view is the same pixels, moved.
        if (ox >= 0 && oy >= 0 && ox < rect.Width() && oy < rect.Height()) {
          ASSERT_EQ(after.image.At(x, y), before.image.At(ox, oy)) << x << "," << y;
          ++kept;
        }
        worst = std::max(worst, ChannelDifference(after.image.At(x, y), whole.image.At(x, y)));
      }
    }
    EXPECT_EQ(kept, (rect.Width() - std::abs(scroll.dx)) * (rect.Height() - std::abs(scroll.dy)));
    // And everything is what a picture drawn whole shows, within the interpolation's grain.
    EXPECT_LE(worst, 4);
    before = after;
  }
}

}  // namespace
