#include "view/place_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/course.h"
#include "view_fixture.h"

namespace {

// The pixel a placed marker maps back to may be its neighbour: the place is the pixel's corner.
bool WithinAPixel(SPoint a, SPoint b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

class PlaceToolTest : public ViewFixture {
 protected:
  PlaceToolTest() {
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, 0, 100);
    Paint();
  }
  CMarkerHandle ref;
};

TEST_F(PlaceToolTest, TypeCommandsChooseThePlaceToolWithTheirCheckMark) {
  EXPECT_TRUE(Run(ID_MARKER_TREE));
  EXPECT_EQ(logic.Tool(), ViewTool::PlaceTool);
  EXPECT_TRUE(State(ID_MARKER_TREE).checked);
  EXPECT_FALSE(State(ID_MARKER_GREEN).checked);
  EXPECT_FALSE(State(ID_MEASURE).checked);
  // Link is a switch while placing, enabled whatever is selected.
  EXPECT_TRUE(State(ID_LINK).enabled);
  EXPECT_FALSE(State(ID_LINK).checked);
  Run(ID_LINK);
  EXPECT_TRUE(State(ID_LINK).checked);
  // Choosing a type again starts with separate markers.
  Run(ID_MARKER_GREEN);
  EXPECT_TRUE(State(ID_MARKER_GREEN).checked);
  EXPECT_FALSE(State(ID_LINK).checked);
  document.SetWholeCourse(true);
  EXPECT_FALSE(State(ID_MARKER_GREEN).enabled);
}

TEST_F(PlaceToolTest, EachClickAddsOneMarkerAtTheReferencesHeight) {
  Run(ID_MARKER_SAND);
  const SPoint at{150, 120};
  Click(at);
  Click({250, 120});
  ASSERT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 2);
  EXPECT_EQ(UndoCount(), 2);
  EXPECT_EQ(UndoText(), "add marker");
  const CMarker& placed = *Hole().GetMarker(MarkerType::Sand, 0);
  EXPECT_EQ(placed.altitude, ref->altitude);
  EXPECT_TRUE(WithinAPixel(PixelOf(placed), at));
  EXPECT_NE(placed.markerId, ref->markerId);
  // Separate points, and the hole list hears of it.
  EXPECT_EQ(Hole().GetSet(MarkerType::Sand, 0)->displayMode, DisplayMode::Individual);
  EXPECT_EQ(host.hints.back(), UpdateHint::ViewEdit);
  document.OnEditUndo();
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 1);
}

TEST_F(PlaceToolTest, LinkedPlacingJoinsTheMarkersIntoOneLine) {
  Run(ID_MARKER_TREE);
  Run(ID_LINK);
  for (const SPoint p : {SPoint{100, 100}, SPoint{150, 80}, SPoint{200, 100}}) Click(p);
  const CMarkerTypeList& trees = *Hole().GetTypeList(MarkerType::Tree);
  ASSERT_EQ(trees.sets.size(), 1u);
  EXPECT_EQ(trees.sets[0]->displayMode, DisplayMode::Joined);
  EXPECT_EQ(trees.sets[0]->GetCount(), 3);
  EXPECT_TRUE(WithinAPixel(PixelOf(trees.sets[0]->markers[2]), {200, 100}));
  EXPECT_EQ(UndoCount(), 3);
  // Linking off and on again starts a new line.
  Run(ID_LINK);
  Run(ID_LINK);
  Click({100, 200});
  Click({150, 200});
  EXPECT_EQ(trees.sets.size(), 2u);
  EXPECT_EQ(trees.sets[1]->GetCount(), 2);
}

TEST_F(PlaceToolTest, HoleWithoutReferencePlacesAtZero) {
  document.GetCourse().currentHole = 1;
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  Run(ID_MARKER_OTHER);
  Click({120, 130});
  const CMarker* placed = document.GetCourse().GetHole(1)->GetMarker(MarkerType::Othr, 0);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->latitude, 0);
  EXPECT_EQ(placed->longitude, 0);
  EXPECT_EQ(placed->altitude, 0);
}

TEST_F(PlaceToolTest, ASecondTargetMovesTheFirst) {
  Run(ID_MARKER_TARGET);
  Click({200, 40});
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tgt)->MarkerCount(), 1);
  EXPECT_EQ(UndoText(), "move marker");
}

}  // namespace
