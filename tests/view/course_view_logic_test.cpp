/*
 * Drives CCourseViewLogic through paints, commands, pointer events, scrolling and document hints,
 * and checks what reaches the fakes: the drawing surface, the read-outs and the window that
 * records scroll bars and redraws. Paint sets the transform between positions and pixels, so a
 * test that aims at a marker has to paint first. The base fixture puts a reference, a target and a
 * green in the hole, and the expected distances rest on them. A derived fixture adds the windows
 * of the comments and import dialogs. The fakes' records add up over several calls, so tests clear
 * them where only the next step should count.
 */
#include "view/course_view_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "command_ownership.h"
#include "fake_comments_window.h"
#include "fake_desktop_shell.h"
#include "fake_import_windows.h"
#include "view/comments_dlg.h"
#include "view_fixture.h"

namespace {

class CourseViewLogicTest : public ViewFixture {
 protected:
  // Offsets are metres east and north of the reference. The target 20 m north is the 22yd of the
  // pointer read-out, since 20 / 0.9144 is 21.9.
  CourseViewLogicTest() {
    const CMarker& ref = AddReference(Hole());
    AddAt(AddSet(Hole(), MarkerType::Tgt), ref, 0, 20);
    AddAt(AddSet(Hole(), MarkerType::Grn), ref, 5, 25);
  }
  // Shares everything with the fixture except the window, so that a second view gets its own
  // record of redraws and scroll bars. The window goes in by reference and must outlive the view.
  SCourseViewServices Services(FakeViewWindow& w) {
    return {app, readouts, w, clipboard, heightDialog, pictures};
  }
};

TEST_F(CourseViewLogicTest, PaintFitsTheHoleAndShowsItsOffsets) {
  EXPECT_TRUE(logic.Paint(surface, client));
  EXPECT_TRUE(logic.Transform().IsValid());
  EXPECT_EQ(logic.Client(), client);
  EXPECT_EQ(readouts.courseOffset, "Course offset: N=0yd, E=0yd, Alt=0.0ft");
  EXPECT_EQ(readouts.holeOffset, "Hole offset: N=0yd, E=0yd, Alt=0.0ft");
  // Background first, then the hole.
  ASSERT_FALSE(surface.Calls(DrawOp::FillRect).empty());
  EXPECT_EQ(surface.Calls(DrawOp::FillRect).front().rect, client);
  // The count goes with the three markers the fixture's constructor places, so adding a marker
  // there means looking at this number again.
  EXPECT_EQ(surface.Rectangles().size(), 3u);
}

// An empty course is a normal state and not a failure: Paint still returns true, draws the message
// as its one text and leaves both offset read-outs empty.
TEST_F(CourseViewLogicTest, PaintOfACourseWithoutHolesSaysItHasNoData) {
  document.GetCourse().Clear();
  EXPECT_TRUE(logic.Paint(surface, client));
  EXPECT_EQ(surface.Texts(), std::vector<std::string>{"This course has no data yet."});
  EXPECT_EQ(readouts.courseOffset, "");
  EXPECT_EQ(readouts.holeOffset, "");
}

// The drag is 200 by 150 pixels, the size that zooms to 2.0 in the next test. Here a paint comes
// between the move and the release, so the release has no figure left to finish: the zoom stays at
// 1.0 and the window is asked for nothing.
TEST_F(CourseViewLogicTest, PaintEndsTheDragOfARubberFigure) {
  Paint();
  logic.OnCommand(ID_ZOOM_AREA);
  logic.PointerPress({100, 75}, {}, surface);
  logic.PointerMove({300, 225}, {}, surface);
  Paint();
  logic.PointerRelease({300, 225}, {}, surface);
  EXPECT_EQ(logic.Zoom().zoom, 1.0);
  EXPECT_EQ(logic.Tool(), ViewTool::MeasureTool);
  EXPECT_EQ(window.redraws, 0);
  EXPECT_TRUE(window.bars.empty());
}

TEST_F(CourseViewLogicTest, ZoomRectangleShowsTheScrollBarsAndRedraws) {
  Paint();
  logic.OnCommand(ID_ZOOM_AREA);
  logic.PointerPress({0, 0}, {}, surface);
  logic.PointerMove({200, 150}, {}, surface);
  logic.PointerRelease({200, 150}, {}, surface);
  EXPECT_EQ(logic.Zoom().zoom, 2.0);
  // The rectangle starts at the top left corner, so both thumbs stand at 0.
  EXPECT_EQ(window.bars, (std::vector<ShownBars>{{true, 0, 0}}));
  EXPECT_EQ(window.redraws, 1);
}

// One run of commands on a new view, with the state it must end in. The bars list holds every call
// that set the scroll bars, in order, not just the last one.
struct ZoomCase {
  std::vector<int> commands;
  double zoom;
  int redraws;
  std::vector<ShownBars> bars;
};

TEST_F(CourseViewLogicTest, ZoomCommandsChangeTheZoomAndTheScrollBars) {
  // The second step gives exactly 1.56 and not 1.25 * 1.25 = 1.5625, because the zoom comes from a
  // table. ID_ZOOM_RIGHT_OUT at zoom 1.0 touches neither window nor bars, unlike ID_ZOOM_OUT in
  // the same state.
  const ZoomCase cases[] = {
      {{ID_ZOOM_IN}, 1.25, 1, {{true, 50, 50}}},
      {{ID_ZOOM_IN, ID_ZOOM_IN}, 1.56, 2, {{true, 50, 50}, {true, 50, 50}}},
      {{ID_ZOOM_IN, ID_ZOOM_OUT}, 1.0, 2, {{true, 50, 50}, {false, 0, 0}}},
      // Zooming out at the end of the table still redraws.
      {{ID_ZOOM_OUT}, 1.0, 1, {{false, 0, 0}}},
      {{ID_ZOOM_RIGHT_OUT}, 1.0, 0, {}},
      {{ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_RIGHT_OUT},
       1.0,
       3,
       {{true, 50, 50}, {true, 50, 50}, {false, 0, 0}}},
  };
  for (const ZoomCase& c : cases) {
    // Window and view are made anew for each case, so zoom and counters start from their initial
    // values. The window is declared first and is therefore destroyed after the view that uses it.
    FakeViewWindow fresh;
    CCourseViewLogic view(document, Services(fresh));
    for (const int id : c.commands) {
      SCommandState state;
      ASSERT_TRUE(view.OnUpdateCommand(id, state));
      // The zoom commands stay enabled at both ends of what these cases reach: zooming out is
      // offered even at 1.0, where it cannot change the zoom.
      EXPECT_TRUE(state.enabled);
      EXPECT_TRUE(view.OnCommand(id));
    }
    EXPECT_DOUBLE_EQ(view.Zoom().zoom, c.zoom) << c.commands.size();
    EXPECT_EQ(fresh.redraws, c.redraws) << c.commands.size();
    EXPECT_EQ(fresh.bars, c.bars) << c.commands.size();
  }
}

TEST_F(CourseViewLogicTest, ScrollingMovesTheThumbAndRedraws) {
  logic.OnCommand(ID_ZOOM_IN);
  // The zoom step has itself set the bars and asked for a redraw. Both records are emptied so that
  // the expectations below count the scrolling alone.
  window.bars.clear();
  window.redraws = 0;
  logic.OnScroll(ScrollAxis::Horizontal, LineDown, 0);
  logic.OnScroll(ScrollAxis::Vertical, ThumbTrack, 29);
  // After the visibility flag come the horizontal and then the vertical position. One line down
  // moves the horizontal thumb from 50 to 60; the tracked thumb puts the vertical one straight at
  // 29.
  EXPECT_EQ(window.bars, (std::vector<ShownBars>{{true, 60, 50}, {true, 60, 29}}));
  EXPECT_EQ(window.redraws, 2);
  // Nothing moves at the end, nothing is redrawn.
  logic.OnScroll(ScrollAxis::Vertical, ThumbTrack, 29);
  logic.OnScroll(ScrollAxis::Vertical, EndScroll, 0);
  EXPECT_EQ(window.redraws, 2);
}

// What has to survive a hint, for one setting of the whole-course display. The same hint can
// appear twice, because that setting decides whether the tool is kept.
struct HintCase {
  UpdateHint hint;
  bool wholeCourse;
  bool zoomKept;
  bool toolKept;
  int redraws;
};

TEST_F(CourseViewLogicTest, UpdateHintsResetWhatTheChangeMadeStale) {
  // Hole and Course drop the zoom in either display, but the tool falls back to measuring only
  // when the whole course is shown. The value made by the cast is a hint the view does not act on,
  // so it must not even redraw.
  const HintCase cases[] = {
      {UpdateHint::Preferences, false, true, true, 1},
      {UpdateHint::Hole, false, false, true, 1},
      {UpdateHint::Course, false, false, true, 1},
      {UpdateHint::Hole, true, false, false, 1},
      {UpdateHint::Course, true, false, false, 1},
      {UpdateHint::UndoRedo, false, true, true, 1},
      {UpdateHint::UndoRedo, true, true, true, 1},
      {UpdateHint::ViewEdit, true, true, true, 1},
      {static_cast<UpdateHint>(5), true, true, true, 0},
  };
  for (const HintCase& c : cases) {
    document.SetWholeCourse(c.wholeCourse);
    FakeViewWindow fresh;
    CCourseViewLogic view(document, Services(fresh));
    // Paint, zoom and tool choice together bring the view into a state where each reset can be
    // seen: a valid transform, a zoom of 1.25 and a tool other than MeasureTool.
    view.Paint(surface, client);
    view.OnCommand(ID_ZOOM_IN);
    view.OnCommand(ID_ZOOM_AREA);
    // The two commands above leave their own marks in the window, which must not be counted as
    // effects of the hint.
    fresh.redraws = 0;
    fresh.bars.clear();
    view.OnUpdate(c.hint);
    const char* hint = UpdateHintName(c.hint);
    EXPECT_EQ(view.Zoom().zoom, c.zoomKept ? 1.25 : 1.0) << hint;
    EXPECT_EQ(view.Tool(), c.toolKept ? ViewTool::ZoomAreaTool : ViewTool::MeasureTool) << hint;
    EXPECT_EQ(fresh.redraws, c.redraws) << hint;
    // A new fit waits for the next paint; the scroll bars go with the zoom.
    EXPECT_EQ(view.Transform().IsValid(), c.zoomKept) << hint;
    const std::vector<ShownBars> hidden{{false, 0, 0}};
    EXPECT_EQ(fresh.bars, c.zoomKept ? std::vector<ShownBars>{} : hidden) << hint;
  }
}

// Undo and redo send the same UndoRedo hint whether or not the current hole changes. The view has
// to tell the two apart: a changed hole needs a new fit and loses the zoom, an unchanged one keeps
// it.
TEST_F(CourseViewLogicTest, AnUndoOrRedoThatChangesTheHoleFitsTheHoleItChangedTo) {
  CHole& other = *document.GetCourse().GetHole(3);
  const CMarker ref = AddReference(other);
  // The green lies 500 m from its reference (400 east, 300 north), far more than the extent of the
  // first hole. A fit left over from that hole would put markers outside the client area, where
  // the check below finds them.
  AddAt(AddSet(other, MarkerType::Grn), ref, 400, 300);
  // Selects the hole and commits the action that SelectHole hands back, which gives undo and redo
  // a step to work on. The lambda returns nothing because ASSERT_TRUE needs a void function; a
  // failure leaves the lambda, not the test.
  const auto changeHole = [this](int index) {
    std::unique_ptr<CUndoAction> action;
    ASSERT_TRUE(document.GetCourse().SelectHole(index, &action));
    document.Commit(std::move(action), UpdateHint::Hole);
  };
  Paint();
  changeHole(3);
  Paint();
  // The order matters: the undo goes back from hole index 3 to 0, and only then is there something
  // to redo.
  const struct {
    const char* name;
    void (CHolmarkDoc::*step)();
    int hole;
  } steps[] = {{"undo", &CHolmarkDoc::OnEditUndo, 0}, {"redo", &CHolmarkDoc::OnEditRedo, 3}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    Run(ID_ZOOM_IN);
    Run(ID_ZOOM_IN);
    // Drops the entries of the two zoom steps, so the single hidden entry expected below must come
    // from the undo or redo.
    window.bars.clear();
    (document.*s.step)();
    EXPECT_EQ(document.GetCourse().currentHole, s.hole);
    EXPECT_EQ(logic.Zoom().zoom, 1.0);
    EXPECT_EQ(window.bars, (std::vector<ShownBars>{{false, 0, 0}}));
    // The whole of the hole is in the picture.
    Paint();
    const CHole& shown = *document.GetCourse().GetHole(s.hole);
    for (const MarkerType type : {MarkerType::Ref, MarkerType::Grn}) {
      EXPECT_TRUE(client.Contains(PixelOf(*shown.GetMarker(type, PosFirst))))
          << MarkerTypeInfo(type).code;
    }
  }
  // An undo that leaves the hole as it was keeps the zoom.
  Run(ID_ZOOM_IN);
  // The tree is added with kNoUndo and the hint is then sent by hand. The view thus sees an
  // UndoRedo hint while the current hole is still index 3, and the one zoom step of 1.25 stays.
  document.GetCourse().GetHole(3)->AddMarker(MarkerType::Tree, CMarker::CopyWithNewIdentity(ref),
                                             false, kNoUndo);
  document.UpdateAllViews(UpdateHint::UndoRedo);
  EXPECT_EQ(logic.Zoom().zoom, 1.25);
}

TEST_F(CourseViewLogicTest, PointerReadoutsUseTheTransformOfTheLastPaint) {
  // Before the first paint there is no transform to turn the pixel into a position, so the move
  // must leave the read-out at its initial 0.
  logic.PointerMove({200, 150}, {}, surface);
  EXPECT_EQ(readouts.latitude, 0);
  Paint();
  const SPoint ref = logic.Transform().ToPixel(
      *document.GetCourse().GetCurrentHole()->GetMarker(MarkerType::Ref, PosFirst));
  logic.PointerMove(ref, {}, surface);
  // The pixel is a rounded position, so the latitude comes back only nearly. The tolerance of 1e-6
  // degrees is about 11 cm on the ground.
  EXPECT_NEAR(readouts.latitude, kTestLatitude, 1e-6);
  EXPECT_EQ(readouts.pointer, "From Ref: 0yd To Tgt: 22yd");
}

TEST_F(CourseViewLogicTest, ReadoutsOfThePreviousHoleOrCourseGoOnHolesAndCourseHints) {
  const struct {
    UpdateHint hint;
    bool cleared;
  } cases[] = {{UpdateHint::Preferences, false},
               {UpdateHint::Hole, true},
               {UpdateHint::Course, true},
               {UpdateHint::UndoRedo, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UpdateHintName(c.hint));
    // Each round fills the read-outs again, because the Hole and Course hints of earlier rounds
    // have emptied them.
    Paint();
    const SPoint ref = logic.Transform().ToPixel(
        *document.GetCourse().GetCurrentHole()->GetMarker(MarkerType::Ref, PosFirst));
    logic.PointerMove(ref, {}, surface);
    // Nothing is selected and no elevation model is open here, so the marker and ground texts are
    // put in by hand to give the hint something to clear.
    readouts.marker = "Marker(s): X=1yd, Y=2yd, Z=0.0ft";
    readouts.ground = "Ground: 1.0ft";
    ASSERT_FALSE(readouts.position.empty());
    ASSERT_FALSE(readouts.pointer.empty());
    ASSERT_FALSE(readouts.courseOffset.empty());

    logic.OnUpdate(c.hint);
    for (const std::string* text : {&readouts.position, &readouts.pointer, &readouts.courseOffset,
                                    &readouts.holeOffset, &readouts.ground}) {
      // The five texts go or stay together. The marker text is left out of this loop because it
      // depends on the selection.
      EXPECT_EQ(text->empty(), c.cleared) << *text;
    }
    // The marker read-out follows the selection, which is empty here whatever the hint.
    if (c.cleared) {
      EXPECT_EQ(readouts.marker, "");
    }
  }

  // A course without holes has nothing to read out: the read-outs stay empty.
  logic.PointerMove({200, 150}, {}, surface);
  // The move just before has filled the position again, so the empty read-outs below come from the
  // hint and the paint, not from a lack of input.
  document.GetCourse().Clear();
  logic.OnUpdate(UpdateHint::Course);
  EXPECT_TRUE(logic.Paint(surface, client));
  EXPECT_EQ(readouts.position, "");
  EXPECT_EQ(readouts.courseOffset, "");
  EXPECT_EQ(readouts.holeOffset, "");
}

TEST_F(CourseViewLogicTest, ImageToClipboardPutsWhatTheViewShowsWithThePictureOptions) {
  ASSERT_TRUE(State(ID_IMAGE_TO_CLIPBOARD).enabled);
  // Every look and option away from its default, each to its own value.
  app.OnPreferenceCommand(ID_SHOW_HEIGHT_LINES);
  app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
  app.OnPreferenceCommand(ID_IMAGE_WITH_SCALE);
  app.OnPreferenceCommand(ID_IMAGE_WITH_HOLE_NUMBERS);
  for (const bool whole : {false, true}) {
    document.SetWholeCourse(whole);
    // Keeps only this round's copy, so that the size check and front() speak of the display just
    // set.
    pictures.copies.clear();
    EXPECT_TRUE(Run(ID_IMAGE_TO_CLIPBOARD));
    ASSERT_EQ(pictures.copies.size(), 1u);
    const FakePictureClipboard::Copied& copy = pictures.copies.front();
    // Course and zoom are compared by address: the clipboard must get the document's own course
    // and the view's own zoom, not objects that merely look alike.
    EXPECT_EQ(copy.course, &document.GetCourse());
    EXPECT_EQ(copy.wholeCourse, whole);
    EXPECT_EQ(copy.zoom, &logic.Zoom());
    EXPECT_EQ(copy.preferences.showMarkers, app.ShowMarkers());
    EXPECT_EQ(copy.preferences.showHeightLines, app.ShowHeightLines());
    EXPECT_EQ(copy.preferences.imperialUnits, app.Imperial());
    EXPECT_EQ(copy.options.withScale, app.ClipboardWithScale());
    EXPECT_EQ(copy.options.withTargetAndReference, app.ClipboardWithTargetAndReference());
    EXPECT_EQ(copy.options.withHoleNumbers, app.ClipboardWithHoleNumbers());
  }
  // Keeps the loop above meaningful. With these two options equal, a copy that mixed them up would
  // pass unnoticed.
  EXPECT_NE(app.ClipboardWithScale(), app.ClipboardWithTargetAndReference());
}

// The view's logic with the windows of its dialogs: it answers the comments and import commands
// and keeps the open dialogs on the current hole.
class CourseViewDialogsTest : public CourseViewLogicTest {
 protected:
  // The base fixture leaves the view without these windows; this constructor adds them before a
  // test body runs.
  CourseViewDialogsTest() {
    // The test object owns the dialog through its unique_ptr, while the slot the view passes in
    // goes on to the dialog's constructor. The factory runs when the command asks for the dialog,
    // not here.
    logic.SetCommentsFactory([this](CCommentsDlg*& slot) {
      comments = std::make_unique<CCommentsDlg>(slot, commentsWindow, shell, settings);
    });
    logic.SetImportServices({document, text, messages, dialogs, settings, importDialogs});
  }

  // Members are destroyed in reverse order, so the window and shell declared before the dialog are
  // still there when it goes.
  FakeCommentsWindow commentsWindow;
  FakeDesktopShell shell;
  std::unique_ptr<CCommentsDlg> comments;
  FakeTextClipboard text;
  FakeImportDialogs importDialogs;
};

TEST_F(CourseViewLogicTest, PartsShareNoCommandAndTheViewAnswersWhatItDeclares) {
  ExpectAnswersWhatItDeclares(logic);
}

TEST_F(CourseViewDialogsTest, PartsShareNoCommandAndTheViewAnswersWhatItDeclares) {
  ExpectAnswersWhatItDeclares(logic);
  const std::vector<int> ids = logic.CommandIds();
  for (const int id : {ID_COMMENTS, ID_CLIPBOARD_IMPORT, ID_GOOGLE_EARTH_IMPORT, ID_GPS_IMPORT}) {
    // Exactly one entry for each id: zero would mean the command is not declared, two that two
    // parts of the view claim it.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
  }
}

// Returning false means that the view does not know the command at all, which differs from
// answering it as disabled. Both the query and the run must say so.
TEST_F(CourseViewLogicTest, WithoutDialogWindowsTheViewAnswersNoneOfTheirCommands) {
  for (const int id : {ID_COMMENTS, ID_CLIPBOARD_IMPORT, ID_GOOGLE_EARTH_IMPORT, ID_GPS_IMPORT}) {
    SCommandState state;
    EXPECT_FALSE(logic.OnUpdateCommand(id, state)) << id;
    EXPECT_FALSE(Run(id)) << id;
  }
}

TEST_F(CourseViewDialogsTest, OpensTheDialogsAndKeepsThemOnTheCurrentHole) {
  for (const int id : {ID_COMMENTS, ID_CLIPBOARD_IMPORT, ID_GOOGLE_EARTH_IMPORT, ID_GPS_IMPORT}) {
    EXPECT_TRUE(State(id).enabled) << id;
  }
  EXPECT_TRUE(Run(ID_COMMENTS));
  ASSERT_TRUE(comments);
  // The file dialog takes its answer from this queue while the command runs, so the path has to be
  // queued first.
  dialogs.answers.push_back(HOLMARK_SOURCE_DIR "/tests/import/data/larchbrook-1.1.gpx");
  EXPECT_TRUE(Run(ID_GPS_IMPORT));
  ASSERT_TRUE(importDialogs.logic);
  EXPECT_EQ(importDialogs.logic->Hole(), &Hole());

  // The new hole goes straight into the course and is selected without an undo action. The Hole
  // hint sent by hand is then what moves both open dialogs to it.
  document.GetCourse().holes.push_back(std::make_unique<CHole>());
  document.GetCourse().holes.back()->name = "Far corner";
  document.GetCourse().SelectHole(document.GetCourse().GetHoleCount() - 1, kNoUndo);
  logic.OnUpdate(UpdateHint::Hole);
  EXPECT_EQ(importDialogs.logic->Hole(), document.GetCourse().GetCurrentHole());
  EXPECT_EQ(commentsWindow.texts[HoleNameField], "Far corner");
}

TEST_F(CourseViewLogicTest, ShowMarkersSelectsTheHolesOwnAndTakesTheSelectToolFromMeasuring) {
  Paint();
  const std::int32_t target = Hole().GetMarker(MarkerType::Tgt, PosFirst)->markerId;
  const std::int32_t green = Hole().GetMarker(MarkerType::Grn, PosFirst)->markerId;
  // This hole is not part of the document. The id of its reference therefore stands for a marker
  // that the current hole does not have.
  CHole other;
  const std::int32_t elsewhere = AddReference(other).markerId;
  ASSERT_EQ(logic.Tool(), ViewTool::MeasureTool);

  logic.ShowMarkers({elsewhere});
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(logic.Tool(), ViewTool::MeasureTool) << "nothing to select, nothing to choose";
  // The request still redraws when none of the ids belongs to the hole.
  EXPECT_EQ(window.redraws, 1);

  logic.ShowMarkers({green, elsewhere, target});
  // The selection keeps the order of the request, green before target, and the foreign id between
  // them is dropped without affecting the others.
  EXPECT_EQ(Selected(), (std::vector<std::int32_t>{green, target}));
  EXPECT_EQ(logic.Tool(), ViewTool::SelectTool);
  EXPECT_FALSE(readouts.marker.empty()) << "the read-out describes the new selection";
  EXPECT_TRUE(window.bars.empty()) << "an unzoomed view shows the whole hole already";

  // The zoom tool keeps the button; the selection replaces the old one.
  logic.OnCommand(ID_ZOOM_AREA);
  logic.ShowMarkers({target});
  EXPECT_EQ(Selected(), std::vector<std::int32_t>{target});
  EXPECT_EQ(logic.Tool(), ViewTool::ZoomAreaTool);

  document.SetWholeCourse(true);
  logic.ShowMarkers({green});
  EXPECT_EQ(Selected(), std::vector<std::int32_t>{}) << "the whole course has no selection";
}

TEST_F(CourseViewLogicTest, ShowMarkersScrollsAZoomedViewToThemOrZoomsRightOut) {
  const CMarker& ref = Hole().GetReferenceMarker();
  // The trees stand 120 m apart on either side of the reference, so that a strong zoom can show
  // one of them but not both.
  const std::int32_t east = AddAt(AddSet(Hole(), MarkerType::Tree), ref, 60, 10).markerId;
  const std::int32_t west = AddAt(AddSet(Hole(), MarkerType::Tree), ref, -60, 10).markerId;
  const auto inView = [&](std::int32_t id) {
    return client.Contains(PixelOf(*Hole().FindMarker(id)));
  };
  Paint();
  for (int i = 0; i < 6; ++i) logic.OnCommand(ID_ZOOM_IN);
  // The last pass leaves both axes at their far end, which puts the western tree out of view. The
  // assertion after the paint makes sure that the test starts from there.
  for (const std::int32_t code : {ToTop, ToBottom}) {
    logic.OnScroll(ScrollAxis::Horizontal, code, 0);
    logic.OnScroll(ScrollAxis::Vertical, code, 0);
  }
  Paint();
  ASSERT_FALSE(inView(west));
  const double zoom = logic.Zoom().zoom;

  logic.ShowMarkers({west});
  // Showing one marker has to work by scrolling alone, so the zoom must be exactly the one from
  // before.
  EXPECT_EQ(logic.Zoom().zoom, zoom);
  ASSERT_EQ(window.bars.size(), 1u);
  EXPECT_TRUE(window.bars[0].visible);
  Paint();
  EXPECT_TRUE(inView(west)) << "scrolled to the marker";

  // Both trees cannot show at once at this zoom: the whole hole is shown.
  logic.ShowMarkers({west, east});
  EXPECT_FALSE(logic.Zoom().IsZoomed());
  EXPECT_EQ(window.bars, (std::vector<ShownBars>{{false, 0, 0}}));
  Paint();
  EXPECT_TRUE(inView(west) && inView(east));
}

TEST_F(CourseViewLogicTest, ShowMarkersShowsAFarOffMarkerWithRoomAroundItsBox) {
  // Two kilometres east: ten metres of margin would be two pixels of the unzoomed view.
  const CMarker& ref = Hole().GetReferenceMarker();
  const std::int32_t far = AddAt(AddSet(Hole(), MarkerType::Tree), ref, 2000, 10).markerId;
  // Covers the unzoomed view, one step and three steps, because fitting and scrolling reach the
  // marker by different ways.
  for (const int zoomSteps : {0, 1, 3}) {
    SCOPED_TRACE(zoomSteps);
    // The Hole hint drops the zoom and the fit of the round before, so zoomSteps counts from 1.0
    // each time.
    logic.OnUpdate(UpdateHint::Hole);
    Paint();
    for (int i = 0; i < zoomSteps; ++i) logic.OnCommand(ID_ZOOM_IN);
    // Zoomed, the view starts at the other end of the hole.
    logic.OnScroll(ScrollAxis::Horizontal, ToTop, 0);
    Paint();
    logic.ShowMarkers({far});
    Paint();
    const SPoint p = PixelOf(*Hole().FindMarker(far));
    // The symbol size is used as the reach to each side of the centre, with one more pixel for the
    // exclusive right and bottom edges. A size of 4 at x = 100 gives a span from 96 to 105, and 3
    // pixels must stay free beyond it.
    const std::int32_t box = logic.Transform().SymbolSize();
    constexpr std::int32_t kRoom = 3;
    EXPECT_GE(p.x - box, client.left + kRoom) << p.x;
    EXPECT_LE(p.x + box + 1, client.right - kRoom) << p.x;
    EXPECT_GE(p.y - box, client.top + kRoom) << p.y;
    EXPECT_LE(p.y + box + 1, client.bottom - kRoom) << p.y;
  }
}

}  // namespace

namespace {

// Follows one view through the cases in turn. Each step builds on the selection and tool left by
// the one before, so the order of the blocks matters.
TEST_F(CourseViewLogicTest, TheMenuOfTheRightButtonActsOnTheMarkerUnderIt) {
  Paint();
  const CHole& hole = *document.GetCourse().GetCurrentHole();
  const CMarker& green = *hole.GetMarker(MarkerType::Grn, PosFirst);
  const CMarker& target = *hole.GetMarker(MarkerType::Tgt, PosFirst);
  const SPoint onGreen = PixelOf(green);
  // From the measure tool, a marker that is not selected becomes the selection.
  ASSERT_EQ(logic.Tool(), ViewTool::MeasureTool);
  EXPECT_TRUE(logic.ContextMenuAt(onGreen));
  EXPECT_EQ(logic.Tool(), ViewTool::SelectTool);
  EXPECT_EQ(logic.Selection().Ids(), std::vector<std::int32_t>{green.markerId});
  EXPECT_EQ(window.redraws, 1);
  EXPECT_FALSE(readouts.marker.empty());
  // A marker of the selection, or the ground, leaves the selection as it is.
  logic.PointerPress(PixelOf(target), {.ctrl = true}, surface);
  logic.PointerRelease(PixelOf(target), {.ctrl = true}, surface);
  const std::vector<std::int32_t> both{green.markerId, target.markerId};
  ASSERT_EQ(logic.Selection().Ids(), both);
  for (const SPoint at : {onGreen, SPoint{390, 10}}) {
    EXPECT_TRUE(logic.ContextMenuAt(at));
    EXPECT_EQ(logic.Selection().Ids(), both);
  }
  // No menu while a press is under way.
  logic.PointerPress({390, 10}, {.shift = true}, surface);
  EXPECT_FALSE(logic.ContextMenuAt({390, 10}));
  logic.PointerRelease({390, 10}, {.shift = true}, surface);
  // The whole course selects nothing.
  document.SetWholeCourse(true);
  // The Course hint in the whole-course display returns the view to the measure tool, and the menu
  // over a marker must not change that.
  logic.OnUpdate(UpdateHint::Course);
  Paint();
  EXPECT_TRUE(logic.ContextMenuAt(PixelOf(green)));
  EXPECT_TRUE(logic.Selection().Empty());
  EXPECT_EQ(logic.Tool(), ViewTool::MeasureTool);
}

}  // namespace
