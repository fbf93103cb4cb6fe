// The whole editor's course view driven as a map editor's user drives it: the wheel, the middle
// button and Space with the left button, the arrow keys, a key for each tool, the menu of the
// right button and the status bar's lines about the tool and the selection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "app/command_table.h"
#include "application_fixture.h"
#include "hole_builder.h"
#include "model/course.h"
#include "qt/holmark_application.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "qt/thumbnail_view.h"
#include "view/course_view_logic.h"
#include "view/zoom_navigation.h"

namespace {

// Each test starts a whole application through the constructor, which fills the current hole with
// known markers and paints the view once. The helpers then build Qt events and send them straight
// to the course view, and the tests read the outcome from the view's logic, the frame's texts and
// the document's undo history. Pixels and ground are converted by the transform that the last
// paint laid out, so a test that zooms, scrolls or edits calls Show before it measures again. The
// markers are kept as handles, through which the tests find their pixels later.
class CourseViewNavigation : public Application {
 protected:
  CourseViewNavigation() {
    app = Start();
    // Hole 1: a reference, a target 200 m north placed by hand, two bunkers and a flooded
    // out-of-bounds area of six markers.
    CHole& hole = Hole();
    // The reference comes first because AddAt places the other markers by metres east and north of
    // it.
    ref = CMarkerHandle(hole, AddReference(hole));
    AddAt(AddSet(hole, MarkerType::Tgt), *ref, 0, 200);
    hole.targetSet = true;
    CMarkerSet& sand = AddSet(hole, MarkerType::Sand);
    bunkers.push_back(CMarkerHandle(hole, AddAt(sand, *ref, 20, 60)));
    bunkers.push_back(CMarkerHandle(hole, AddAt(sand, *ref, 35, 60)));
    CMarkerSet& outOfBounds = AddSet(hole, MarkerType::OOB, DisplayMode::FloodFilled, true);
    // The corners follow each other round the area, as the flood-filled set joins them in this
    // order. The third, 30 m west and 80 m north of the reference, is the fence[2] that the
    // right-button test opens its menu on.
    for (const auto& [east, north] :
         {std::pair{-60, 20}, {-40, 20}, {-30, 80}, {-40, 140}, {-60, 140}, {-70, 80}}) {
      fence.push_back(CMarkerHandle(hole, AddAt(outOfBounds, *ref, east, north)));
    }
    // The views learn of the markers before the first paint. That paint sets up the transform that
    // PixelOf and GroundAt use, so a test can aim at a marker at once.
    app->Document().UpdateAllViews(UpdateHint::Course);
    Show();
  }

  // Looked up anew at each call, so it follows a change of the course's current hole.
  CHole& Hole() { return *app->Document().GetCourse().GetCurrentHole(); }
  CHolmarkView& View() { return app->CourseView(); }
  CMainFrame& Frame() { return app->Frame(); }
  const CCourseViewLogic& Logic() { return View().Logic(); }
  // Paints the view, as the screen would.
  void Show() { View().grab(); }
  // Reads the transform as it stands: after a zoom, a scroll or a paste, call Show first or the
  // pixel belongs to the earlier layout.
  QPoint PixelOf(const CMarker& marker) {
    const SPoint p = Logic().Transform().ToPixel(marker);
    return {p.x, p.y};
  }
  // The ground under the corner of the pixel, as the last paint lays it out.
  CMarker GroundAt(QPoint p) {
    CMarker ground = CMarker::Unnumbered();
    Logic().Transform().ToPosition(p.x(), p.y(), ground);
    return ground;
  }
  // As in Qt's own events, button is the one that changed and held are those down after the event:
  // a press has its button in both, a release has it in button alone, and a move has no button but
  // may have some held. The event is handled before sendEvent returns, so a test can check the
  // result on its next line.
  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(p), View().mapToGlobal(QPointF(p)), button, held, keys);
    QApplication::sendEvent(&View(), &event);
  }
  void Drag(QPoint from, QPoint to, Qt::MouseButton button,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, from, button, button, keys);
    // A stop halfway makes the view follow two moves, as it would under a real hand: from (400,
    // 300) to (340, 360) it passes (370, 330).
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, keys);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, button, keys);
    Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, keys);
  }
  void Click(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, keys);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, keys);
  }
  // The angle is in Qt's eighths of a degree, 120 to a usual notch; pixels is the finer distance
  // that touchpads report. Either may be zero.
  void Wheel(QPoint p, int angle, int pixels = 0) {
    QWheelEvent event(QPointF(p), View().mapToGlobal(QPointF(p)), QPoint(0, pixels),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&View(), &event);
  }
  // Sends just the request for a menu, with no press or release of the right button before it.
  void RightClick(QPoint p) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, p, View().mapToGlobal(p));
    QApplication::sendEvent(&View(), &event);
  }
  // The menu the right button opened, once it shows.
  QMenu* OpenMenu() {
    // Waits up to five seconds. When no menu shows, the test is marked as failed but goes on with
    // a null pointer, so callers assert on the result before using it.
    QMenu* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&menu] {
          menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu != nullptr;
        },
        5000));
    return menu;
  }
  // The item as the menu reads, its letter's mark left out.
  static QAction* Item(QMenu& menu, const QString& text) {
    // Searches depth first and returns the first match, trying a submenu's own title before its
    // items. The text is copied because remove changes the string in place; "&Water" is compared
    // as "Water". Null means that no item reads so.
    for (QAction* action : menu.actions()) {
      if (QString(action->text()).remove('&') == text) return action;
      if (action->menu()) {
        if (QAction* inner = Item(*action->menu(), text)) return inner;
      }
    }
    return nullptr;
  }
  // Gives the course view the keyboard focus in the active window, as a click would.
  void Focus() {
    // A failed assertion here ends this helper and not the test that called it.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // The focus is asked for again at each poll, since one request can be lost while the window
    // system is still activating the window.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
          View().setFocus(Qt::MouseFocusReason);
          return QApplication::focusWidget() == &View();
        },
        5000));
  }
  QScrollBar* Bar(Qt::Orientation orientation) {
    for (QScrollBar* bar : View().findChildren<QScrollBar*>()) {
      if (bar->orientation() == orientation) return bar;
    }
    return nullptr;
  }
  int UndoCount() { return app->Document().GetUndoHistory().GetUndoCount(); }

  // Declared before the handles, so it is destroyed after them: they were made from a hole that
  // its document owns.
  std::unique_ptr<CHolmarkApplication> app;
  CMarkerHandle ref;
  CMarkerHandles bunkers;
  CMarkerHandles fence;
};

TEST_F(CourseViewNavigation, WheelZoomsAroundThePointerInNotchesAndPartsOfNotches) {
  const QPoint p(300, 200);
  // The angle counts by 120 to a notch, so 30 is a quarter. Pixels count where there is no angle,
  // 60 making half a notch. The last turn has both: 360 gives 3 notches and its 90 pixels add
  // nothing.
  const struct {
    int angle;
    int pixels;
    double notches;
  } turns[] = {{120, 0, 1}, {30, 0, 0.25}, {0, 60, 0.5}, {-120, 0, -1}, {360, 90, 3}};
  // Kept as a running product, so an error in one turn shows in the later ones too. The five turns
  // add up to 3.75 notches inwards.
  double zoom = 1;
  for (const auto& t : turns) {
    SCOPED_TRACE(testing::Message() << t.angle << " " << t.pixels);
    // The ground under the pointer has to be read before the turn, while the transform still shows
    // the old zoom.
    const CMarker ground = GroundAt(p);
    Wheel(p, t.angle, t.pixels);
    zoom *= std::pow(kWheelZoomRatio, t.notches);
    EXPECT_NEAR(Logic().Zoom().zoom, zoom, 1e-9);
    Show();
    // The corner of the pixel moves away from it by half a pixel's growth at most.
    const QPoint shown = PixelOf(ground);
    EXPECT_LE(std::abs(shown.x() - p.x()), 2);
    EXPECT_LE(std::abs(shown.y() - p.y()), 2);
  }
  EXPECT_TRUE(Bar(Qt::Horizontal)->isVisible());
  // A turn that nothing counts is left to the window.
  QWheelEvent flat(QPointF(p), View().mapToGlobal(QPointF(p)), QPoint(), QPoint(), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  // This event is built here and not by Wheel, because its accepted flag is read after it has been
  // delivered.
  QApplication::sendEvent(&View(), &flat);
  EXPECT_FALSE(flat.isAccepted());
}

TEST_F(CourseViewNavigation, MiddleButtonAndSpaceDragTheView) {
  // Zoomed in, the picture is larger than the view, which leaves it room to be dragged 60 pixels
  // left and 60 down twice.
  Frame().RunCommand(ID_ZOOM_IN);
  Frame().RunCommand(ID_ZOOM_IN);
  Frame().RunCommand(ID_ZOOM_IN);
  Show();
  const int steps = UndoCount();
  const QPoint from(400, 300);
  const QPoint to(340, 360);
  // The second pass starts from where the first left the view, so the ground under the starting
  // pixel is read again in each.
  for (const bool space : {false, true}) {
    SCOPED_TRACE(space ? "Space" : "middle button");
    const CMarker ground = GroundAt(from);
    if (space) {
      // Space stays down for the whole drag. The measure tool is still the active one, so the same
      // drag with the left button alone would be its to handle.
      QTest::keyPress(&View(), Qt::Key_Space);
      EXPECT_EQ(View().cursor().shape(), Qt::OpenHandCursor);
      Drag(from, to, Qt::LeftButton);
      QTest::keyRelease(&View(), Qt::Key_Space);
    } else {
      Drag(from, to, Qt::MiddleButton);
    }
    EXPECT_EQ(View().cursor().shape(), Qt::ArrowCursor);
    Show();
    const QPoint shown = PixelOf(ground);
    EXPECT_LE(std::abs(shown.x() - to.x()), 1);
    EXPECT_LE(std::abs(shown.y() - to.y()), 1);
  }
  // The measure tool drew no line and nothing was edited.
  EXPECT_EQ(Logic().Tool(), ViewTool::MeasureTool);
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_FALSE(Frame().ReadoutText(CMainFrame::kPointerReadout).startsWith("Distance"));
}

TEST_F(CourseViewNavigation, ArrowKeysMoveTheZoomedViewAndTheScrollBarsFollow) {
  // At the full view there is nothing to scroll to; one step in gives both bars a range.
  Frame().RunCommand(ID_ZOOM_IN);
  Show();
  QScrollBar* horizontal = Bar(Qt::Horizontal);
  QScrollBar* vertical = Bar(Qt::Vertical);
  const struct {
    Qt::Key key;
    int dx;
    int dy;
  } keys[] = {
      {Qt::Key_Right, 1, 0}, {Qt::Key_Left, -1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Up, 0, -1}};
  for (const auto& k : keys) {
    const int h = horizontal->value();
    const int v = vertical->value();
    QTest::keyClick(&View(), k.key);
    // Right shows more of what lies to the right: the thumb goes right.
    EXPECT_EQ((horizontal->value() > h) - (horizontal->value() < h), k.dx) << k.key;
    // The difference of the two comparisons is the direction of the move: from 40 to 50 it is 1 -
    // 0 = 1, from 40 to 30 it is 0 - 1 = -1, and 0 if the bar stayed. A key that also moved the
    // other bar would fail.
    EXPECT_EQ((vertical->value() > v) - (vertical->value() < v), k.dy) << k.key;
  }
}

TEST_F(CourseViewNavigation, EachToolHasItsKeyWhileTheViewHasTheFocus) {
  Focus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ViewTool tool;
    // None where the key chooses no place type.
    MarkerType placeType;
  } keys[] = {{Qt::Key_S, {}, ViewTool::SelectTool, MarkerType::None},
              {Qt::Key_3, {}, ViewTool::PlaceTool, MarkerType::Tree},
              {Qt::Key_M, {}, ViewTool::MeasureTool, MarkerType::None},
              {Qt::Key_6, {}, ViewTool::PlaceTool, MarkerType::OOB},
              {Qt::Key_Escape, {}, ViewTool::SelectTool, MarkerType::None},
              {Qt::Key_Z, {}, ViewTool::ZoomAreaTool, MarkerType::None},
              {Qt::Key_9, {}, ViewTool::PlaceTool, MarkerType::Tee},
              {Qt::Key_1, {}, ViewTool::PlaceTool, MarkerType::Tgt}};
  // The keys act one after another on the same view. Neighbouring rows differ in tool or, in the
  // last two, in place type, so a key that did nothing would leave the previous row's state and
  // fail.
  for (const auto& k : keys) {
    QTest::keyClick(&View(), k.key, k.modifiers);
    EXPECT_EQ(Logic().Tool(), k.tool) << QKeySequence(k.key).toString().toStdString();
    if (k.placeType != MarkerType::None) {
      EXPECT_EQ(Logic().Tools().Placing().PlaceType(), k.placeType);
    }
  }
  // The keys walk through fixed levels a quarter apart, to two decimals: 1.25, then 1.25 x 1.25 =
  // 1.5625 as 1.56, then 1.95. Minus goes back down the same levels and Home returns to 1. The
  // equals key counts as plus, with or without Ctrl.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double zoom;
  } zoomKeys[] = {{Qt::Key_Plus, {}, 1.25},
                  {Qt::Key_Equal, {}, 1.56},
                  {Qt::Key_Equal, Qt::ControlModifier, 1.95},
                  {Qt::Key_Minus, {}, 1.56},
                  {Qt::Key_Minus, Qt::ControlModifier, 1.25},
                  {Qt::Key_Home, {}, 1.0}};
  for (const auto& k : zoomKeys) {
    QTest::keyClick(&View(), k.key, k.modifiers);
    EXPECT_DOUBLE_EQ(Logic().Zoom().zoom, k.zoom)
        << QKeySequence(k.key | k.modifiers).toString().toStdString();
  }
  // The menus and the toolbar's tooltips name the keys.
  EXPECT_EQ(Frame().Action(ID_SELECT)->shortcut().toString(), "S");
  EXPECT_EQ(Frame().Action(ID_SELECT)->toolTip(), "Enter select mode (S)");
  EXPECT_EQ(Frame().Action(ID_MARKER_TREE)->toolTip(), "Add tree marker(s) (3)");
  EXPECT_EQ(Frame().Action(ID_ZOOM_RIGHT_OUT)->shortcut().toString(), "Home");
  EXPECT_EQ(Frame().Action(ID_FILE_OPEN)->toolTip(), "Open");
}

TEST_F(CourseViewNavigation, ToolKeysStayInTheViewWhileTypingElsewhere) {
  Focus();
  // Select is the starting tool because none of the keys typed below chooses it: M, 3 and Z would
  // each change the tool, and plus would take the zoom from 1 to 1.25, so a key that reached the
  // view would show.
  QTest::keyClick(&View(), Qt::Key_S);
  ASSERT_EQ(Logic().Tool(), ViewTool::SelectTool);
  // Typed into the comments dialog, the letters and digits go into the text.
  Frame().RunCommand(ID_COMMENTS);
  QWidget* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&dialog, this] {
        dialog = Frame().findChild<QWidget*>("commentsDialog");
        // The dialog may exist before it is on the screen, so both are waited for.
        return dialog && dialog->isVisible();
      },
      5000));
  auto* field = dialog->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor(
      [field] {
        field->setFocus();
        return QApplication::focusWidget() == field;
      },
      5000));
  field->clear();
  QTest::keyClicks(field, "m3z+");
  EXPECT_EQ(field->text(), "m3z+");
  EXPECT_EQ(Logic().Tool(), ViewTool::SelectTool);
  EXPECT_EQ(Logic().Zoom().zoom, 1.0);
  dialog->close();
  // In the hole list a digit is no tool either.
  QWidget& list = app->HoleList();
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_3);
  EXPECT_EQ(Logic().Tool(), ViewTool::SelectTool);
  // In a menu opened from the view, a letter or digit chooses the menu's item, not a tool.
  Focus();
  // The hole list took the focus above; the view has it again before the menu is opened.
  QTest::keyClick(&View(), Qt::Key_S);
  ASSERT_EQ(Logic().Tool(), ViewTool::SelectTool);
  QAction* showMarkers = Frame().Action(ID_SHOW_MARKERS);
  const bool markersShown = showMarkers->isChecked();
  const struct {
    Qt::Key item;
    const char* chosen;
    bool itemChosen;
  } items[] = {{Qt::Key_M, "View > Show markers", true},
               {Qt::Key_3, "View > 3, no item's letter", false}};
  for (const auto& k : items) {
    SCOPED_TRACE(k.chosen);
    // Alt+V opens the View menu by its letter; the events are processed so that the popup is up
    // before it is looked for.
    QTest::keyClick(&Frame(), Qt::Key_V, Qt::AltModifier);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, k.item);
    QApplication::processEvents();
    EXPECT_EQ(Logic().Tool(), ViewTool::SelectTool);
    // Choosing an item closes the menu and toggles the markers, while a digit that belongs to no
    // item leaves the menu open and the markers as they were.
    EXPECT_EQ(QApplication::activePopupWidget() == nullptr, k.itemChosen);
    EXPECT_EQ(showMarkers->isChecked() != markersShown, k.itemChosen);
    while (QWidget* open = QApplication::activePopupWidget()) open->close();
    // Puts the markers back, so the next round starts from the same state as the first.
    if (showMarkers->isChecked() != markersShown) showMarkers->trigger();
  }
}

TEST_F(CourseViewNavigation, RightButtonMenuRetypesTheWholeAreaOfAMarker) {
  const int steps = UndoCount();
  RightClick(PixelOf(*fence[2]));
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // The corner became the selection; the status bar says the area goes with it.
  EXPECT_EQ(Logic().Tool(), ViewTool::SelectTool);
  EXPECT_EQ(Frame().SelectionSummaryText(),
            "1 marker selected: 1 Out of bounds, with 5 more of its line or area");
  QAction* water = Item(*menu, "Water");
  QAction* remove = Item(*menu, "Delete");
  QAction* pasteHere = Item(*menu, "Paste here");
  // All three are used below, so a missing one ends the test here.
  ASSERT_TRUE(water && remove && pasteHere);
  EXPECT_TRUE(water->isEnabled());
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_EQ(remove->shortcut().toString(), "Del");
  EXPECT_EQ(water->shortcut().toString(), "4");
  EXPECT_EQ(pasteHere->shortcut().toString(), "Ctrl+Shift+V");
  // Triggering the action directly does not close the popup as a click would, so it is closed by
  // hand.
  water->trigger();
  menu->close();
  // One corner was clicked, yet all six markers changed type, and together they make a single undo
  // step.
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Wat)->MarkerCount(), 6);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::OOB)->MarkerCount(), 0);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Frame().SelectionSummaryText(), "");
}

TEST_F(CourseViewNavigation, PasteHereFromTheMenuPutsTheCopyUnderThePointer) {
  // The view starts with the measure tool, whose clicks select nothing. With Select, the first
  // click picks one bunker and Ctrl adds the other, and the copy takes both.
  Frame().RunCommand(ID_SELECT);
  Click(PixelOf(*bunkers[0]));
  Click(PixelOf(*bunkers[1]), Qt::ControlModifier);
  Frame().RunCommand(ID_EDIT_COPY);
  // Empty ground between the bunkers and the target.
  const QPoint aim = PixelOf(*ref) + QPoint(60, -200);
  // Zero means that no marker lies under the pixel; a right click on a marker would have made that
  // marker the selection.
  ASSERT_EQ(Logic().Transform().HitTest(aim.x(), aim.y()), 0);
  RightClick(aim);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QAction* pasteHere = Item(*menu, "Paste here");
  ASSERT_NE(pasteHere, nullptr);
  ASSERT_TRUE(pasteHere->isEnabled());
  pasteHere->trigger();
  menu->close();
  ASSERT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 4);
  Show();
  // The two new bunkers, selected, side by side as copied, with their middle under the pointer.
  const std::vector<std::int32_t>& pasted = Logic().Selection().Ids();
  ASSERT_EQ(pasted.size(), 2u);
  // The pasted markers need their places from the paint above. Their order matters too: b - a is
  // compared with its sign to the step from the first bunker to the second, so a swapped or
  // mirrored copy fails. One pixel is allowed for rounding.
  const QPoint a = PixelOf(*Hole().FindMarker(pasted[0]));
  const QPoint b = PixelOf(*Hole().FindMarker(pasted[1]));
  EXPECT_LE(std::abs((a.x() + b.x()) / 2 - aim.x()), 1);
  EXPECT_LE(std::abs((a.y() + b.y()) / 2 - aim.y()), 1);
  const QPoint apart = PixelOf(*bunkers[1]) - PixelOf(*bunkers[0]);
  EXPECT_LE(std::abs((b - a).x() - apart.x()), 1);
  EXPECT_LE(std::abs((b - a).y() - apart.y()), 1);
  EXPECT_EQ(Frame().SelectionSummaryText(), "2 markers selected: 2 Sand");
}

TEST_F(CourseViewNavigation, StatusBarSaysHowToUseTheToolWhileThePointerIsOverTheView) {
  QStatusBar* bar = Frame().statusBar();
  Mouse(QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(bar->currentMessage().startsWith("Measure: ")) << bar->currentMessage().toStdString();
  // The hint follows the new tool at once, without another move of the pointer.
  Frame().RunCommand(ID_MARKER_SAND);
  EXPECT_TRUE(bar->currentMessage().startsWith("Place Sand: "))
      << bar->currentMessage().toStdString();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&View(), &leave);
  EXPECT_EQ(bar->currentMessage(), "Ready");
  // A message of the program's own stays while the pointer moves over the view; once it goes,
  // the hint comes back.
  Frame().ShowStatusMessage("Wrote 18 holes to course.kml");
  Mouse(QEvent::MouseMove, {310, 300}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(bar->currentMessage(), "Wrote 18 holes to course.kml");
  bar->clearMessage();
  Mouse(QEvent::MouseMove, {320, 300}, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(bar->currentMessage().startsWith("Place Sand: "))
      << bar->currentMessage().toStdString();
}

TEST_F(CourseViewNavigation, AReportGivesWayToTheToolHintOnceTheToolCourseOrHoleChanges) {
  QStatusBar* bar = Frame().statusBar();
  struct SChange {
    const char* what;
    std::function<void()> make;
    const char* hint;
  };
  // Each row names a change, makes it, and gives the start of the hint expected after it. A change
  // of hole or course keeps the sand tool, so its hint returns.
  const SChange changes[] = {
      {"another tool", [&] { Frame().RunCommand(ID_SELECT); }, "Select: "},
      {"another hole",
       [&] {
         app->Document().GetCourse().currentHole = 1;
         app->Document().UpdateAllViews(UpdateHint::Hole);
       },
       "Place Sand: "},
      {"another course", [&] { app->Document().UpdateAllViews(UpdateHint::Course); },
       "Place Sand: "},
  };
  for (const SChange& change : changes) {
    SCOPED_TRACE(change.what);
    // Undoes what the previous round changed: the hole may be the one at index 1 and the tool may
    // be Select. The move then brings up the sand hint, which the report replaces.
    app->Document().GetCourse().currentHole = 0;
    app->Document().UpdateAllViews(UpdateHint::Hole);
    Frame().RunCommand(ID_MARKER_SAND);
    Mouse(QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::NoButton);
    Frame().ShowStatusMessage("Wrote 18 holes to course.kml");
    // The pointer leaving the view and coming back with the same tool leaves the report.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&View(), &leave);
    Mouse(QEvent::MouseMove, {310, 300}, Qt::NoButton, Qt::NoButton);
    // The report must still stand just before the change; otherwise the hint found afterwards
    // would not show that the change had cleared it.
    ASSERT_EQ(bar->currentMessage(), "Wrote 18 holes to course.kml");
    change.make();
    Show();
    Mouse(QEvent::MouseMove, {320, 300}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(bar->currentMessage().startsWith(change.hint))
        << bar->currentMessage().toStdString();
  }
}

}  // namespace
