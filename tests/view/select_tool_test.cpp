#include "view/select_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/course.h"
#include "view/draw_layout.h"
#include "view/snap_mark.h"
#include "view_fixture.h"

namespace {

// A hole pointing north: three separate sand markers, a fairway line of three and a closed
// water area of four, about 2.3 pixels per metre in the 400 by 300 view.
class SelectToolTest : public ViewFixture {
 protected:
  SelectToolTest() {
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, 0, 100);
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    for (const double east : {20.0, 30.0, 40.0})
      bunkers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, east, 30, 2)));
    CMarkerSet& line = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined);
    for (const double north : {40.0, 60.0, 80.0})
      fairway.push_back(CMarkerHandle(Hole(), AddAt(line, *ref, -30, north)));
    CMarkerSet& area = AddSet(Hole(), MarkerType::Wat, DisplayMode::FloodFilled, true);
    pond.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 20, 60)));
    pond.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 40, 60)));
    pond.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 40, 80)));
    pond.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 20, 80)));
    Paint();
    Run(ID_SELECT);
  }

  std::vector<std::int32_t> Ids(const std::vector<CMarker*>& markers) const {
    std::vector<std::int32_t> ids;
    for (const CMarker* m : markers) ids.push_back(m->markerId);
    return ids;
  }
  static SPoint Plus(SPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
  // Metres between two positions of a marker.
  static double Metres(const CMarker& a, const CMarker& b) { return b.ProjectFrom(a).distance; }

  CMarkerHandle ref;
  CMarkerHandles bunkers;
  CMarkerHandles fairway;
  CMarkerHandles pond;
};

struct ReleaseCase {
  int dx;
  int dy;
  bool drag;
};

TEST_F(SelectToolTest, ReleaseWithinThreePixelsIsAClickOnTheMarkerUnderTheReleasePoint) {
  const ReleaseCase cases[] = {{0, 0, false}, {3, -3, false}, {-3, 2, false},
                               {4, 0, true},  {0, -4, true},  {-5, 5, true}};
  for (const ReleaseCase& c : cases) {
    const CMarker& bunker = *bunkers[1];
    const CMarker before = CMarker::CopyWithSameIdentity(bunker);
    const int steps = UndoCount();
    const SPoint at = PixelOf(bunker);
    Press(at);
    MoveTo(Plus(at, c.dx, c.dy));
    Release(Plus(at, c.dx, c.dy));
    if (c.drag) {
      EXPECT_EQ(UndoCount(), steps + 1) << c.dx << "," << c.dy;
      EXPECT_GT(Metres(before, bunker), 1.0) << c.dx << "," << c.dy;
      EXPECT_TRUE(Selected().empty());
      document.OnEditUndo();
    } else {
      EXPECT_EQ(UndoCount(), steps) << c.dx << "," << c.dy;
      EXPECT_EQ(Selected(), Ids({bunkers[1]})) << c.dx << "," << c.dy;
    }
    Paint();
  }
  // Two tees a pixel or three apart: pressed on one and let go on the other, within the
  // threshold, selects the other.
  CMarkerSet& tees = AddSet(Hole(), MarkerType::Tee);
  const CMarker& first = AddAt(tees, *ref, -20, 10);
  const CMarker& second = AddAt(tees, *ref, -18.8, 10);
  // Written straight into the hole, which tells of the change as its own edits do.
  Hole().SetModified();
  Paint();
  const SPoint from = PixelOf(first);
  const SPoint to = PixelOf(second);
  ASSERT_GT(to.x - from.x, 0);
  ASSERT_LE(to.x - from.x, CPointerTools::kDragThreshold);
  ASSERT_EQ(to.y, from.y);
  Press(from);
  MoveTo(to);
  Release(to);
  EXPECT_EQ(Selected(), (std::vector<std::int32_t>{second.markerId}));
}

TEST_F(SelectToolTest, PressOnGroundEmptiesTheSelectionBeforeARectangleCanStart) {
  surface.Clear();
  Click(PixelOf(*bunkers[0]));
  ASSERT_EQ(Selected().size(), 1u);
  const SPoint ground{350, 20};
  DragTo(ground, {390, 60});
  EXPECT_TRUE(Selected().empty());
  // The box was drawn and erased again, and no rectangle was drawn.
  EXPECT_EQ(InvertedLineCount(surface), 2 * 4);
  EXPECT_TRUE(InvertedLinesErased(surface));
  // Now the selection is empty: a rectangle around the first two bunkers.
  const SPoint a = PixelOf(*bunkers[0]);
  const SPoint b = PixelOf(*bunkers[1]);
  DragTo(Plus(a, -8, -8), Plus(b, 5, 8));
  EXPECT_EQ(Selected(), Ids({bunkers[0], bunkers[1]}));
}

TEST_F(SelectToolTest, RectanglesAddToTheSelectionAndShiftStartsOneOverASelection) {
  const SPoint a = PixelOf(*bunkers[0]);
  const SPoint c = PixelOf(*bunkers[2]);
  DragTo(Plus(a, -6, -6), Plus(a, 6, 6));
  ASSERT_EQ(Selected(), Ids({bunkers[0]}));
  // With markers selected, only Shift starts a rectangle; it adds what is not selected yet.
  DragTo(Plus(a, -6, -6), Plus(c, 6, 6), {true, false});
  EXPECT_EQ(Selected(), Ids(bunkers));
  surface.Clear();
  Paint();
  // Each box drawn once in the paint: the selection holds no repeats.
  EXPECT_EQ(InvertedLineCount(surface), 3 * 4);
}

struct ClickCase {
  const char* what;
  std::vector<int> before;  // indices into the markers below
  int clicked;
  SPointerKeys keys;
  std::vector<int> after;
};

TEST_F(SelectToolTest, ClickRulesWithShiftAndCtrl) {
  // 0 to 2 bunkers, 3 to 5 the fairway line, 6 to 9 the pond.
  std::vector<CMarker*> all = bunkers;
  all.insert(all.end(), fairway.begin(), fairway.end());
  all.insert(all.end(), pond.begin(), pond.end());
  const ClickCase cases[] = {
      {"plain click replaces", {0, 1}, 2, {}, {2}},
      {"ctrl adds", {0}, 2, {false, true}, {0, 2}},
      {"ctrl removes", {0, 2}, 0, {false, true}, {2}},
      {"shift on a separate marker adds it", {0}, 1, {true, false}, {0, 1}},
      {"shift on a line takes the whole line in order", {0}, 4, {true, false}, {0, 3, 4, 5}},
      {"shift takes the rest of an area", {7}, 8, {true, false}, {7, 6, 8, 9}},
      {"shift with ctrl acts as shift", {4}, 6, {true, true}, {4, 6, 7, 8, 9}},
  };
  for (const ClickCase& c : cases) {
    Run(ID_MEASURE);
    Run(ID_SELECT);
    Paint();
    for (const int i : c.before) Click(PixelOf(*all[i]), {false, true});
    surface.Clear();
    Click(PixelOf(*all[c.clicked]), c.keys);
    std::vector<CMarker*> expected;
    for (const int i : c.after) expected.push_back(all[i]);
    EXPECT_EQ(Selected(), Ids(expected)) << c.what;
    // What is on the screen matches the selection after a fresh paint.
    CRecordingSurface fresh;
    logic.Paint(fresh, client);
    EXPECT_EQ(InvertedLineCount(fresh), 4 * static_cast<int>(expected.size())) << c.what;
  }
}

TEST_F(SelectToolTest, DraggingTwoMarkersMovesThemAsOneUndoStep) {
  const SPoint a = PixelOf(*bunkers[0]);
  const SPoint b = PixelOf(*bunkers[1]);
  DragTo(Plus(a, -6, -6), Plus(b, 6, 6));
  const CMarker a0 = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const CMarker b0 = CMarker::CopyWithSameIdentity(*bunkers[1]);
  const double metresPerPixel = 1 / logic.Transform().PixelsPerMetre();
  surface.Clear();
  Press(b);
  MoveTo(Plus(b, 10, 0));
  MoveTo(Plus(b, 30, -20));
  // Feedback: the two boxes follow the pointer, drawn and erased inverted.
  EXPECT_EQ(InvertedLineCount(surface), 2 * 4 + 2 * 4 * 2);
  Release(Plus(b, 30, -20));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(UndoText(), "group of move markers");
  EXPECT_EQ(host.hints.back(), UpdateHint::ViewEdit);
  // Measured from the markers' old places rather than the reference: near enough.
  constexpr double kPlane = 1e-3;
  EXPECT_NEAR(Metres(a0, *bunkers[0]), std::hypot(30, 20) * metresPerPixel, kPlane);
  EXPECT_NEAR(Metres(b0, *bunkers[1]), std::hypot(30, 20) * metresPerPixel, kPlane);
  EXPECT_EQ(bunkers[0]->altitude, a0.altitude);
  // Moved 30 pixels right and 20 up: east and north of where they were.
  const SLocalPoint moved = bunkers[0]->ProjectFrom(a0);
  EXPECT_NEAR(moved.x, 30 * metresPerPixel, kPlane);
  EXPECT_NEAR(moved.y, 20 * metresPerPixel, kPlane);

  // Before the picture is painted again, a press already finds the bunker where it went.
  Click(Plus(b, 30, -20));
  EXPECT_EQ(Selected(), Ids({bunkers[1]}));

  document.OnEditUndo();
  EXPECT_NEAR(Metres(a0, *bunkers[0]), 0, 1e-9);
  EXPECT_NEAR(Metres(b0, *bunkers[1]), 0, 1e-9);
  document.OnEditRedo();
  EXPECT_NEAR(bunkers[0]->ProjectFrom(a0).x, 30 * metresPerPixel, kPlane);
}

TEST_F(SelectToolTest, DragThatComesBackToItsStartStillCommitsInPlace) {
  const SPoint a = PixelOf(*bunkers[0]);
  Click(a);
  const CMarker before = CMarker::CopyWithSameIdentity(*bunkers[0]);
  Press(a);
  MoveTo(Plus(a, 20, 0));
  MoveTo(a);
  Release(a);
  EXPECT_EQ(UndoText(), "group of move marker");
  EXPECT_TRUE(Selected().empty());
  // Its own position, not the middle of its pixel.
  EXPECT_NEAR(Metres(before, *bunkers[0]), 0, 1e-9);
  EXPECT_EQ(bunkers[0]->altitude, before.altitude);
}

TEST_F(SelectToolTest, HeightDragOfThirtySymbolsRaisesByTheHeightRange) {
  struct HeightCase {
    double bunkerHeight;  // of the first bunker, the others staying level with the reference
    double range;
  };
  for (const HeightCase c : {HeightCase{0, 10}, HeightCase{7, 7}}) {
    for (CMarker* m : bunkers) m->altitude = ref->altitude;
    bunkers[0]->altitude = ref->altitude + c.bunkerHeight;
    Hole().SetModified();
    ShowHeightLines();
    Paint();
    ASSERT_DOUBLE_EQ(logic.Transform().HeightRange(true), c.range);
    const SPoint a = PixelOf(*bunkers[0]);
    const SPoint b = PixelOf(*bunkers[1]);
    Click(a);
    Click(b, {false, true});
    const CMarker a0 = CMarker::CopyWithSameIdentity(*bunkers[0]);
    const CMarker b0 = CMarker::CopyWithSameIdentity(*bunkers[1]);
    const int s = logic.Transform().SymbolSize();
    const int up = 30 * s;
    surface.Clear();
    Press(a);
    MoveTo(Plus(a, 2, -up));
    // Each marker shows the height line of the height the release gives it: a line leaning down
    // to the right and its tick, as the picture draws height lines.
    const std::vector<SLine> lines = surface.Lines();
    ASSERT_EQ(lines.size(), 4u);
    const auto heightLine = [s](SPoint p, int length) {
      const SPoint foot{p.x + length / 2, p.y + length};
      return std::vector<SLine>{SLine{p, foot, kBlack},
                                SLine{{foot.x - s, foot.y}, {foot.x + s + 1, foot.y}, kBlack}};
    };
    const int raised = logic.Transform().PixelsForHeight(c.bunkerHeight + c.range);
    ASSERT_GT(raised, 0);
    EXPECT_EQ(std::vector<SLine>(lines.begin(), lines.begin() + 2), heightLine(a, raised));
    EXPECT_EQ(std::vector<SLine>(lines.begin() + 2, lines.end()),
              heightLine(b, logic.Transform().PixelsForHeight(c.range)));
    EXPECT_EQ(InvertedLineCount(surface), 4);
    EXPECT_TRUE(readouts.marker.find("Z=") != std::string::npos);
    Release(Plus(a, 2, -up));
    EXPECT_NEAR(bunkers[0]->altitude, a0.altitude + c.range, 1e-9);
    EXPECT_NEAR(bunkers[1]->altitude, b0.altitude + c.range, 1e-9);
    EXPECT_EQ(bunkers[0]->latitude, a0.latitude);
    EXPECT_EQ(bunkers[1]->longitude, b0.longitude);
    // Where the raise leaves the height range as it was, the picture after the release draws
    // the very lines the drag showed.
    if (c.bunkerHeight == 0) {
      Paint();
      const std::vector<SLine> drawn = surface.Lines();
      for (const SLine& line : lines) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end())
            << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y;
      }
    }
    app.OnPreferenceCommand(ID_SHOW_HEIGHT_LINES);
  }
}

TEST_F(SelectToolTest, MarkerReadoutFollowsTheDrag) {
  UseImperial(false);
  Paint();
  const SPoint a = PixelOf(*bunkers[0]);
  Click(a);
  EXPECT_EQ(readouts.marker, "Marker(s): X=20m, Y=30m, Z=2.0m");
  const int pixels = static_cast<int>(std::lround(10 * logic.Transform().PixelsPerMetre()));
  Press(a);
  MoveTo(Plus(a, pixels, 0));
  EXPECT_EQ(readouts.marker, "Marker(s): X=30m, Y=30m, Z=2.0m");
  Release(Plus(a, pixels, 0));
  // The drag is done and the selection empty.
  EXPECT_EQ(readouts.marker, "");
  Click(PixelOf(*bunkers[1]));
  Click(PixelOf(*bunkers[2]), {false, true});
  EXPECT_EQ(readouts.marker, "Marker(s): X=35m, Y=30m, Z=2.0m");
}

TEST_F(SelectToolTest, MarkerReadoutFollowsUnitsAndGoesWithTheSelection) {
  UseImperial(false);
  Paint();
  Click(PixelOf(*bunkers[0]));
  EXPECT_EQ(readouts.marker, "Marker(s): X=20m, Y=30m, Z=2.0m");
  UseImperial(true);
  logic.OnUpdate(UpdateHint::Preferences);
  EXPECT_EQ(readouts.marker, "Marker(s): X=22yd, Y=33yd, Z=6.6ft");
  // Another hole, a new course or an undo empty the selection and its read-out.
  logic.OnUpdate(UpdateHint::Hole);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(readouts.marker, "");
}

TEST_F(SelectToolTest, EscapeAbandonsADragAndARectangle) {
  const SPoint a = PixelOf(*bunkers[0]);
  Click(PixelOf(*bunkers[1]));
  const CMarker before = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const int steps = UndoCount();
  surface.Clear();
  Press(a);
  MoveTo(Plus(a, 15, 15));
  MoveTo(Plus(a, 25, 5));
  EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface));
  EXPECT_TRUE(InvertedLinesErased(surface));
  Release(Plus(a, 25, 5));
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(Metres(before, *bunkers[0]), 0);
  // The selection is as before the press.
  EXPECT_EQ(Selected(), Ids({bunkers[1]}));

  surface.Clear();
  Press({350, 20}, {true, false});
  MoveTo({390, 60});
  EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface));
  Release({390, 60}, {true, false});
  EXPECT_TRUE(InvertedLinesErased(surface));
  EXPECT_EQ(Selected(), Ids({bunkers[1]}));
  EXPECT_FALSE(logic.KeyDown(ViewKey::Escape, surface));
}

TEST_F(SelectToolTest, PaintDuringADragDrawsTheFeedbackAfresh) {
  const SPoint a = PixelOf(*bunkers[0]);
  // Ctrl: the bunker passes its neighbours without snapping to them.
  const SPointerKeys free{.ctrl = true};
  Press(a);
  MoveTo(Plus(a, 20, 0), free);
  Paint();
  surface.Clear();
  MoveTo(Plus(a, 30, 0), free);
  // Nothing to erase on the new picture: one box drawn.
  EXPECT_EQ(InvertedLineCount(surface), 4);
  Release(Plus(a, 30, 0), free);
  EXPECT_EQ(UndoText(), "group of move marker");
}

// What repaints the picture between the move and the release.
enum class Repaint {
  // The picture is painted again as it was.
  Paint,
  // A display preference changed: the document's hint, then the paint.
  PreferenceHint,
  // The window grew, which fits the hole anew.
  Resize,
};

TEST_F(SelectToolTest, ADragSurvivesARepaintAndIsReleasedWhereThePointerIs) {
  for (const Repaint repaint : {Repaint::Paint, Repaint::PreferenceHint, Repaint::Resize}) {
    const int what = static_cast<int>(repaint);
    const CMarker before = CMarker::CopyWithSameIdentity(*bunkers[1]);
    const int steps = UndoCount();
    const SPoint at = PixelOf(*bunkers[1]);
    // Ctrl: the bunker comes near its neighbour without snapping to it.
    const SPointerKeys free{.ctrl = true};
    Press(at);
    MoveTo(Plus(at, 20, 0), free);
    if (repaint == Repaint::PreferenceHint) logic.OnUpdate(UpdateHint::Preferences);
    logic.Paint(surface, repaint == Repaint::Resize ? SRect{0, 0, 600, 420} : client);
    const double metresPerPixel = 1 / logic.Transform().PixelsPerMetre();
    // Released in place, with no move since the repaint.
    Release(Plus(at, 20, 0), free);
    EXPECT_EQ(UndoCount(), steps + 1) << what;
    EXPECT_EQ(UndoText(), "group of move marker") << what;
    EXPECT_TRUE(Selected().empty()) << what;
    // Twenty pixels east on the picture the release was made on.
    const SLocalPoint moved = bunkers[1]->ProjectFrom(before);
    EXPECT_NEAR(moved.x, 20 * metresPerPixel, 1e-3) << what;
    EXPECT_NEAR(moved.y, 0, 1e-3) << what;
    document.OnEditUndo();
    Paint();
  }
}

TEST_F(SelectToolTest, AfterAResizeTheDragFeedbackStartsWhereTheMarkersAreNow) {
  const SPoint at = PixelOf(*bunkers[1]);
  Press(at);
  MoveTo(Plus(at, 20, 0));
  logic.Paint(surface, {0, 0, 600, 420});
  const SPoint shown = PixelOf(*bunkers[1]);
  ASSERT_NE(shown, at);
  surface.Clear();
  MoveTo(Plus(at, 25, 0));
  // One box, nothing erased: the old one went with the picture.
  const std::vector<SLine> box = surface.Lines();
  ASSERT_EQ(box.size(), 4u);
  const int s = logic.Transform().SymbolSize();
  EXPECT_EQ(box[0].from, (SPoint{shown.x + 25 - s, shown.y - s}));
}

TEST_F(SelectToolTest, EscapeAfterARepaintHasNoFeedbackToEraseAndPutsTheSelectionBack) {
  Click(PixelOf(*bunkers[0]));
  const SPoint at = PixelOf(*bunkers[1]);
  Press(at);
  MoveTo(Plus(at, 20, 0));
  ASSERT_EQ(Selected(), Ids({bunkers[0], bunkers[1]}));
  Paint();
  surface.Clear();
  EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface));
  EXPECT_EQ(InvertedLineCount(surface), 0);
  Release(Plus(at, 20, 0));
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Selected(), Ids({bunkers[0]}));
}

TEST_F(SelectToolTest, UndoDuringADragDropsIt) {
  const SPoint a = PixelOf(*bunkers[0]);
  Click(a);
  Click(PixelOf(*bunkers[1]), {false, true});
  Press(a);
  MoveTo(Plus(a, 20, 0));
  logic.OnUpdate(UpdateHint::UndoRedo);
  EXPECT_TRUE(Selected().empty());
  const int steps = UndoCount();
  Release(Plus(a, 20, 0));
  EXPECT_EQ(UndoCount(), steps);
}

// The pixel a moved marker maps back to may be its neighbour: the place is the pixel's corner.
bool WithinAPixel(SPoint a, SPoint b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

// Where a dragged marker went from where it was, in metres east and north.
SLocalPoint Shift(const CMarker& before, const CMarker& after) {
  return after.ProjectFrom(before);
}

TEST_F(SelectToolTest, ADraggedMarkerSnapsOntoAnotherExactlyAndKeepsItsHeight) {
  const SnapCase cases[] = {
      {"released on it", 0, 0, {}, true},          {"five pixels off", 3, -4, {}, true},
      {"seven pixels off", 7, 0, {}, false},       {"with Ctrl", 1, 1, {.ctrl = true}, false},
      {"with Shift", 1, 1, {.shift = true}, true},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CMarker before = CMarker::CopyWithSameIdentity(*bunkers[0]);
    const CMarker& corner = *pond[0];
    const SPoint release = Plus(PixelOf(corner), c.dx, c.dy);
    DragTo(PixelOf(before), release, c.keys);
    const CMarker& after = *bunkers[0];
    EXPECT_EQ(after.latitude == corner.latitude && after.longitude == corner.longitude, c.snapped);
    EXPECT_EQ(after.altitude, before.altitude) << "a drag over the ground keeps the height";
    if (!c.snapped) {
      EXPECT_TRUE(WithinAPixel(PixelOf(after), release));
    }
    document.OnEditUndo();
    Paint();
  }
}

TEST_F(SelectToolTest, TheOtherDraggedMarkersMoveAsFarAsTheSnappedOne) {
  Click(PixelOf(*bunkers[0]));
  Click(PixelOf(*bunkers[2]), {.ctrl = true});
  const CMarker before0 = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const CMarker before2 = CMarker::CopyWithSameIdentity(*bunkers[2]);
  DragTo(PixelOf(before0), Plus(PixelOf(*pond[0]), 2, 2));
  ASSERT_EQ(bunkers[0]->latitude, pond[0]->latitude);
  const SLocalPoint moved0 = Shift(before0, *bunkers[0]);
  const SLocalPoint moved2 = Shift(before2, *bunkers[2]);
  EXPECT_NEAR(moved2.x, moved0.x, 1e-6);
  EXPECT_NEAR(moved2.y, moved0.y, 1e-6);
  EXPECT_EQ(bunkers[2]->altitude, before2.altitude);
}

TEST_F(SelectToolTest, DraggedMarkersCatchNeitherThemselvesNorEachOther) {
  const double metresPerPixel = 1 / logic.Transform().PixelsPerMetre();
  // Five pixels from where it was: its own place, still under the radius, does not catch it.
  const CMarker before1 = CMarker::CopyWithSameIdentity(*bunkers[1]);
  DragTo(PixelOf(before1), Plus(PixelOf(before1), 5, 0));
  EXPECT_NEAR(Shift(before1, *bunkers[1]).x, 5 * metresPerPixel, 1e-3);
  document.OnEditUndo();
  Paint();
  // The first bunker dragged onto the second, both selected: it moves by the pixels alone,
  // and no mark shows.
  Click(PixelOf(*bunkers[0]));
  Click(PixelOf(*bunkers[1]), {.ctrl = true});
  const CMarker before0 = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const SPoint onTheSecond = PixelOf(*bunkers[1]);
  Press(PixelOf(before0));
  surface.Clear();
  MoveTo(onTheSecond);
  EXPECT_EQ(InvertedLineCount(surface), 8) << "two boxes";
  Release(onTheSecond);
  const SPoint offset{onTheSecond.x - PixelOf(before0).x, 0};
  EXPECT_NEAR(Shift(before0, *bunkers[0]).x, offset.x * metresPerPixel, 1e-3);
}

TEST_F(SelectToolTest, TheSnapMarkShowsWhileTheDraggedMarkerIsCaught) {
  const SPoint from = PixelOf(*bunkers[0]);
  const SPoint corner = PixelOf(*pond[0]);
  Press(from);
  MoveTo(Plus(from, 10, 0));
  const int drawn = InvertedLineCount(surface);
  MoveTo(Plus(corner, 2, -1));
  // The old box erased, the new one on the corner, the mark around it.
  EXPECT_EQ(InvertedLineCount(surface) - drawn, 12);
  const std::int32_t h = CSnapMark::HalfSizeFor(logic.Transform().SymbolSize());
  const std::vector<SLine> lines = surface.Lines();
  const SLine markTop{{corner.x - h, corner.y - h}, {corner.x + h + 1, corner.y - h}, kBlack};
  EXPECT_NE(std::find(lines.begin(), lines.end(), markTop), lines.end());
  // Ctrl lets go: the box follows the pointer and the mark goes.
  MoveTo(Plus(corner, 2, -1), {.ctrl = true});
  MoveTo(Plus(corner, 30, 0));
  EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface));
  EXPECT_TRUE(InvertedLinesErased(surface));
  // A height drag never snaps.
  ShowHeightLines();
  Paint();
  Press(from);
  MoveTo(Plus(corner, 1, 0));
  Release(Plus(corner, 1, 0));
  EXPECT_NE(bunkers[0]->latitude, pond[0]->latitude);
}

}  // namespace

namespace {

TEST_F(SelectToolTest, CtrlShiftDragsARectangleEvenFromAMarker) {
  const SPoint a = PixelOf(*bunkers[0]);
  const SPoint b = PixelOf(*bunkers[1]);
  const CMarker before = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const int steps = UndoCount();
  const SPointerKeys both{.shift = true, .ctrl = true};
  // From the first bunker past the second: both are selected, nothing moves.
  DragTo(a, Plus(b, 4, 4), both);
  EXPECT_EQ(Selected(), Ids({bunkers[0], bunkers[1]}));
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(Metres(before, *bunkers[0]), 0);
  // Also over a selection, where a plain press on a marker would drag the selected ones.
  // Pressed within reach of the lowest fairway marker, so on it.
  const SPoint f = Plus(PixelOf(*fairway[0]), -3, 3);
  ASSERT_EQ(logic.Transform().HitTest(f.x, f.y), fairway[0]->markerId);
  DragTo(f, Plus(PixelOf(*fairway[2]), 3, -3), both);
  EXPECT_EQ(Selected(), Ids({bunkers[0], bunkers[1], fairway[0], fairway[1], fairway[2]}));
  EXPECT_EQ(UndoCount(), steps);
  // A click keeps its rules: Ctrl+Shift on a corner of the pond takes the whole pond.
  Click(PixelOf(*pond[2]), both);
  EXPECT_EQ(Selected().size(), 9u);
  // Without Ctrl the press on a marker drags it, as before.
  DragTo(PixelOf(*bunkers[2]), Plus(PixelOf(*bunkers[2]), 20, 0), {.shift = true});
  EXPECT_EQ(UndoCount(), steps + 1);
}

}  // namespace
