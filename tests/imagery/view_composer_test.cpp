/*
 * Checks the mapping between view plane and globe, and the drawing of a view from raster pieces.
 * The first test takes plane positions to latitude and longitude, brings them back with
 * PlanPosition, and compares them with where PlaceFromLocal puts a marker. The second plans a view
 * over a raster file, then draws that one plan several times while the lookup holds back the
 * pieces of some levels, and looks for the mark in each result.
 */
#include "imagery/view_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "imagery/raster_file.h"
#include "raster_fixture.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

TEST(ViewMapping, PixelsGoBackToThePositionsMarkersAreDrawnFrom) {
  const struct {
    double latitude;
    double rotation;
    double x;
    double y;
  } cases[] = {{0.9, 0, 120, -35},
               {0.9, 0.646, -300, 410},
               {-0.6, 3.1, 12.5, 0.25},
               {0.2, -2.2, 5000, 800},
               {1.3, 1.5, -40, -900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    const CMarker origin = CMarker::Unnumbered(c.latitude, 0.1, 20);
    const SLocalFrame frame(origin, EarthRadius(origin.latitude), c.rotation);
    const SGeoPosition p = PlaneToPosition(frame, c.x, c.y);
    double x = 0, y = 0;
    PlanPosition(frame, CMarker::Unnumbered(p.latitude, p.longitude, 0), x, y);
    EXPECT_NEAR(x, c.x, 1e-8);
    EXPECT_NEAR(y, c.y, 1e-8);
    // The same place as the editor's own way back from the plane.
    CMarker placed = CMarker::Unnumbered(0, 0, 0);
    placed.PlaceFromLocal(origin, c.rotation, {c.x, c.y, 0, 0});
    // On the Earth's radius of about 6.4 million metres, 1e-12 radians is some 6 micrometres.
    EXPECT_NEAR(placed.latitude, p.latitude, 1e-12);
    EXPECT_NEAR(placed.longitude, p.longitude, 1e-12);
  }
}

TEST(ViewComposer, MissingPiecesAreFilledFromACoarserLevelAtHand) {
  TempFolder folder;
  const SMark centre{0.9, 0.1};
  std::vector<SMark> marks = {{centre.latitude, centre.longitude, 255, 0, 0}};
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 0.5, 1024, 1024}, marks);
  ASSERT_TRUE(WriteRaster(*raster, folder.path / "two.tif", "GTiff", {"TILED=YES"}, 1));
  std::string reason;
  auto file = CRasterFile::Open((folder.path / "two.tif").string(), reason);
  ASSERT_TRUE(file) << reason;
  auto composer = CViewComposer::Make(file->Description(), reason);
  ASSERT_TRUE(composer) << reason;

  const CMarker origin = CMarker::Unnumbered(marks[0].latitude, marks[0].longitude, 0);
  const SRect rect{0, 0, 200, 160};
  // The mark is the origin of the frame, so it lands at the offsets, pixel (100, 80), the middle
  // of the 200 by 160 rectangle, whatever the rotation. scaleY is negative because pixel rows grow
  // downwards while the plane's y grows upwards.
  const SViewMapping mapping{.frame = SLocalFrame(origin, EarthRadius(origin.latitude), 0.4),
                             .scaleX = 2,
                             .offsetX = 100,
                             .scaleY = -2,
                             .offsetY = 80};
  const SViewPlan plan = composer->Plan(mapping, rect);
  // The cases below rest on this: level 1 is a coarser substitute only if the plan asks for level
  // 0.
  ASSERT_EQ(plan.level, 0);
  const std::atomic<bool> never{false};
  const struct {
    const char* name;
    // The levels whose pieces are at hand.
    std::vector<std::int32_t> levels;
    bool complete;
    bool drawn;
  } cases[] = {{"every level", {0, 1}, true, true},
               {"only the coarser level", {1}, false, true},
               {"nothing yet", {}, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PieceLookup lookup = [&](const SPieceKey& key) -> std::shared_ptr<const SArgbImage> {
      // A null pointer tells Draw that the piece is not at hand.
      if (std::find(c.levels.begin(), c.levels.end(), key.level) == c.levels.end()) return nullptr;
      SPieceResult result = file->ReadPiece(key, never);
      return std::make_shared<const SArgbImage>(std::move(result.image));
    };
    bool complete = false;
    // The last member can stay false, since FindMark reads just the rectangle and the image.
    SImageryPicture picture{rect, composer->Draw(plan, lookup, complete), false};
    EXPECT_EQ(complete, c.complete);
    const bool anything = std::any_of(picture.image.pixels.begin(), picture.image.pixels.end(),
                                      [](std::uint32_t p) { return p != 0; });
    EXPECT_EQ(anything, c.drawn);
    double x = 0, y = 0;
    EXPECT_EQ(FindMark(picture, marks[0], 100, 80, 12, x, y), c.drawn);
    if (c.drawn) {
      EXPECT_NEAR(x, 100, 1.5);
      EXPECT_NEAR(y, 80, 1.5);
    }
  }
}

}  // namespace
