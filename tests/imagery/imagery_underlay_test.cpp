/*
 * Draws a course onto a surface that records its calls, then checks where the imagery falls among
 * them. One raster is written to disk, opened as a layer and wrapped in an underlay that the cases
 * share. The cases vary the hole, the framing of empty holes and whether the underlay is passed at
 * all. Order is judged by comparing the indices of first calls.
 */
#include "view/imagery_underlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imagery/imagery_layer.h"
#include "model/course.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "view/course_picture.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"
#include "view_fixture.h"

namespace {

// Gives the index of the first recorded call whose op is in the list, or -1 if there is none. The
// result is signed so that -1 sorts below every real index.
std::ptrdiff_t FirstOf(const CRecordingSurface& surface, std::initializer_list<DrawOp> ops) {
  const auto at = std::find_if(surface.calls.begin(), surface.calls.end(), [&](const SDrawCall& c) {
    return std::find(ops.begin(), ops.end(), c.op) != ops.end();
  });
  return at == surface.calls.end() ? -1 : at - surface.calls.begin();
}

TEST(ImageryUnderlay, ImageryIsDrawnAfterTheBackgroundAndBeforeAnyMarker) {
  TempFolder folder;
  const SMark centre{0.9, 0.1};
  std::vector<SMark> marks = MarksAround(centre);
  // Moves the marks to pixel centres, so the hole built from them further down must come after
  // this.
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 0.5, 1024, 1024}, marks);
  ASSERT_TRUE(WriteRaster(*raster, folder.path / "o.tif", "GTiff"));
  std::string reason;
  auto layer = CImageryLayer::Open({.location = (folder.path / "o.tif").string()}, {}, reason);
  ASSERT_TRUE(layer) << reason;
  // The underlay is given a raw pointer, so the layer has to outlive it. The deadline is one
  // moment shared by the cases, not thirty seconds for each.
  const CImageryUnderlay underlay({{layer.get(), 0.6}},
                                  std::chrono::steady_clock::now() + std::chrono::seconds(30));

  CCourse course;
  course.holes.clear();
  course.holes.push_back(std::make_unique<CHole>());
  BuildMarkedHole(*course.holes.back(), centre, 60, marks);
  // Left without content: this is the empty hole that index 1 selects.
  course.holes.push_back(std::make_unique<CHole>());
  constexpr EmptyHoleFraming kEditor = EmptyHoleFraming::Borrowed;
  constexpr EmptyHoleFraming kPaper = EmptyHoleFraming::NotFitted;
  const struct {
    const char* name;
    bool wholeCourse;
    int currentHole;
    bool withUnderlay;
    EmptyHoleFraming emptyHoles;
    bool drawn;
  } cases[] = {{"hole plan", false, 0, true, kPaper, true},
               {"whole course", true, 0, true, kPaper, true},
               {"no imagery asked for", false, 0, false, kEditor, false},
               {"an empty hole, in the frame of the hole before it", false, 1, true, kEditor, true},
               {"an empty hole on paper, with no frame", false, 1, true, kPaper, false}};
  const SRect client{0, 0, 320, 400};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    course.currentHole = c.currentHole;
    CRecordingSurface surface;
    const SDrawLayout layout = PrepareViewSurface(surface, client);
    SDisplayPreferences preferences;
    preferences.underlay = c.withUnderlay ? &underlay : nullptr;
    preferences.emptyHoles = c.emptyHoles;
    CHoleTransform transform;
    ASSERT_TRUE(DrawCoursePicture(surface, &course, c.wholeCourse, layout, CZoomState(),
                                  preferences, SPictureOptions{}, transform));
    const std::ptrdiff_t image = FirstOf(surface, {DrawOp::DrawImage});
    ASSERT_EQ(image >= 0, c.drawn);
    // Without an image the index is -1, and there is no call to look up.
    if (!c.drawn) continue;
    const SDrawCall& call = surface.calls[static_cast<std::size_t>(image)];
    EXPECT_EQ(call.rect, client);
    EXPECT_EQ(call.opacity, 0.6);
    EXPECT_LT(FirstOf(surface, {DrawOp::FillRect}), image);
    const std::ptrdiff_t marker =
        FirstOf(surface, {DrawOp::Rectangle, DrawOp::LineTo, DrawOp::Polygon});
    // Asserted first so that a marker that was never drawn is told apart from one drawn too early.
    ASSERT_GE(marker, 0);
    EXPECT_LT(image, marker);
  }
}

}  // namespace
