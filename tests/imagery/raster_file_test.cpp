/*
 * Writes rasters into a temporary folder, opens them and checks the outcome: a reason for files
 * that cannot be used, the level picked for a view's scale, a limited read from a huge raster, and
 * the centre and reach of the ground. UtmGround and NorthUpView both sit on kCentre, so the middle
 * of a view looks at the middle of the raster. GDAL has to be set up before a test asks for a
 * driver itself; MakeMarkedRaster does that on its own.
 */
#include "imagery/raster_file.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "imagery/gdal_environment.h"
#include "imagery/imagery_layer.h"
#include "imagery/view_composer.h"
#include "raster_fixture.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

namespace fs = std::filesystem;

// In radians: about 51.6 degrees north and 5.7 east. That lies inside UTM zone 31 but away from
// its central meridian at 3 degrees, so grid north and true north differ by about two degrees
// here.
const SMark kCentre{0.9, 0.1};

// With the default size the square is 1024 * 0.25 = 256 m on a side.
SRasterGround UtmGround(int size = 1024) {
  return {"EPSG:32631", kCentre.latitude, kCentre.longitude, 0.25, size, size};
}

// A view of ground around the centre at a scale, north up.
SViewMapping NorthUpView(double metresPerPixel, const SRect& rect) {
  const CMarker origin = CMarker::Unnumbered(kCentre.latitude, kCentre.longitude, 0);
  // The scales are pixels per metre, so 0.25 m per pixel gives 4. The vertical one is negative
  // because rows grow downwards while the frame grows to the north. The offsets put the origin in
  // the middle of the rectangle, at (100, 100) for one of 200 by 200.
  return {.frame = SLocalFrame(origin, EarthRadius(origin.latitude), 0),
          .scaleX = 1 / metresPerPixel,
          .offsetX = (rect.left + rect.right) / 2.0,
          .scaleY = -1 / metresPerPixel,
          .offsetY = (rect.top + rect.bottom) / 2.0};
}

// Keeps the first part of the file and drops the rest: a share of 0.6 leaves 60 percent of the
// bytes.
void CutShort(const fs::path& path, double share) {
  fs::resize_file(path, static_cast<std::uintmax_t>(fs::file_size(path) * share));
}

// A way to make an unusable file: `make` gets the folder, writes the file there if there is one to
// write, and returns its path.
struct SBrokenCase {
  const char* name;
  std::function<fs::path(const fs::path&)> make;
};

// The functions run inside the test, not when this table is built, so those that ask GDAL for a
// driver find it already set up.
const SBrokenCase kBroken[] = {
    {"a GeoTIFF without georeferencing",
     [](const fs::path& folder) {
       // Neither a geotransform nor a coordinate system is set, so the pixels can be read but not
       // placed on the ground.
       GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
       GDALDataset* plain = mem->Create("", 64, 64, 3, GDT_Byte, nullptr);
       WriteRaster(*plain, folder / "plain.tif", "GTiff");
       GDALClose(GDALDataset::ToHandle(plain));
       return folder / "plain.tif";
     }},
    {"a PNG without a world file",
     [](const fs::path& folder) {
       std::vector<SMark> none;
       DatasetPtr raster = MakeMarkedRaster(UtmGround(64), none);
       // Encoding in memory and writing just these bytes leaves behind any side file in which the
       // driver would have kept the position.
       const std::vector<std::uint8_t> png = EncodeRaster(*raster, "PNG");
       std::ofstream(folder / "bare.png", std::ios::binary)
           .write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
       return folder / "bare.png";
     }},
    {"a GeoTIFF cut short",
     [](const fs::path& folder) {
       std::vector<SMark> none;
       DatasetPtr raster = MakeMarkedRaster(UtmGround(), none);
       WriteRaster(*raster, folder / "cut.tif", "GTiff", {"TILED=YES", "COMPRESS=DEFLATE"});
       CutShort(folder / "cut.tif", 0.6);
       return folder / "cut.tif";
     }},
    {"a cloud-optimised GeoTIFF cut short after its header",
     [](const fs::path& folder) {
       std::vector<SMark> none;
       DatasetPtr raster = MakeMarkedRaster(UtmGround(), none);
       // This format keeps its directories at the front, so after the cut the header still
       // describes the whole raster while pixel data at the end is gone. Reading the header alone
       // would not reveal it.
       WriteRaster(*raster, folder / "cut-cog.tif", "COG", {"COMPRESS=DEFLATE"});
       CutShort(folder / "cut-cog.tif", 0.7);
       return folder / "cut-cog.tif";
     }},
    {"a text file",
     [](const fs::path& folder) {
       std::ofstream(folder / "notes.tif") << "not a raster at all\n";
       return folder / "notes.tif";
     }},
    {"a file that is not there", [](const fs::path& folder) { return folder / "missing.tif"; }},
};

TEST(RasterFile, RefusesWhatCannotBeReadOrPlacedWithOneLineReason) {
  TempFolder folder;
  // The first case goes straight to the driver manager, before any fixture has set GDAL up.
  EnsureGdal();
  for (const SBrokenCase& broken : kBroken) {
    SCOPED_TRACE(broken.name);
    const fs::path path = broken.make(folder.path);
    std::string reason;
    EXPECT_FALSE(CRasterFile::Open(path.string(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
  }
}

TEST(RasterFile, OverviewsAreLevelsChosenByTheViewsScale) {
  TempFolder folder;
  std::vector<SMark> none;
  DatasetPtr raster = MakeMarkedRaster(UtmGround(2048), none);
  // Three halvings of 2048 give 1024, 512 and 256, which with the full size makes the four levels
  // expected below.
  ASSERT_TRUE(WriteRaster(*raster, folder.path / "levels.tif", "GTiff", {"TILED=YES"}, 3));
  std::string reason;
  auto file = CRasterFile::Open((folder.path / "levels.tif").string(), reason);
  ASSERT_TRUE(file) << reason;
  const auto& levels = file->Description().levels;
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[3].width, 256);
  auto composer = CViewComposer::Make(file->Description(), reason);
  ASSERT_TRUE(composer) << reason;
  // The levels have pixels of about 0.25, 0.5, 1 and 2 m. The one expected is the coarsest that is
  // still no coarser than the view: 0.6 takes 0.5 m, 1.1 takes 1 m. Finer than 0.25 stays at level
  // 0, and 20 stays at the last level. At 100 a view pixel would span some 50 of the coarsest
  // pixels, and the plan then holds no pieces.
  const struct {
    double metresPerPixel;
    std::int32_t level;
    bool tooCoarse;
  } cases[] = {{0.05, 0, false}, {0.3, 0, false}, {0.6, 1, false}, {1.1, 2, false},
               {2.5, 3, false},  {20, 3, false},  {100, 3, true}};
  const SRect rect{0, 0, 320, 240};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metresPerPixel);
    const SViewPlan plan = composer->Plan(NorthUpView(c.metresPerPixel, rect), rect);
    EXPECT_EQ(plan.level, c.level);
    EXPECT_EQ(plan.tooCoarse, c.tooCoarse);
    EXPECT_EQ(plan.pieces.empty(), c.tooCoarse);
    for (const SPieceKey& key : plan.pieces) EXPECT_EQ(key.level, c.level);
  }
}

TEST(RasterFile, HugeSparseRasterOpensAndShowsOnlyWhatIsLookedAt) {
  TempFolder folder;
  EnsureGdal();
  const int size = 400000;
  const fs::path path = folder.path / "huge.tif";
  {
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    // Stored whole, three bands of 400000 by 400000 bytes would take 480 GB. SPARSE_OK leaves
    // unwritten tiles out of the file, and BIGTIFF lifts the 4 GB limit of the classic format.
    const char* options[] = {"TILED=YES", "SPARSE_OK=TRUE", "BIGTIFF=YES", nullptr};
    GDALDataset* huge =
        gtiff->Create(path.c_str(), size, size, 3, GDT_Byte, const_cast<char**>(options));
    ASSERT_TRUE(huge);
    std::vector<SMark> marks = {{kCentre.latitude, kCentre.longitude, 255, 0, 0}};
    DatasetPtr patch = MakeMarkedRaster(UtmGround(256), marks);
    // The corner moves back by 200000 - 128 = 199872 pixels on both axes, which is 49968 m to the
    // west and, as gt[5] is negative, to the north. The patch written at that pixel offset
    // therefore keeps its place on the ground.
    double gt[6];
    patch->GetGeoTransform(gt);
    // The patch sits in the middle of the huge raster's ground.
    const double hugeGt[6] = {gt[0] - (size / 2 - 128) * gt[1], gt[1], 0,
                              gt[3] - (size / 2 - 128) * gt[5], 0,     gt[5]};
    huge->SetGeoTransform(const_cast<double*>(hugeGt));
    huge->SetSpatialRef(patch->GetSpatialRef());
    std::vector<std::uint8_t> pixels(256 * 256);
    for (int b = 1; b <= 3; ++b) {
      ASSERT_EQ(patch->GetRasterBand(b)->RasterIO(GF_Read, 0, 0, 256, 256, pixels.data(), 256, 256,
                                                  GDT_Byte, 0, 0, nullptr),
                CE_None);
      ASSERT_EQ(huge->GetRasterBand(b)->RasterIO(GF_Write, size / 2 - 128, size / 2 - 128, 256, 256,
                                                 pixels.data(), 256, 256, GDT_Byte, 0, 0, nullptr),
                CE_None);
    }
    // Closing writes out what GDAL still holds, so it must happen before the layer opens the same
    // path.
    GDALClose(GDALDataset::ToHandle(huge));
  }
  std::string reason;
  auto layer = CImageryLayer::Open({.location = path.string()}, SImageryOptions{}, reason);
  ASSERT_TRUE(layer) << reason;

  // Near the patch, at the raster's own scale: the mark is there.
  const SRect rect{0, 0, 200, 200};
  const SImageryPicture& near =
      layer->CompletePicture(NorthUpView(0.25, rect), rect, SoonDeadline());
  EXPECT_TRUE(near.complete);
  double x = 0, y = 0;
  EXPECT_TRUE(FindMark(near, {0, 0, 255, 0, 0}, 100, 100, 12, x, y));
  EXPECT_TRUE(layer->Status().empty()) << layer->Status();

  // From far out the raster would have to be read whole: nothing is read, and the status says
  // why.
  const SImageryPicture& far = layer->Picture(NorthUpView(500, rect), rect);
  EXPECT_FALSE(far.complete);
  EXPECT_NE(layer->Status().find("zoom in"), std::string::npos) << layer->Status();
}

}  // namespace

namespace {

TEST(RasterFile, ImageryCentreIsWhereTheRasterWasMadeAround) {
  TempFolder folder;
  // 600 rows of 4e-6 degrees reach 0.0012 degrees north and south of the middle.
  const double wgsHalfHeight = RadiansOf(0.0012) * EarthRadius(kCentre.latitude);
  const struct {
    const char* name;
    SRasterGround ground;
    // How far the edges reach from the middle: 128 m for 1024 pixels of 0.25 m, a little more
    // where the grid is turned against north.
    double leastReach, mostReach;
  } cases[] = {{"UTM", UtmGround(), 128, 136},
               {"WGS 84",
                {"EPSG:4326", kCentre.latitude, kCentre.longitude, 4e-6, 800, 600},
                wgsHalfHeight - 0.5,
                wgsHalfHeight + 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SMark> none;
    DatasetPtr raster = MakeMarkedRaster(c.ground, none);
    const fs::path path = folder.path / (std::string(c.name) + ".tif");
    ASSERT_TRUE(WriteRaster(*raster, path, "GTiff"));
    std::string reason;
    auto layer = CImageryLayer::Open({.location = path.string()}, {}, reason);
    ASSERT_TRUE(layer) << reason;
    SGeoPosition centre;
    ASSERT_TRUE(layer->Centre(centre));
    // Within a few millimetres.
    EXPECT_NEAR(centre.latitude, kCentre.latitude, 1e-9);
    EXPECT_NEAR(centre.longitude, kCentre.longitude, 1e-9);
    SGeoPosition middle;
    double reach = 0;
    ASSERT_TRUE(layer->Footprint(middle, reach));
    EXPECT_EQ(middle.latitude, centre.latitude);
    EXPECT_EQ(middle.longitude, centre.longitude);
    // Reach is measured towards the edges, not the corners: a corner of the UTM square is about
    // 181 m away, well beyond 136. For WGS 84 the north and south edges decide it, at about 133 m,
    // because 0.0016 degrees of longitude are just about 111 m at this latitude.
    EXPECT_GE(reach, c.leastReach);
    EXPECT_LE(reach, c.mostReach);
  }
}

}  // namespace
