/*
 * Checks that hole thumbnails show the imagery of the layer stack beneath their markers. The tests
 * write a raster, let the stack open it, build holes at known marks and paint a CThumbnailList
 * whose underlay is a CThumbnailImagery over that stack. A recording surface keeps the draw calls,
 * so a test can compare the image drawn with the markers drawn above it. Pieces of imagery arrive
 * through the fixture's work queue, so a painting may be incomplete until that queue has run.
 */
#include "layers/thumbnail_imagery.h"

#include <gtest/gtest.h>

#include "holelist/thumbnail_list.h"
#include "layers_fixture.h"
#include "model/course.h"
#include "model/marker_type.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view_fixture.h"

namespace {

// The tree markers a thumbnail drew, each a single pixel.
std::vector<SPoint> TreePixels(const CRecordingSurface& surface, const SRect& within) {
  // A tree shows up as a line in the tree colour that ends one pixel right of its start, such as
  // from x 40 to 41. Longer lines of that colour are passed over, and so are trees outside the
  // given rectangle, because one surface holds all the thumbnails.
  const SRgb tree = MarkerTypeInfo(MarkerType::Tree).colour;
  std::vector<SPoint> points;
  for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) {
    if (call.pen == tree && call.points[1].x == call.points[0].x + 1 &&
        within.Contains(call.points[0])) {
      points.push_back(call.points[0]);
    }
  }
  return points;
}

class ThumbnailImagery : public ::testing::Test, public LayersFixture {};

TEST_F(ThumbnailImagery, EveryThumbnailFillsInWhileTheCourseViewAsksForOtherPieces) {
  const SMark centre{0.9, 0.1};
  std::vector<SMark> marks = MarksAround(centre);
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 1.0, 1024, 1024}, marks);
  ASSERT_TRUE(WriteRaster(*raster, folder.path / "ortho.tif", "GTiff", {"TILED=YES"}, 3));
  stack.Add(LayerOf((folder.path / "ortho.tif").string()), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());

  CCourse course;
  course.ResetToDefault();
  course.holes.resize(3);
  BuildMarkedHole(*course.holes[0], centre, 30, marks);
  BuildMarkedHole(*course.holes[1], centre, 200, marks);
  // Far from the imagery: its thumbnail has nothing to wait for.
  BuildMarkedHole(*course.holes[2], {centre.latitude + 0.01, centre.longitude}, 90, {});
  CThumbnailList list;
  list.client = {0, 0, 300, 2000};
  list.Attach(course);
  const CThumbnailImagery thumbnails(stack);
  list.underlay = &thumbnails;

  // The course view, zoomed in elsewhere, asks for its own pieces at every turn.
  CHoleTransform zoomedIn;
  // The rectangle is 6480 by 6400 pixels around (240, 200), the middle of the 480 by 400 view. The
  // hole is fitted far larger than the view, so only a part of it shows.
  zoomedIn.FitHole(*course.holes[0], {-3000, -3000, 3480, 3400});
  bool placed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!placed && std::chrono::steady_clock::now() < deadline) {
    CRecordingSurface view;
    // The view draws before the list on each turn, so its requests compete with those of the
    // thumbnails throughout the wait.
    stack.DrawUnder(view, zoomedIn, {0, 0, 480, 400});
    CRecordingSurface surface;
    list.Paint(surface, course);
    const auto images = surface.Calls(DrawOp::DrawImage);
    // The hole far from the imagery gets an image too. The count must hold on every turn, also
    // while pieces are still missing.
    ASSERT_EQ(images.size(), 3u);
    placed = true;
    for (std::size_t h = 0; h < 2; ++h) {
      const SRect& frame = list.thumbnails[h]->rectangle;
      const SDrawCall& image = images[h];
      ASSERT_EQ(image.rect,
                (SRect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}))
          << "inside the frame";
      const SImageryPicture picture{.rect = image.rect,
                                    .image = {.width = image.imageWidth,
                                              .height = image.imageHeight,
                                              .pixels = image.imagePixels},
                                    .complete = true};
      const std::vector<SPoint> trees = TreePixels(surface, frame);
      // Trees and marks are paired by index below, so the counts must agree and the trees must be
      // drawn in the order of the marks.
      ASSERT_EQ(trees.size(), marks.size());
      for (std::size_t m = 0; m < marks.size(); ++m) {
        double x = 0, y = 0;
        // A pixel's middle lies half a pixel past its index: for a tree at x 40 the mark may be
        // found from 39.5 to 41.5. After the first miss placed stays false for this turn and the
        // remaining searches are skipped.
        placed = placed && FindMark(picture, marks[m], trees[m].x, trees[m].y, 6, x, y) &&
                 std::abs(x - (trees[m].x + 0.5)) <= 1 && std::abs(y - (trees[m].y + 0.5)) <= 1;
      }
    }
    if (!placed) work.WaitAndRunPosted(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(placed) << "every thumbnail's marks under its tree markers";
}

TEST_F(ThumbnailImagery, HiddenLayersAndAHoleWithoutAReferenceDrawNothing) {
  const SMark centre{0.9, 0.1};
  std::vector<SMark> none;
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 1.0, 256, 256}, none);
  ASSERT_TRUE(WriteRaster(*raster, folder.path / "o.tif", "GTiff"));
  stack.Add(LayerOf((folder.path / "o.tif").string()), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());
  CCourse course;
  course.ResetToDefault();
  // The second hole stays as ResetToDefault left it, without a reference, so the visible layer
  // gives one image and not two.
  course.holes.resize(2);
  BuildMarkedHole(*course.holes[0], centre, 0, {});
  CThumbnailList list;
  list.client = {0, 0, 100, 600};
  list.Attach(course);
  const CThumbnailImagery thumbnails(stack);
  list.underlay = &thumbnails;
  const struct {
    const char* name;
    bool visible;
    std::size_t images;
  } cases[] = {{"shown", true, 1}, {"hidden", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The shown case comes first: it proves that this list does draw an image, without which the
    // zero of the hidden case would say little.
    stack.SetVisible(0, c.visible);
    CRecordingSurface surface;
    list.Paint(surface, course);
    EXPECT_EQ(surface.Calls(DrawOp::DrawImage).size(), c.images);
  }
}

}  // namespace
