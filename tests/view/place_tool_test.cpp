#include "view/place_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/course.h"
#include "view/hole_frame.h"
#include "view_fixture.h"

namespace {

int MarkerCountOf(const CHole& hole) {
  int count = 0;
  for (const auto& list : hole.typeLists) count += list.MarkerCount();
  return count;
}

// The pixel a placed marker maps back to may be its neighbour: the place is the pixel's corner.
bool WithinAPixel(SPoint a, SPoint b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

class PlaceToolTest : public ViewFixture {
 protected:
  PlaceToolTest() {
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), Tgt), *ref, 0, 100);
    Paint();
  }
  CMarkerHandle ref;
};

TEST_F(PlaceToolTest, TypeCommandsChooseThePlaceToolWithTheirCheckMark) {
  EXPECT_TRUE(Run(ID_MARKER_TREE));
  EXPECT_EQ(logic.Tool(), PlaceTool);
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
  ASSERT_EQ(Hole().GetTypeList(Sand)->MarkerCount(), 2);
  EXPECT_EQ(UndoCount(), 2);
  EXPECT_EQ(UndoText(), "add marker");
  const CMarker& placed = *Hole().GetMarker(Sand, 0);
  EXPECT_EQ(placed.altitude, ref->altitude);
  EXPECT_TRUE(WithinAPixel(PixelOf(placed), at));
  EXPECT_NE(placed.markerId, ref->markerId);
  // Separate points, and the hole list hears of it.
  EXPECT_EQ(Hole().GetSet(Sand, 0)->displayMode, Individual);
  EXPECT_EQ(host.hints.back(), HintViewEdit);
  document.OnEditUndo();
  EXPECT_EQ(Hole().GetTypeList(Sand)->MarkerCount(), 1);
}

TEST_F(PlaceToolTest, LinkedPlacingJoinsTheMarkersIntoOneLine) {
  Run(ID_MARKER_TREE);
  Run(ID_LINK);
  for (const SPoint p : {SPoint{100, 100}, SPoint{150, 80}, SPoint{200, 100}}) Click(p);
  const CMarkerTypeList& trees = *Hole().GetTypeList(Tree);
  ASSERT_EQ(trees.sets.size(), 1u);
  EXPECT_EQ(trees.sets[0]->displayMode, Joined);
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

TEST_F(PlaceToolTest, EmptyHolePlacesInTheFrameOfTheHoleBefore) {
  document.GetCourse().currentHole = 1;
  logic.OnUpdate(HintHole);
  Paint();
  Run(ID_MARKER_OTHER);
  const SPoint at{120, 130};
  Click(at);
  const CMarker* placed = document.GetCourse().GetHole(1)->GetMarker(Othr, 0);
  ASSERT_NE(placed, nullptr);
  // Where hole 1's plan has that pixel, at hole 1's reference height, not at 0, 0.
  CMarker expected(*ref, true);
  CHoleTransform holeOne;
  holeOne.FitHole(*document.GetCourse().GetHole(0), client);
  holeOne.ToPosition(at.x, at.y, expected);
  EXPECT_NEAR(placed->latitude, expected.latitude, 1e-12);
  EXPECT_NEAR(placed->longitude, expected.longitude, 1e-12);
  EXPECT_EQ(placed->altitude, ref->altitude);
  EXPECT_TRUE(host.statusMessages.empty());
}

TEST_F(PlaceToolTest, TheReferenceToolStartsAHoleWhereTheUserClicks) {
  document.GetCourse().currentHole = 1;
  logic.OnUpdate(HintHole);
  Paint();
  CHole& hole = *document.GetCourse().GetHole(1);
  Run(ID_MARKER_REFERENCE);
  EXPECT_TRUE(State(ID_MARKER_REFERENCE).checked);
  const SPoint first{150, 200};
  CMarker expected(*ref, true);
  logic.Transform().ToPosition(first.x, first.y, expected);
  Click(first);
  ASSERT_TRUE(hole.HasReference());
  EXPECT_EQ(UndoText(), "add marker");
  EXPECT_NEAR(hole.GetReferenceMarker().latitude, expected.latitude, 1e-12);
  EXPECT_NEAR(hole.GetReferenceMarker().longitude, expected.longitude, 1e-12);
  Paint();
  // The first click stays where it was made, and the other tools work in the hole.
  EXPECT_TRUE(WithinAPixel(PixelOf(hole.GetReferenceMarker()), first));
  Run(ID_MARKER_SAND);
  Click({250, 100});
  Paint();
  ASSERT_EQ(hole.GetTypeList(Sand)->MarkerCount(), 1);
  EXPECT_TRUE(WithinAPixel(PixelOf(*hole.GetMarker(Sand, 0)), {250, 100}));
  // A second reference replaces the first in one step of its own.
  Run(ID_MARKER_REFERENCE);
  const std::int32_t id = hole.GetReferenceMarker().markerId;
  Click({300, 250});
  EXPECT_EQ(hole.GetTypeList(Ref)->MarkerCount(), 1);
  EXPECT_EQ(hole.GetReferenceMarker().markerId, id);
  EXPECT_EQ(UndoText(), "move marker");
  EXPECT_EQ(UndoCount(), 3);
  document.OnEditUndo();
  EXPECT_NEAR(hole.GetReferenceMarker().latitude, expected.latitude, 1e-12);
  EXPECT_TRUE(host.statusMessages.empty());
}

TEST_F(PlaceToolTest, WithNothingToPlaceAHoleByNoToolPlacesAndTheStatusSaysWhy) {
  document.GetCourse().GetHole(0)->Clear();
  logic.OnUpdate(HintCourse);
  Paint();
  for (const int command : {ID_MARKER_REFERENCE, ID_MARKER_SAND, ID_MARKER_TARGET}) {
    SCOPED_TRACE(command);
    host.statusMessages.clear();
    Run(command);
    Click({200, 150});
    EXPECT_EQ(MarkerCountOf(Hole()), 0);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(host.statusMessages, std::vector<std::string>{kNoReferenceYet});
  }
  // No place lies under the pointer either.
  readouts.position = "Lat: 0 0' 0.0000\" N, Long: 0 0' 0.0000\" E";
  MoveTo({210, 160});
  EXPECT_EQ(readouts.position, "");
}

TEST_F(PlaceToolTest, ASecondTargetMovesTheFirst) {
  Run(ID_MARKER_TARGET);
  Click({200, 40});
  EXPECT_EQ(Hole().GetTypeList(Tgt)->MarkerCount(), 1);
  EXPECT_EQ(UndoText(), "move marker");
}

}  // namespace
