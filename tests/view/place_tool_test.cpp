#include "view/place_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fake_ground_underlay.h"
#include "model/course.h"
#include "view/draw_layout.h"
#include "view/hole_frame.h"
#include "view/snap_index.h"
#include "view/snap_mark.h"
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

TEST_F(PlaceToolTest, EmptyHolePlacesInTheFrameOfTheHoleBefore) {
  document.GetCourse().currentHole = 1;
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  Run(ID_MARKER_OTHER);
  const SPoint at{120, 130};
  Click(at);
  const CMarker* placed = document.GetCourse().GetHole(1)->GetMarker(MarkerType::Othr, 0);
  ASSERT_NE(placed, nullptr);
  // Where hole 1's plan has that pixel, at hole 1's reference height, not at 0, 0.
  CMarker expected = CMarker::CopyWithSameIdentity(*ref);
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
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  CHole& hole = *document.GetCourse().GetHole(1);
  Run(ID_MARKER_REFERENCE);
  EXPECT_TRUE(State(ID_MARKER_REFERENCE).checked);
  const SPoint first{150, 200};
  CMarker expected = CMarker::CopyWithSameIdentity(*ref);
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
  ASSERT_EQ(hole.GetTypeList(MarkerType::Sand)->MarkerCount(), 1);
  EXPECT_TRUE(WithinAPixel(PixelOf(*hole.GetMarker(MarkerType::Sand, 0)), {250, 100}));
  // A second reference replaces the first in one step of its own.
  Run(ID_MARKER_REFERENCE);
  const std::int32_t id = hole.GetReferenceMarker().markerId;
  Click({300, 250});
  EXPECT_EQ(hole.GetTypeList(MarkerType::Ref)->MarkerCount(), 1);
  EXPECT_EQ(hole.GetReferenceMarker().markerId, id);
  EXPECT_EQ(UndoText(), "move marker");
  EXPECT_EQ(UndoCount(), 3);
  document.OnEditUndo();
  EXPECT_NEAR(hole.GetReferenceMarker().latitude, expected.latitude, 1e-12);
  EXPECT_TRUE(host.statusMessages.empty());
}

TEST_F(PlaceToolTest, OverImageryZoomRightOutShowsTheGroundAroundAHoleBegunByHand) {
  // Hole 1 has its reference and a target 100 m north; hole 2 is begun in its frame, which over
  // imagery shows 550 m around hole 1, and its tee placed near that frame's east edge.
  const FakeGroundUnderlay imagery(
      SGroundArea{.latitude = ref->latitude, .longitude = ref->longitude, .halfWidth = 300});
  logic.SetUnderlay(&imagery);
  document.GetCourse().currentHole = 1;
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  CHole& hole = *document.GetCourse().GetHole(1);
  Run(ID_MARKER_REFERENCE);
  const SPoint tee{380, 150};
  Click(tee);
  ASSERT_TRUE(hole.HasReference());
  Paint();
  EXPECT_TRUE(WithinAPixel(PixelOf(hole.GetReferenceMarker()), tee)) << "nothing moved";
  // Its green may lie 500 m further east: beyond the ground hole 1's frame showed.
  CMarker green = CMarker::Unnumbered();
  green.PlaceFromLocal(hole.GetReferenceMarker(), 0, {500, 0, 0});
  EXPECT_FALSE(client.Contains(PixelOf(green)));
  // Not zoomed in: only the view's ground changes, and the view is drawn again for it.
  const int redraws = window.redraws;
  Run(ID_ZOOM_RIGHT_OUT);
  EXPECT_GT(window.redraws, redraws);
  Paint();
  EXPECT_TRUE(client.Contains(PixelOf(green)));
  EXPECT_EQ(logic.Transform().Rotation(), 0);
  // Once it has a target, the hole is its own: ref to target up, nothing more than its markers.
  Run(ID_MARKER_TARGET);
  const SPoint teePixel = PixelOf(hole.GetReferenceMarker());
  Click({teePixel.x, teePixel.y - 40});
  Paint();
  ASSERT_TRUE(hole.HasTarget());
  EXPECT_FALSE(client.Contains(PixelOf(green)));
}

TEST_F(PlaceToolTest, WithNothingToPlaceAHoleByNoToolPlacesAndTheStatusSaysWhy) {
  document.GetCourse().GetHole(0)->Clear();
  logic.OnUpdate(UpdateHint::Course);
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
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tgt)->MarkerCount(), 1);
  EXPECT_EQ(UndoText(), "move marker");
}

// A fairway ring around the middle of the hole, its corners at heights 0, 10, 20 and 30 m, an
// open line of trees above it and a bunker area left open, as a file may hold it; about two
// pixels to the metre.
class InsertAndSnapTest : public PlaceToolTest {
 protected:
  InsertAndSnapTest() {
    CMarkerSet& ring = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined, true);
    const double corners[][3] = {{-30, 20, 0}, {30, 20, 10}, {30, 60, 20}, {-30, 60, 30}};
    for (const auto& c : corners)
      fairway.push_back(CMarkerHandle(Hole(), AddAt(ring, *ref, c[0], c[1], c[2])));
    CMarkerSet& line = AddSet(Hole(), MarkerType::Tree, DisplayMode::Joined);
    for (const double east : {-40.0, 0.0, 40.0}) {
      trees.push_back(CMarkerHandle(Hole(), AddAt(line, *ref, east, east == 0 ? 90 : 80)));
    }
    CMarkerSet& area = AddSet(Hole(), MarkerType::Sand, DisplayMode::FloodFilled, false);
    for (const auto& c : {SPt{50, 10}, SPt{70, 10}, SPt{60, 30}}) {
      bunker.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, c.east, c.north)));
    }
    Paint();
  }
  struct SPt {
    double east, north;
  };
  // The pixel halfway along the segment from one marker to another, moved by (dx, dy).
  SPoint Between(const CMarker& a, const CMarker& b, int dx = 0, int dy = 0) const {
    const SPoint pa = PixelOf(a), pb = PixelOf(b);
    return {(pa.x + pb.x) / 2 + dx, (pa.y + pb.y) / 2 + dy};
  }
  static SPoint Plus(SPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
  std::vector<std::int32_t> IdsOf(const CMarkerSet& set) const {
    std::vector<std::int32_t> ids;
    for (const CMarker& m : set.markers) ids.push_back(m.markerId);
    return ids;
  }
  // The outline of the snap mark around a pixel, as it is drawn.
  std::vector<SLine> MarkAround(SPoint p) const {
    const std::int32_t h = CSnapMark::HalfSizeFor(logic.Transform().SymbolSize());
    const SPoint a{p.x - h, p.y - h}, b{p.x + h + 1, p.y - h}, c{p.x + h + 1, p.y + h + 1},
        d{p.x - h, p.y + h + 1};
    return {{a, b, kBlack}, {b, c, kBlack}, {c, d, kBlack}, {d, a, kBlack}};
  }
  std::vector<SLine> InvertedLines() const {
    std::vector<SLine> lines;
    for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) {
      if (call.invert) lines.push_back({call.points[0], call.points[1], call.pen});
    }
    return lines;
  }

  CMarkerHandles fairway;
  CMarkerHandles trees;
  CMarkerHandles bunker;
};

TEST_F(InsertAndSnapTest, AClickOnASegmentPutsTheMarkerBetweenItsTwoEnds) {
  struct Case {
    const char* name;
    int command;
    MarkerType type;
    // The segment clicked, by its ends among the markers of the set, and how far off it.
    std::size_t from, to;
    int dx, dy;
    // Where the new marker lands in the set; none: it goes into no set of the type.
    std::optional<std::size_t> index;
  };
  const Case cases[] = {
      {"on the bottom edge of the ring", ID_MARKER_FAIRWAY, MarkerType::Fway, 0, 1, 0, 0, 1},
      {"three pixels right of its right edge", ID_MARKER_FAIRWAY, MarkerType::Fway, 1, 2, 3, 0, 2},
      {"on the ring's closing edge", ID_MARKER_FAIRWAY, MarkerType::Fway, 3, 0, -3, 0, 4},
      {"on the closing edge of an open area", ID_MARKER_SAND, MarkerType::Sand, 2, 0, 0, 0, 3},
      {"inside an area's edge", ID_MARKER_SAND, MarkerType::Sand, 0, 1, 0, -2, 1},
      {"on the line of trees", ID_MARKER_TREE, MarkerType::Tree, 1, 2, 0, 1, 2},
      {"six pixels off the edge", ID_MARKER_FAIRWAY, MarkerType::Fway, 0, 1, 0, 6, std::nullopt},
      {"across the gap an open line leaves", ID_MARKER_TREE, MarkerType::Tree, 2, 0, 0, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.command);
    const CMarkerHandles& markers =
        c.type == MarkerType::Fway ? fairway : (c.type == MarkerType::Tree ? trees : bunker);
    const CMarkerTypeList& list = *Hole().GetTypeList(c.type);
    const CMarkerSet& set = *Hole().FindSetOf(markers[0]->markerId);
    const std::vector<SSetLayout> before = list.GetLayout();
    const std::vector<std::int32_t> idsBefore = IdsOf(set);
    const SPoint at = Between(*markers[c.from], *markers[c.to], c.dx, c.dy);
    const int steps = UndoCount();
    Click(at);
    ASSERT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(UndoText(), "add marker");
    if (!c.index) {
      EXPECT_EQ(IdsOf(set), idsBefore);
      EXPECT_EQ(list.sets.size(), before.size() + 1) << "a point of its own";
      document.OnEditUndo();
      Paint();
      continue;
    }
    ASSERT_EQ(list.sets.size(), before.size()) << "no new set";
    std::vector<std::int32_t> ids = IdsOf(set);
    ASSERT_EQ(ids.size(), idsBefore.size() + 1);
    const std::int32_t added = ids[*c.index];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(*c.index));
    EXPECT_EQ(ids, idsBefore) << "the others keep their order";
    const CMarker& placed = *Hole().FindMarker(added);
    // Onto the segment, not where the pointer was, at the height between the two ends.
    EXPECT_TRUE(WithinAPixel(PixelOf(placed), Between(*markers[c.from], *markers[c.to])));
    const double low = std::min(markers[c.from]->altitude, markers[c.to]->altitude);
    const double high = std::max(markers[c.from]->altitude, markers[c.to]->altitude);
    EXPECT_GE(placed.altitude, low);
    EXPECT_LE(placed.altitude, high);
    EXPECT_NEAR(placed.altitude, (low + high) / 2, (high - low) * 0.05 + 1e-9);
    const CMarker kept = CMarker::CopyWithSameIdentity(placed);
    const std::vector<SSetLayout> after = list.GetLayout();
    document.OnEditUndo();
    EXPECT_EQ(list.GetLayout(), before);
    EXPECT_EQ(Hole().FindMarker(added), nullptr);
    document.OnEditRedo();
    EXPECT_EQ(list.GetLayout(), after);
    ASSERT_NE(Hole().FindMarker(added), nullptr);
    EXPECT_EQ(Hole().FindMarker(added)->latitude, kept.latitude);
    EXPECT_EQ(Hole().FindMarker(added)->altitude, kept.altitude);
    document.OnEditUndo();
    Paint();
  }
}

TEST_F(InsertAndSnapTest, MarkersOfAnotherTypeGoBesideTheLineNotIntoIt) {
  Run(ID_MARKER_WATER);
  Click(Between(*fairway[0], *fairway[1]));
  EXPECT_EQ(Hole().FindSetOf(fairway[0]->markerId)->GetCount(), 4);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Wat)->MarkerCount(), 1);
}

TEST_F(InsertAndSnapTest, ALineBeingPlacedGoesOnOverASegment) {
  Run(ID_MARKER_FAIRWAY);
  Run(ID_LINK);
  // The first marker of a new line lands on the ring's edge: into the ring instead.
  Click(Between(*fairway[0], *fairway[1]));
  EXPECT_EQ(Hole().FindSetOf(fairway[0]->markerId)->GetCount(), 5);
  // The next marker begins the line; the one after continues it across the ring's edge.
  Click({60, 40});
  Click(Between(*fairway[1], *fairway[2]));
  EXPECT_EQ(Hole().FindSetOf(fairway[0]->markerId)->GetCount(), 5);
  const CMarkerTypeList& list = *Hole().GetTypeList(MarkerType::Fway);
  ASSERT_EQ(list.sets.size(), 2u);
  EXPECT_EQ(list.sets[1]->displayMode, DisplayMode::Joined);
  EXPECT_EQ(list.sets[1]->GetCount(), 2);
}

TEST_F(InsertAndSnapTest, ANewMarkerNearAnotherTakesItsPlaceAndHeightExactly) {
  const SnapCase cases[] = {
      {"on it", 0, 0, {}, true},
      {"four pixels off both ways", 4, -4, {}, true},
      {"six pixels off", 0, 6, {}, true},
      {"six and a half pixels off", 5, 4, {}, false},
      {"with Ctrl", 2, 1, {.ctrl = true}, false},
      {"with Shift", 2, 1, {.shift = true}, true},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A bunker corner onto the fairway's corner.
    Run(ID_MARKER_SAND);
    const CMarker& corner = *fairway[2];
    Click(Plus(PixelOf(corner), c.dx, c.dy), c.keys);
    const CMarkerTypeList& sand = *Hole().GetTypeList(MarkerType::Sand);
    const CMarker& placed = sand.sets.back()->markers.back();
    ASSERT_NE(placed.markerId, corner.markerId);
    EXPECT_EQ(placed.latitude == corner.latitude && placed.longitude == corner.longitude,
              c.snapped);
    EXPECT_EQ(placed.altitude, c.snapped ? corner.altitude : ref->altitude);
    document.OnEditUndo();
    Paint();
  }
}

TEST_F(InsertAndSnapTest, NearACornerTheMarkerSnapsAndWithCtrlGoesIntoTheEdge) {
  Run(ID_MARKER_FAIRWAY);
  const SPoint nearCorner = Plus(PixelOf(*fairway[1]), 0, -3);
  Click(nearCorner);
  EXPECT_EQ(Hole().FindSetOf(fairway[0]->markerId)->GetCount(), 4) << "snapped, not inserted";
  const CMarker& point = Hole().GetTypeList(MarkerType::Fway)->sets.back()->markers.back();
  EXPECT_EQ(point.latitude, fairway[1]->latitude);
  document.OnEditUndo();
  Paint();
  Click(nearCorner, {.ctrl = true});
  EXPECT_EQ(IdsOf(*Hole().FindSetOf(fairway[0]->markerId)).size(), 5u);
  EXPECT_NE(Hole().FindSetOf(fairway[0]->markerId)->markers[2].latitude, fairway[1]->latitude);
}

TEST_F(InsertAndSnapTest, TheSnapMarkFollowsThePointerAndGoesWithTheRepaint) {
  Run(ID_MARKER_SAND);
  const SPoint corner = PixelOf(*fairway[2]);
  const SPoint tree = PixelOf(*trees[1]);
  MoveTo(Plus(corner, 3, 2));
  EXPECT_EQ(InvertedLines(), MarkAround(corner));
  // Within the radius of the same marker nothing is drawn again.
  MoveTo(Plus(corner, -2, 1));
  EXPECT_EQ(InvertedLines().size(), 4u);
  // From one marker to the next: erased there, drawn here.
  MoveTo(Plus(tree, 1, 1));
  std::vector<SLine> expected = MarkAround(corner);
  for (const SLine& line : MarkAround(corner)) expected.push_back(line);
  for (const SLine& line : MarkAround(tree)) expected.push_back(line);
  EXPECT_EQ(InvertedLines(), expected);
  // Away from every marker, with Ctrl, out of the view: nothing is left on the picture.
  MoveTo({5, 5});
  EXPECT_TRUE(InvertedLinesErased(surface));
  MoveTo(tree);
  MoveTo(tree, {.ctrl = true});
  EXPECT_TRUE(InvertedLinesErased(surface));
  MoveTo(tree);
  logic.PointerLeft(surface);
  EXPECT_TRUE(InvertedLinesErased(surface));
  // A paint takes the mark: the next move draws it afresh and erases nothing.
  MoveTo(tree);
  Paint();
  MoveTo(Plus(tree, 1, 0));
  EXPECT_EQ(InvertedLines(), MarkAround(tree));
  // Another tool leaves no mark behind: the picture is painted again.
  Run(ID_SELECT);
  EXPECT_EQ(window.redraws, 1);
  MoveTo(tree);
  EXPECT_EQ(InvertedLines(), MarkAround(tree)) << "the select tool shows no mark";
}

}  // namespace
