/*
 * Drives CPointerTools through presses, moves, releases and commands, and checks the read-out
 * texts, the inverted lines on a recording surface, the zoom state and the tool left active.
 * PointerToolsTest owns what the tools are built on, so a test changes the course or the units
 * directly and finds the tools' answer in the fakes. The order matters: markers go into the hole
 * first, then Fit maps them to pixels, and after that a pointer position stands for a place. The
 * RubberRect tests at the end use CRubberRect alone, without tools or a course.
 */
#include "view/pointer_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "fake_readout_sink.h"
#include "history/undo_action.h"
#include "hole_builder.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/rubber_figure.h"
#include "view/zoom_navigation.h"
#include "view/zoom_state.h"

namespace {

// Every inverted line, counted by its end points: a figure that was erased again has each of
// its lines an even number of times.
std::map<std::tuple<int, int, int, int>, int> InvertedLineCounts(const CRecordingSurface& s) {
  // The key keeps the direction of a line, so an erase has to repeat the from and to points in the
  // same order: the same line drawn backwards counts as another one. The expectations in the loop
  // fail the calling test if a line is not inverted or not black.
  std::map<std::tuple<int, int, int, int>, int> counts;
  for (const SDrawCall& call : s.Calls(DrawOp::LineTo)) {
    EXPECT_TRUE(call.invert);
    EXPECT_EQ(call.pen, (SRgb{0, 0, 0}));
    ++counts[{call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y}];
  }
  return counts;
}

// Inverting twice restores the pixels, hence the test for even counts. A surface without lines
// passes too, so a test has to show separately that something was drawn, for example by expecting
// false here during the drag.
bool AllErased(const CRecordingSurface& s) {
  const auto counts = InvertedLineCounts(s);
  return std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second % 2 == 0; });
}

SPoint Offset(SPoint p, int dx, int dy) {
  return {p.x + dx, p.y + dy};
}

// The tools' view of a course: its current hole; edits are not made here.
class CourseHost : public CMarkerEditHost {
 public:
  explicit CourseHost(CCourse& course) : course(course) {}
  CHole* CurrentHole() override { return course.GetCurrentHole(); }
  bool IsWholeCourse() const override { return wholeCourse; }
  // The null test comes first, so a missing action gives false without being dereferenced. The
  // parameter owns the action, which is destroyed when the call returns: no undo step is left for
  // a test to look at.
  bool CommitEdit(std::unique_ptr<CUndoAction> action, EditRepaint, UpdateHint) override {
    return action && action->IsWorthKeeping();
  }
  void Redraw() override { ++redraws; }
  void ShowStatusMessage(const std::string& text) override { statusMessages.push_back(text); }

  // A reference, so the course has to outlive the host; the fixture declares it earlier for that
  // reason.
  CCourse& course;
  bool wholeCourse = false;
  int redraws = 0;
  std::vector<std::string> statusMessages;
};

// Counts the scrolls the tools make by dragging the view.
class ZoomCounter : public CZoomHost {
 public:
  void ZoomChanged() override { ++changes; }
  int changes = 0;
};

// Members are built in the order of their declaration, and tools comes last because its
// SToolContext names nearly all the others. A new member that the tools need has to go above it,
// as settings stands above app and host above markerReadout.
class PointerToolsTest : public ::testing::Test {
 protected:
  PointerToolsTest() {
    course.ResetToDefault();
    // A plain pointer kept for convenience: a test that changes course.currentHole has to fetch it
    // again, and one that clears the course must not use it afterwards.
    hole = course.GetCurrentHole();
  }

  // What a paint does before the pointer comes: fit the current hole.
  void Fit() { transform.FitHole(*hole, zoom.ZoomedRect(client)); }
  // The command flips the preference and cannot set it, so it is sent when the wanted value
  // differs from the present one.
  void UseImperial(bool on) {
    if (app.Imperial() != on) app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
  }
  // Leaves the button down after the last move. The test decides how the drag ends: by a release,
  // by another press or by a paint.
  void Drag(SPoint from, std::initializer_list<SPoint> path) {
    tools.PointerPress(from, {}, surface);
    for (const SPoint p : path) tools.PointerMove(p, {}, surface);
  }

  MemorySettingsBackend settings;
  CHolmarkApp app{settings};
  CCourse course;
  CHole* hole = nullptr;
  CHoleTransform transform;
  CZoomState zoom;
  SRect client{0, 0, 400, 300};
  FakeReadoutSink readouts;
  CRecordingSurface surface;
  CourseHost host{course};
  CMarkerSelection selection;
  CMarkerReadout markerReadout{host, app, readouts};
  ZoomCounter zoomHost;
  CPointerTools tools{SToolContext{host, selection, transform, zoom, client, app, readouts,
                                   markerReadout, zoomHost}};
};

TEST_F(PointerToolsTest, StartsWithTheMeasureToolAndSwitchesByCommand) {
  EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool);
  SCommandState measure, area;
  ASSERT_TRUE(tools.OnUpdateCommand(ID_MEASURE, measure));
  ASSERT_TRUE(tools.OnUpdateCommand(ID_ZOOM_AREA, area));
  EXPECT_TRUE(measure.enabled && measure.checked);
  EXPECT_TRUE(area.enabled && !area.checked);

  EXPECT_TRUE(tools.OnCommand(ID_ZOOM_AREA));
  EXPECT_EQ(tools.Tool(), ViewTool::ZoomAreaTool);
  // The state objects are reused, and measure still holds checked as true from the first update.
  // The tools therefore have to write false, not just leave the field alone.
  ASSERT_TRUE(tools.OnUpdateCommand(ID_MEASURE, measure));
  ASSERT_TRUE(tools.OnUpdateCommand(ID_ZOOM_AREA, area));
  EXPECT_FALSE(measure.checked);
  EXPECT_TRUE(area.checked);

  // Put there by hand, so that the command has something to clear.
  readouts.marker = "Marker(s): X=1m, Y=2m, Z=0.0m";
  EXPECT_TRUE(tools.OnCommand(ID_MEASURE));
  EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool);
  EXPECT_EQ(readouts.marker, "");
}

TEST_F(PointerToolsTest, SelectToolIsOfferedOutsideTheWholeCourse) {
  SCommandState state;
  ASSERT_TRUE(tools.OnUpdateCommand(ID_SELECT, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_FALSE(state.checked);
  EXPECT_TRUE(tools.OnCommand(ID_SELECT));
  ASSERT_TRUE(tools.OnUpdateCommand(ID_SELECT, state));
  EXPECT_TRUE(state.checked);
  // The return value tells whether the command belongs to the tools, and enabled whether it can be
  // used now, so the update below still succeeds for a disabled command.
  host.wholeCourse = true;
  ASSERT_TRUE(tools.OnUpdateCommand(ID_SELECT, state));
  EXPECT_FALSE(state.enabled);
  // The type and marker commands are the marker commands' business.
  EXPECT_FALSE(tools.OnUpdateCommand(ID_MARKER_TREE, state));
  EXPECT_FALSE(tools.OnCommand(ID_LINK));
}

TEST_F(PointerToolsTest, NothingHappensWithoutACurrentHole) {
  course.Clear();
  // With a current hole the same command empties this text, as the first test shows. Here it has
  // to stay.
  readouts.marker = "kept";
  tools.OnCommand(ID_MEASURE);
  EXPECT_EQ(readouts.marker, "kept");
  Drag({10, 10}, {{50, 50}});
  EXPECT_FALSE(tools.PointerRelease({50, 50}, {}, surface));
  EXPECT_EQ(readouts.positionCalls, 0);
  EXPECT_EQ(readouts.pointerCalls, 0);
  EXPECT_TRUE(surface.calls.empty());
}

struct DistanceCase {
  bool imperial;
  bool withTarget;
  // Where the pointer is: 0 on the reference, 1 on the target 20 m north of it.
  double along;
  const char* text;
};

TEST_F(PointerToolsTest, PointerReadoutGivesTheDistancesFromReferenceAndToTarget) {
  // Expected texts are rounded to whole units: 20 m is 21.87 yd and shows as 22yd, 10 m is 10.94
  // yd and shows as 11yd. Without a target the second marker is a green one, so the same place
  // exists but the "To Tgt" part is missing.
  const DistanceCase cases[] = {
      {false, true, 0, "From Ref: 0m To Tgt: 20m"},
      {true, true, 0, "From Ref: 0yd To Tgt: 22yd"},
      {false, true, 0.5, "From Ref: 10m To Tgt: 10m"},
      {true, true, 0.5, "From Ref: 11yd To Tgt: 11yd"},
      {false, true, 1, "From Ref: 20m To Tgt: 0m"},
      {false, false, 0.5, "From Ref: 10m"},
      {true, false, 1, "From Ref: 22yd"},
  };
  for (const DistanceCase& c : cases) {
    CHole& h = *hole;
    // Each case starts from an empty hole, or the target of an earlier case would still be there
    // in the cases without one.
    h.Clear();
    const CMarker& ref = AddReference(h);
    const CMarker& north =
        AddAt(AddSet(h, c.withTarget ? MarkerType::Tgt : MarkerType::Grn), ref, 0, 20);
    Fit();
    UseImperial(c.imperial);
    const SPoint from = transform.ToPixel(ref);
    const SPoint to = transform.ToPixel(north);
    // The second marker lies straight north, so the two differ in y alone and x can be taken from
    // the reference. The cast drops a fraction of a pixel, which the rounding of the read-out has
    // to absorb.
    const SPoint p{from.x, from.y + static_cast<int>((to.y - from.y) * c.along)};
    tools.PointerMove(p, {}, surface);
    EXPECT_EQ(readouts.pointer, c.text) << c.along << (c.imperial ? " imperial" : " metric");
  }
  // Only read-outs: the measure tool draws nothing while the button is up.
  EXPECT_TRUE(surface.calls.empty());
}

TEST_F(PointerToolsTest, PositionUnderThePointerIsShownWithOrWithoutAReference) {
  const CMarker& ref = AddReference(*hole);
  AddAt(AddSet(*hole, MarkerType::Tgt), ref, 30, 200);
  Fit();
  tools.PointerMove(transform.ToPixel(ref), {}, surface);
  EXPECT_NEAR(readouts.latitude, ref.latitude, 1e-7);
  EXPECT_NEAR(readouts.longitude, ref.longitude, 1e-7);
  // A search backwards from position 0 can match just at the start of the text, so this tests the
  // prefix. The same form is used further down.
  EXPECT_EQ(readouts.position.rfind("Lat: ", 0), 0u);

  // A hole without a reference has nothing to measure from: the position alone, where the
  // frame it is shown in has it.
  course.currentHole = 1;
  hole = course.GetCurrentHole();
  const CMarker tree = AddAt(AddSet(*hole, MarkerType::Tree), ref, 300, 300);
  // MarkersCentreFrame gives a frame to a hole that has no reference of its own. The tree has to
  // be in the hole before this, since the frame is worked out from its markers.
  transform.FitStandIn({hole}, *MarkersCentreFrame(*hole), {0, 0, 400, 300});
  const int pointerCalls = readouts.pointerCalls;
  tools.PointerMove(transform.ToPixel(tree), {}, surface);
  EXPECT_EQ(readouts.pointerCalls, pointerCalls);
  // One call for each of the two moves so far that had a place under the pointer. The move after
  // the reset empties the text without adding to this count.
  EXPECT_EQ(readouts.positionCalls, 2);
  EXPECT_NEAR(readouts.latitude, tree.latitude, 1e-6);
  EXPECT_NEAR(readouts.longitude, tree.longitude, 1e-6);

  // Without a frame no place lies under the pointer: the position line is emptied.
  transform.Reset();
  tools.PointerMove({120, 80}, {}, surface);
  EXPECT_EQ(readouts.positionCalls, 2);
  EXPECT_EQ(readouts.position, "");
  EXPECT_EQ(readouts.pointerCalls, pointerCalls);
}

struct BearingCase {
  int dx;
  int dy;
  bool imperial;
  const char* text;
};

TEST_F(PointerToolsTest, MeasureBearingIsTakenFromTheTopOfTheRotatedHole) {
  // The target lies 100 m away at a bearing of 120 degrees, so the view turns the hole by that.
  // The fit comes to 2.5 pixels per metre: 50 pixels are 20 m.
  const CMarker& ref = AddReference(*hole);
  // East is 100 * sin(120) and north is 100 * cos(120), which makes the distance 100 m and the
  // bearing 120 degrees.
  AddAt(AddSet(*hole, MarkerType::Tgt), ref, 86.60254037844386, -50);
  Fit();
  ASSERT_NEAR(RadiansToDegrees(transform.Rotation()), 120, 1e-6);
  ASSERT_NEAR(transform.PixelsPerMetre(), 2.5, 1e-9);
  // Pixel y grows downwards, so dy = -50 is straight up and reads as 0 degrees; right is positive
  // and left negative. The diagonals are 70.7 pixels long, which at 2.5 pixels per metre is 28.3
  // m, shown as 28m or, in yards, as 31yd.
  const BearingCase cases[] = {
      {0, -50, false, "Distance: 20m Bearing: 0deg"},
      {50, 0, false, "Distance: 20m Bearing: 90deg"},
      {-50, 0, false, "Distance: 20m Bearing: -90deg"},
      {50, -50, true, "Distance: 31yd Bearing: 45deg"},
      {-50, 50, false, "Distance: 28m Bearing: -135deg"},
  };
  const SPoint start{200, 150};
  for (const BearingCase& c : cases) {
    UseImperial(c.imperial);
    Drag(start, {Offset(start, c.dx, c.dy)});
    EXPECT_EQ(readouts.pointer, c.text) << c.dx << ", " << c.dy;
    tools.PointerRelease(Offset(start, c.dx, c.dy), {}, surface);
    // The read-out stays after the release, until the pointer moves again.
    EXPECT_EQ(readouts.pointer, c.text);
  }
  tools.PointerMove(transform.ToPixel(ref), {}, surface);
  EXPECT_EQ(readouts.pointer.rfind("From Ref: 0", 0), 0u) << readouts.pointer;
}

TEST_F(PointerToolsTest, MeasureLineFollowsThePointerAndIsErasedOnRelease) {
  AddReference(*hole);
  Fit();
  Drag({10, 20}, {{60, 20}, {60, 90}});
  const std::vector<SLine> drawn = surface.Lines();
  // Drawn to the first point, erased, drawn to the second.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].from, (SPoint{10, 20}));
  EXPECT_EQ(drawn[0].to, (SPoint{60, 20}));
  EXPECT_EQ(drawn[1].to, (SPoint{60, 20}));
  EXPECT_EQ(drawn[2].to, (SPoint{60, 90}));
  // The line to the first point has been drawn twice and is gone, the one to the second point once
  // and is visible.
  EXPECT_FALSE(AllErased(surface));
  EXPECT_FALSE(tools.PointerRelease({60, 90}, {}, surface));
  EXPECT_TRUE(AllErased(surface));
  // The erase ends with a call that sets the invert mode, after its last line. The check covers
  // the kind of call, not the value it sets.
  EXPECT_EQ(surface.calls.back().op, DrawOp::InvertMode);
  // After the release the pointer moves without a line.
  const std::size_t calls = surface.calls.size();
  tools.PointerMove({100, 100}, {}, surface);
  EXPECT_EQ(surface.calls.size(), calls);
}

TEST_F(PointerToolsTest, PressWithoutAReleaseErasesTheFigureLeftBehind) {
  AddReference(*hole);
  Fit();
  Drag({10, 20}, {{60, 20}});
  // The press that opens this drag has to erase the line to {60, 20}, because no release did. The
  // surface is not cleared in between, so a line left over would still show as an odd count at the
  // end.
  Drag({100, 100}, {{150, 120}});
  tools.PointerRelease({150, 120}, {}, surface);
  EXPECT_TRUE(AllErased(surface));
  tools.OnCommand(ID_ZOOM_AREA);
  Drag({10, 20}, {{60, 70}});
  Drag({100, 100}, {{150, 120}});
  EXPECT_TRUE(tools.PointerRelease({150, 120}, {}, surface));
  EXPECT_TRUE(AllErased(surface));
}

TEST_F(PointerToolsTest, ZoomRectangleOutlineIsDrawnAndErasedEdgeByEdge) {
  AddReference(*hole);
  Fit();
  tools.OnCommand(ID_ZOOM_AREA);
  Drag({100, 80}, {{300, 200}});
  // Four edges, clockwise from the pressed corner: top, right, bottom, left.
  EXPECT_EQ(surface.Lines(), (std::vector<SLine>{{{100, 80}, {300, 80}, {0, 0, 0}},
                                                 {{300, 80}, {300, 200}, {0, 0, 0}},
                                                 {{300, 200}, {100, 200}, {0, 0, 0}},
                                                 {{100, 200}, {100, 80}, {0, 0, 0}}}));
  tools.PointerMove({250, 260}, {}, surface);
  // Now the pointer is left of and above the start, so the outline has turned over. Erasing has to
  // use the same corners as drawing did, whichever way the drag went.
  tools.PointerMove({20, 10}, {}, surface);
  EXPECT_FALSE(AllErased(surface));
  EXPECT_TRUE(tools.PointerRelease({20, 10}, {}, surface));
  EXPECT_TRUE(AllErased(surface));
  EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool);
}

TEST_F(PointerToolsTest, ZoomRectangleZoomsIntoTheDrawnArea) {
  AddReference(*hole);
  Fit();
  tools.OnCommand(ID_ZOOM_AREA);
  // The rectangle is 200 by 150 in a view of 400 by 300, half of it each way, so the zoom doubles.
  // It is centred in the view, hence both scrolls at one half.
  Drag({100, 75}, {{300, 225}});
  EXPECT_TRUE(tools.PointerRelease({300, 225}, {}, surface));
  EXPECT_DOUBLE_EQ(zoom.zoom, 2.0);
  EXPECT_EQ(zoom.step, CZoomState::kAreaStep);
  EXPECT_DOUBLE_EQ(zoom.scrollX, 0.5);
  EXPECT_DOUBLE_EQ(zoom.scrollY, 0.5);
  EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool);
}

struct RefusedZoom {
  const char* what;
  SPoint from;
  SPoint to;
};

TEST_F(PointerToolsTest, RefusedZoomRectangleStillEndsInTheMeasureTool) {
  AddReference(*hole);
  Fit();
  // The first rectangle clips to the full view, which leaves nothing to enlarge; the others have
  // no width or no height, at the latest after clipping. None of them may touch the zoom.
  const RefusedZoom cases[] = {
      {"covers the whole view", {-10, -10}, {500, 400}},
      {"outside the view", {450, 320}, {600, 500}},
      {"a click", {50, 50}, {50, 50}},
      {"no height", {10, 50}, {200, 50}},
      {"no width", {30, 10}, {30, 250}},
  };
  for (const RefusedZoom& c : cases) {
    // Chosen again for each case, since the refusal before it has gone back to the measure tool.
    tools.OnCommand(ID_ZOOM_AREA);
    Drag(c.from, {c.to});
    EXPECT_FALSE(tools.PointerRelease(c.to, {}, surface)) << c.what;
    EXPECT_EQ(zoom.zoom, 1.0) << c.what;
    EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool) << c.what;
  }
  EXPECT_TRUE(AllErased(surface));
}

TEST_F(PointerToolsTest, PaintDuringADragEndsIt) {
  AddReference(*hole);
  Fit();
  tools.OnCommand(ID_ZOOM_AREA);
  Drag({100, 75}, {{300, 225}});
  // The paint wiped the outline off the picture: nothing is left to erase or to move.
  tools.ForgetFigures();
  surface.Clear();
  tools.PointerMove({320, 240}, {}, surface);
  EXPECT_FALSE(tools.PointerRelease({320, 240}, {}, surface));
  EXPECT_TRUE(surface.calls.empty());
  EXPECT_EQ(zoom.zoom, 1.0);
  EXPECT_EQ(tools.Tool(), ViewTool::MeasureTool);

  Drag({10, 10}, {{50, 10}});
  EXPECT_EQ(readouts.pointer.rfind("Distance: ", 0), 0u);
  tools.ForgetFigures();
  surface.Clear();
  tools.PointerMove({90, 10}, {}, surface);
  // With the drag forgotten the move counts as one with the button up, so the read-out goes back
  // from the measured distance to the one from the reference.
  EXPECT_EQ(readouts.pointer.rfind("From Ref: ", 0), 0u);
  tools.PointerRelease({90, 10}, {}, surface);
  EXPECT_TRUE(surface.calls.empty());
}

struct FinishCase {
  SPoint from;
  SPoint to;
  SRect result;
};

TEST(RubberRect, ResultIsNormalisedAndClippedToTheClient) {
  const SRect client{0, 0, 400, 300};
  // The corners are sorted before use: {300, 250} to {-20, 10} gives left 0, top 10, right 300,
  // bottom 250. A drag wholly outside on one axis collapses to 0 on that axis, as y does for 320
  // to 310 below a client 300 high, and so has no area. A drag without movement gives an empty
  // rectangle at the origin.
  const FinishCase cases[] = {
      {{300, 250}, {-20, 10}, {0, 10, 300, 250}}, {{50, 60}, {450, 350}, {50, 60, 400, 300}},
      {{-50, -60}, {-10, 100}, {0, 0, 0, 100}},   {{100, 320}, {200, 310}, {100, 0, 200, 0}},
      {{70, 70}, {70, 70}, {0, 0, 0, 0}},
  };
  for (const FinishCase& c : cases) {
    CRecordingSurface surface;
    CRubberRect rect;
    rect.Start(c.from);
    rect.Move(c.to, surface);
    rect.Finish(surface, client);
    EXPECT_EQ(rect.Result(), c.result) << c.to.x << ", " << c.to.y;
    EXPECT_FALSE(rect.IsActive());
    EXPECT_FALSE(rect.IsDrawn());
    // Finish ends the drag but keeps the result for the caller to read; it takes Forget to empty
    // it.
    rect.Forget();
    EXPECT_EQ(rect.Result(), SRect{});
  }
}

TEST(RubberRect, FinishWithoutADragKeepsNothing) {
  CRecordingSurface surface;
  CRubberRect rect;
  // No Start came before, so both Finish and Move have to leave the rectangle and the surface
  // alone.
  rect.Finish(surface, {0, 0, 400, 300});
  rect.Move({20, 20}, surface);
  EXPECT_EQ(rect.Result(), SRect{});
  EXPECT_TRUE(surface.calls.empty());
  // Released where it was pressed: active, never drawn, nothing to erase.
  rect.Start({5, 5});
  rect.Finish(surface, {0, 0, 400, 300});
  EXPECT_TRUE(surface.calls.empty());
}

}  // namespace
