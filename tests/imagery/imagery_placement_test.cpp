/*
 * Checks that imagery and markers agree on screen: a coloured mark painted into a source at a
 * known position must appear at the pixel where the hole view draws a marker for that position.
 * Each source, whether a raster file or a local tile server, is opened as a layer and drawn
 * through the same set of views with different bearings and zooms. An error in reprojection,
 * rotation or scale on either path would move the mark off its marker.
 */
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "imagery/imagery_layer.h"
#include "model/course.h"
#include "model/marker_type.h"
#include "raster_fixture.h"
#include "temp_folder.h"
#include "tile_server.h"
#include "view_fixture.h"

namespace {

// A source of the test imagery, made in a folder, with the marks it shows.
struct SSourceCase {
  // Shown in the trace of a failing case, as the sources share one test body.
  const char* name;
  // Writes the source and says where it is; empty when it could not be made.
  std::function<std::string(const std::filesystem::path&, const SMark&, std::vector<SMark>&)> make;
};

// Paints the marks into a raster on the given ground and writes it with the named driver. A failed
// write comes back as an empty string, which the test reports before it tries to open a layer.
std::string WriteGround(const std::filesystem::path& path, const SRasterGround& ground,
                        std::vector<SMark>& marks, const std::string& driver,
                        const std::vector<std::string>& options = {}, int overviews = 0) {
  DatasetPtr raster = MakeMarkedRaster(ground, marks);
  return WriteRaster(*raster, path, driver, options, overviews) ? path.string() : std::string();
}

const SSourceCase kFileSources[] = {
    {"WGS 84 GeoTIFF",
     [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
       return WriteGround(folder / "wgs84.tif",
                          {"EPSG:4326", c.latitude, c.longitude, 4e-6, 1400, 1400}, marks, "GTiff");
     }},
    {"UTM GeoTIFF, tiled, with overviews",
     [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
       // 2048 cells of 0.25 m cover 512 m a side, as do the 1024 cells of 0.5 m in the cases
       // below.
       return WriteGround(folder / "utm.tif",
                          {"EPSG:32631", c.latitude, c.longitude, 0.25, 2048, 2048}, marks, "GTiff",
                          {"TILED=YES"}, 3);
     }},
    {"PNG with a world file",
     [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
       // A PNG has no place of its own for a geotransform, so the driver puts it in a small text
       // file beside the picture.
       return WriteGround(folder / "world.png",
                          {"EPSG:32631", c.latitude, c.longitude, 0.5, 1024, 1024}, marks, "PNG",
                          {"WORLDFILE=YES"});
     }},
    {"GeoPackage raster",
     [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
       return WriteGround(folder / "tiles.gpkg",
                          {"EPSG:4326", c.latitude, c.longitude, 5e-6, 1024, 1024}, marks, "GPKG");
     }},
    {"VRT over a UTM GeoTIFF",
     [](const std::filesystem::path& folder, const SMark& c, std::vector<SMark>& marks) {
       if (WriteGround(folder / "inner.tif",
                       {"EPSG:32631", c.latitude, c.longitude, 0.5, 1024, 1024}, marks, "GTiff")
               .empty()) {
         return std::string();
       }
       // Reopened from disk because a VRT refers to its source by file name. It holds no pixels
       // itself, so inner.tif has to stay in the folder while the layer is in use.
       GDALDataset* opened =
           GDALDataset::FromHandle(GDALOpen((folder / "inner.tif").c_str(), GA_ReadOnly));
       const bool ok = opened && WriteRaster(*opened, folder / "mosaic.vrt", "VRT");
       // Closed whether or not the VRT was written.
       if (opened) GDALClose(GDALDataset::ToHandle(opened));
       return ok ? (folder / "mosaic.vrt").string() : std::string();
     }},
    {"MBTiles",
     [](const std::filesystem::path& folder, const SMark&, std::vector<SMark>& marks) {
       int x = 0, y = 0;
       // The centre passed in is not needed: the test took it from this same function, and here
       // the tile numbers are wanted.
       BlockCentre(x, y);
       // MBTiles keeps its pictures as Web Mercator tiles, so the raster is made on that grid from
       // the start.
       DatasetPtr raster = MakeMercatorRaster(kTileZoom, x, y, kBlockTiles, kBlockTiles, marks);
       const auto path = folder / "tiles.mbtiles";
       return WriteRaster(*raster, path, "MBTiles") ? path.string() : std::string();
     }},
};

// A view of the marked ground: a hole plan at a bearing, zoomed or not, or the whole course.
struct SViewCase {
  const char* name;
  double bearing;
  // The fitted rectangle grows by this factor around the picture's own.
  double zoom;
  // Fits a second hole along with the first, which leaves the view unturned whatever the bearing
  // says.
  bool wholeCourse;
};

const SViewCase kViews[] = {
    {"plan, target north", 0, 1, false},  {"plan, bearing 37", 37, 1, false},
    {"plan, bearing 90", 90, 1, false},   {"plan, bearing 200, zoomed", 200, 3, false},
    {"plan, bearing 301", 301, 1, false}, {"plan, bearing 123, zoomed in far", 123, 8, false},
    {"whole course", 45, 1, true},
};

constexpr SRect kPicture{0, 0, 480, 400};

// Every mark inside the picture is drawn where the view draws a marker at its position.
void ExpectMarksOnMarkers(CImageryLayer& layer, const SMark& centre,
                          const std::vector<SMark>& marks) {
  // One layer draws all the views in turn, so anything it keeps from one view must not disturb the
  // next.
  for (const SViewCase& view : kViews) {
    SCOPED_TRACE(view.name);
    CCourse course;
    course.holes.clear();
    course.holes.push_back(std::make_unique<CHole>());
    CHole& hole = *course.holes.back();
    BuildMarkedHole(hole, centre, view.bearing, marks);
    std::vector<const CHole*> fitted{&hole};
    // Declared outside the condition because the list of fitted holes points to it until the fit
    // is done.
    CHole other;
    if (view.wholeCourse) {
      // A second hole to the south-west makes the view the course's, not turned.
      SMark away = centre;
      // 250 m divided by the Earth's radius in metres gives the shift in radians, towards the
      // south.
      away.latitude -= 250 / 6.37e6;
      BuildMarkedHole(other, away, 0, {});
      fitted.push_back(&other);
    }
    // At zoom 3 this adds 480 pixels on each side, so the fitted rectangle is 1440 wide, three
    // times the picture. At zoom 1 it adds nothing.
    const std::int32_t growX = static_cast<std::int32_t>(kPicture.Width() * (view.zoom - 1) / 2);
    const std::int32_t growY = static_cast<std::int32_t>(kPicture.Height() * (view.zoom - 1) / 2);
    CHoleTransform transform;
    transform.Fit(fitted, {kPicture.left - growX, kPicture.top - growY, kPicture.right + growX,
                           kPicture.bottom + growY});
    ASSERT_TRUE(transform.IsValid());
    // Zoomed in, the picture is the part of the view around the first mark.
    SRect shown = kPicture;
    if (view.zoom > 1) {
      const SPoint first = transform.ToPixel(CMarker::Unnumbered(marks[0].latitude, marks[0].longitude, 0));
      // Half the picture's size on each side keeps it 480 by 400. Centring it on a mark ensures
      // that at least one is in view; the middle of a view enlarged eight times might show none.
      shown = {first.x - kPicture.Width() / 2, first.y - kPicture.Height() / 2,
               first.x + kPicture.Width() / 2, first.y + kPicture.Height() / 2};
    }
    const SImageryPicture& picture =
        layer.CompletePicture(ImageryMappingOf(transform), shown, SoonDeadline());
    ASSERT_TRUE(picture.complete) << layer.Status();
    int seen = 0;
    for (const SMark& mark : marks) {
      const SPoint marker = transform.ToPixel(CMarker::Unnumbered(mark.latitude, mark.longitude, 0));
      // Marks outside the shown part have no pixels to look for, so they are skipped and not
      // counted.
      if (!shown.Contains(marker)) continue;
      double x = 0, y = 0;
      // The search widens with the zoom: 8 pixels at zoom 1, 12 at 3 and 22 at 8.
      const int radius = static_cast<int>(6 + 2 * view.zoom);
      ASSERT_TRUE(FindMark(picture, mark, marker.x, marker.y, radius, x, y))
          << "mark " << int(mark.red) << "," << int(mark.green) << "," << int(mark.blue);
      // Marker pixels are whole numbers, so the half moves the comparison to the pixel's centre.
      EXPECT_NEAR(x, marker.x + 0.5, 1.0);
      EXPECT_NEAR(y, marker.y + 0.5, 1.0);
      ++seen;
    }
    // Without this a view that showed no mark at all would pass unchecked.
    EXPECT_GT(seen, 0);
  }
}

TEST(ImageryPlacement, MarksOfRasterFilesLandOnTheirMarkersAtEveryBearing) {
  TempFolder folder;
  int x = 0, y = 0;
  const SMark centre = BlockCentre(x, y);
  for (const SSourceCase& source : kFileSources) {
    SCOPED_TRACE(source.name);
    // A fresh list for each source, since making one is free to change the marks it is given.
    std::vector<SMark> marks = MarksAround(centre);
    const std::string location = source.make(folder.path, centre, marks);
    ASSERT_FALSE(location.empty());
    std::string reason;
    auto layer = CImageryLayer::Open({.location = location}, SImageryOptions{}, reason);
    ASSERT_TRUE(layer) << reason;
    ExpectMarksOnMarkers(*layer, centre, marks);
  }
}

TEST(ImageryPlacement, MarksOfATileServiceLandOnTheirMarkers) {
  TempFolder folder;
  int x = 0, y = 0;
  const SMark centre = BlockCentre(x, y);
  std::vector<SMark> marks = MarksAround(centre);
  DatasetPtr raster = MakeMercatorRaster(kTileZoom, x, y, kBlockTiles, kBlockTiles, marks);
  // The raster and the server take the same zoom and tile numbers, so a requested tile shows the
  // marks where they were painted. The raster is declared first and so outlives the server that
  // was given it.
  CTestTileServer server(*raster, kTileZoom, x, y);
  ASSERT_TRUE(server.IsListening());
  SImageryOptions options;
  // Inside the temporary folder, so that tiles kept by another run cannot answer in place of the
  // server.
  options.diskCacheFolder = folder.path / "cache";
  std::string reason;
  // The zoom limit matches the one level the raster was made for.
  auto layer = CImageryLayer::Open({.location = server.Template("ok"), .maxZoom = kTileZoom},
                                   options, reason);
  ASSERT_TRUE(layer) << reason;
  ExpectMarksOnMarkers(*layer, centre, marks);
}

}  // namespace
