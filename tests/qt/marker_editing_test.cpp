// The whole editor, driven by the mouse and the menu commands: markers selected, dragged,
// placed, copied and pasted in the course view, then saved and read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <memory>
#include <vector>

#include "app/command_table.h"
#include "app/settings_file_backend.h"
#include "dem_fixture.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "hole_builder.h"
#include "imagery/elevation_model.h"
#include "modal_answers.h"
#include "model/course.h"
#include "qt/holmark_application.h"
#include "qt/holmark_view.h"
#include "qt/main_frame.h"
#include "temp_folder.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/snap_mark.h"

namespace {

// Each test gets its own application, whose settings file lives in a temporary folder, and a first
// hole with known markers. Mouse events go straight to the course view and menu commands to the
// frame, so both change the one document that the checks then read. Pixel positions come from a
// transform fitted here, apart from the view, so they match the screen only while the view shows
// the hole at its own fit. A test that changes the course or the current hole directly has to
// update the views and paint again before it sends the next click.
class MarkerEditing : public ::testing::Test {
 protected:
  MarkerEditing() {
    auto backend = std::make_unique<CSettingsFileBackend>(
        SettingsFileLocation(folder.path.c_str(), nullptr), "SOFTWARE\\Brackenfold\\Pinvale");
    app = std::make_unique<CHolmarkApplication>(std::move(backend));
    EXPECT_TRUE(app->Start({}));
    // The view's width and height go into every expected pixel, so the size is set, and the layout
    // events handled, before anything is measured.
    app->Frame().resize(1000, 700);
    QApplication::processEvents();
    // Hole 1: a reference, a target 150 m north and two bunkers.
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, 0, 150);
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    // The offsets are metres east and north of the reference. The bunkers lie 15 m apart on one
    // east-west line, the first to the west, and the selection rectangle and the drags rely on
    // that.
    bunkers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, 20, 60)));
    bunkers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, 35, 60)));
    app->Document().UpdateAllViews(UpdateHint::Course);
    Show();
  }

  CHolmarkDoc& Document() { return app->Document(); }
  CHole& Hole() { return *Document().GetCourse().GetCurrentHole(); }
  CHolmarkView& View() { return app->CourseView(); }
  // Paints the view, as the screen would, and gives what it shows.
  QImage Show() { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The view's own fit at zoom 1.
  CHoleTransform Fitted() {
    // Fitted afresh on each call, so the result follows the current hole and the view's size. A
    // test that needs the frame of an earlier hole must keep a copy before it switches.
    CHoleTransform t;
    t.FitHole(Hole(), {0, 0, View().width(), View().height()});
    return t;
  }
  QPoint PixelOf(const CMarker& marker) {
    const SPoint p = Fitted().ToPixel(marker);
    return {p.x, p.y};
  }
  void Mouse(QEvent::Type type, QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // Qt's convention: a move names no button of its own but lists the held ones, while a release
    // names the button that changed and no longer lists it as held.
    const bool move = type == QEvent::MouseMove;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(p), View().mapToGlobal(QPointF(p)),
                      move ? Qt::NoButton : Qt::LeftButton, held, keys);
    // sendEvent returns only after the view has handled the event, so the caller can check the
    // result at once without running the event loop.
    QApplication::sendEvent(&View(), &event);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, from, keys);
    // The stop halfway gives the view a move before the one at the end point. A drag from y = 100
    // to y = 60 moves to 80, then to 60, and is let go there.
    Mouse(QEvent::MouseMove, (from + to) / 2, keys);
    Mouse(QEvent::MouseMove, to, keys);
    Mouse(QEvent::MouseButtonRelease, to, keys);
  }
  void Click(QPoint p) {
    Mouse(QEvent::MouseButtonPress, p);
    Mouse(QEvent::MouseButtonRelease, p);
  }
  void Run(int id) { app->Frame().RunCommand(id); }
  bool Enabled(int id) {
    // The states are refreshed just before reading, so the answer reflects the selection as it is
    // now and not as it was at some earlier refresh.
    app->Frame().UpdateCommandStates();
    return app->Frame().Action(id)->isEnabled();
  }
  // A rectangle around the bunkers, with the select tool.
  void SelectBunkers() {
    Run(ID_SELECT);
    Show();
    const QPoint a = PixelOf(*bunkers[0]);
    const QPoint b = PixelOf(*bunkers[1]);
    // The first bunker is the left one and both are at the same height on the screen, so going 10
    // pixels up and left of it and 10 down and right of the second encloses both.
    Drag(a - QPoint(10, 10), b + QPoint(10, 10));
  }

  TempFolder folder;
  std::unique_ptr<CHolmarkApplication> app;
  CMarkerHandle ref;
  CMarkerHandles bunkers;
};

TEST_F(MarkerEditing, SelectByRectangleDragUndoAndRedo) {
  EXPECT_FALSE(Enabled(ID_DELETE));
  SelectBunkers();
  EXPECT_TRUE(Enabled(ID_DELETE));
  EXPECT_TRUE(Enabled(ID_LINK));
  // Both boxes are on the screen, inverting the edge of each bunker's square.
  const QImage selected = Show();
  const int s = Fitted().SymbolSize();
  const SRgb sand = MarkerTypeInfo(MarkerType::Sand).colour;
  const QRgb inverted = qRgb(255 - sand.r, 255 - sand.g, 255 - sand.b);
  for (const CMarker* m : bunkers) {
    const QPoint p = PixelOf(*m);
    EXPECT_EQ(selected.pixel(p.x() - s, p.y() - s), inverted) << "box corner";
    // The corner above falls on the symbol's own colour, but this point is one pixel beyond the
    // symbol, on the ground. Inverting a ground of (235, 255, 235) gives (20, 0, 20).
    EXPECT_EQ(selected.pixel(p.x() + s + 1, p.y()), qRgb(20, 0, 20)) << "box edge";
  }
  EXPECT_TRUE(app->Frame().ReadoutText(CMainFrame::kMarkerReadout).startsWith("Marker(s): X="));

  // Copies from before the drag serve as the origin for ProjectFrom, which then gives how far each
  // marker has moved.
  const CMarker before0 = CMarker::CopyWithSameIdentity(*bunkers[0]);
  const CMarker before1 = CMarker::CopyWithSameIdentity(*bunkers[1]);
  const QPoint grab = PixelOf(*bunkers[1]);
  // Only the second bunker is grabbed; the first has to come along because it is selected.
  Drag(grab, grab + QPoint(0, -40));
  EXPECT_EQ(app->Frame().Action(ID_EDIT_UNDO)->text(), "&Undo 'group of move markers'");
  // Forty pixels up is north, for both of them.
  const double north0 = bunkers[0]->ProjectFrom(before0).y;
  // The metres in forty pixels depend on the fit, so this is only a lower bound. The exact test is
  // that both bunkers moved by the same amount.
  EXPECT_GT(north0, 5);
  EXPECT_NEAR(bunkers[1]->ProjectFrom(before1).y, north0, 1e-3);
  EXPECT_FALSE(Enabled(ID_DELETE)) << "the selection went with the drag";

  Run(ID_EDIT_UNDO);
  // A single undo must bring both bunkers back, which shows that the group is one step in the
  // history.
  EXPECT_NEAR(bunkers[0]->ProjectFrom(before0).distance, 0, 1e-9);
  EXPECT_NEAR(bunkers[1]->ProjectFrom(before1).distance, 0, 1e-9);
  Run(ID_EDIT_REDO);
  EXPECT_NEAR(bunkers[0]->ProjectFrom(before0).y, north0, 1e-9);
}

TEST_F(MarkerEditing, LinkedTreesAreSavedAndReadBack) {
  Run(ID_MARKER_TREE);
  Run(ID_LINK);
  EXPECT_TRUE(app->Frame().Action(ID_MARKER_TREE)->isChecked());
  EXPECT_TRUE(app->Frame().Action(ID_LINK)->isChecked());
  // Taken once, before the first click adds a marker. The three steps lead up and to the left,
  // away from the bunkers to the east and the target due north.
  const QPoint r = PixelOf(*ref);
  for (const QPoint step : {QPoint(-60, -40), QPoint(-80, -90), QPoint(-50, -140)}) {
    Click(r + step);
  }
  EXPECT_EQ(app->Frame().Action(ID_EDIT_UNDO)->text(), "&Undo 'add marker'");

  const std::string path = (folder.path / "linked.pvs").string();
  ASSERT_TRUE(Document().WriteCourseFile(Document().GetCourse(), CCourseFileName::FromPath(path)));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  CCourse read;
  // Read into a fresh course, so the checks below see what the file holds and nothing of the live
  // document.
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, read, "linked"));
  const CMarkerTypeList& trees = *read.GetHole(0)->GetTypeList(MarkerType::Tree);
  // With linking on, the three clicks must extend one joined set rather than start three sets of
  // one tree.
  ASSERT_EQ(trees.sets.size(), 1u);
  EXPECT_EQ(trees.sets[0]->displayMode, DisplayMode::Joined);
  EXPECT_EQ(trees.sets[0]->GetCount(), 3);
  // At the reference's height, to the file's steps of height.
  EXPECT_NEAR(trees.sets[0]->markers[0].altitude, ref->altitude, 0.05);
}

TEST_F(MarkerEditing, MarkersCopiedInOneHoleArePastedIntoAnother) {
  SelectBunkers();
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));
  Run(ID_EDIT_COPY);
  CCourse& course = Document().GetCourse();
  AddReference(*course.GetHole(4));
  // A click on the hole list's fifth thumbnail would do the same.
  course.currentHole = 4;
  // The current hole was set directly in the model, so the views have to be told of it here.
  app->Document().UpdateAllViews(UpdateHint::Hole);
  Show();
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
  Run(ID_EDIT_PASTE);
  EXPECT_EQ(course.GetHole(4)->GetTypeList(MarkerType::Sand)->MarkerCount(), 2);
  // The first hole still has its two bunkers: the paste added copies and moved nothing.
  EXPECT_EQ(course.GetHole(0)->GetTypeList(MarkerType::Sand)->MarkerCount(), 2);
  EXPECT_EQ(app->Frame().Action(ID_EDIT_UNDO)->text(), "&Undo 'merge markers'");
}

TEST_F(MarkerEditing, SetHeightDialogTakesTheTypedHeightAndMode) {
  // The command toggles the units, and the application starts in feet, so this switches to metres.
  app->Frame().RunCommand(ID_IMPERIAL_UNITS);
  bunkers[0]->altitude = ref->altitude + 3;
  bunkers[1]->altitude = ref->altitude + 5;
  SelectBunkers();
  QString shown, unit;
  ModalAnswers windows;
  windows.Then("the height dialog", [&](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Set height");
    auto* height = dialog.findChild<QLineEdit*>("height");
    ASSERT_NE(height, nullptr);
    shown = height->text();
    unit = dialog.findChild<QLabel*>("unit")->text();
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("absolute")->isChecked());
    // The typed 1.5 is read together with the relative mode chosen next: with the reference at 50
    // m, both bunkers end at 51.5 m, whatever their heights were before.
    height->setText("1.5");
    dialog.findChild<QRadioButton*>("relative")->click();
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->text() == "OK") b->click();
    }
  });
  // The command does not return until the dialog closes, so the reply has to be queued first. What
  // it stored in shown and unit is checked afterwards.
  windows.Run([&] { Run(ID_SET_HEIGHT); });
  // The mean of 53 and 55 m, in metres now.
  EXPECT_EQ(shown, "54.0");
  EXPECT_EQ(unit, "m");
  EXPECT_DOUBLE_EQ(bunkers[0]->altitude, ref->altitude + 1.5);
  EXPECT_DOUBLE_EQ(bunkers[1]->altitude, ref->altitude + 1.5);
}

TEST_F(MarkerEditing, TheReferenceToolStartsAnEmptyHoleWhereTheUserClicks) {
  QAction* tool = app->Frame().Action(ID_MARKER_REFERENCE);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->toolTip(), "Reference (0)");
  EXPECT_FALSE(tool->icon().isNull());
  // Hole 2 is empty: it is shown in the frame of hole 1, where the click lands.
  const CHoleTransform holeOne = Fitted();
  Document().GetCourse().currentHole = 1;
  app->Document().UpdateAllViews(UpdateHint::Hole);
  Show();
  Run(ID_MARKER_REFERENCE);
  EXPECT_TRUE(tool->isChecked());
  const QPoint at(300, 200);
  CMarker expected = CMarker::CopyWithSameIdentity(*ref);
  // Only the position under the pixel is wanted; the copy of the reference is there to receive it.
  holeOne.ToPosition(at.x(), at.y(), expected);
  Click(at);
  ASSERT_TRUE(Hole().HasReference());
  EXPECT_NEAR(Hole().GetReferenceMarker().latitude, expected.latitude, 1e-12);
  EXPECT_NEAR(Hole().GetReferenceMarker().longitude, expected.longitude, 1e-12);
  EXPECT_NE(app->Frame().statusBar()->currentMessage(), kNoReferenceYet);

  // A course of empty holes has nothing to place its first hole by: the status bar says what
  // to do.
  for (const auto& hole : Document().GetCourse().holes) hole->Clear();
  // With hole 1 emptied too, no frame is left to turn a pixel into a position, so the same click
  // that worked above must now place nothing.
  app->Document().UpdateAllViews(UpdateHint::Course);
  Show();
  Run(ID_MARKER_REFERENCE);
  Click(at);
  EXPECT_FALSE(Hole().HasReference());
  EXPECT_EQ(app->Frame().statusBar()->currentMessage(), kNoReferenceYet);
}

TEST_F(MarkerEditing, HeightsFromAnElevationModelThroughTheRealDialogs) {
  const std::filesystem::path dem = WritePlaneDem(folder.path, SDemSpec{});
  ModalAnswers windows;
  // The replies are queued in the order in which the command opens its windows: file, scope,
  // summary.
  windows.ThenChooseFile(dem.string());
  // Starts as true, so the check for false passes only if the reply ran and found the choice
  // disabled. Nothing is selected in this test.
  bool selectionOffered = true;
  windows.Then("the scope dialog", [&](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Heights from elevation model");
    selectionOffered = dialog.findChild<QRadioButton*>("selectedMarkers")->isEnabled();
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("currentHole")->isChecked());
    dialog.findChild<QRadioButton*>("wholeCourse")->click();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QString summary;
  windows.Then("the summary", [&](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    ASSERT_NE(box, nullptr);
    summary = box->text();
    box->close();
  });
  windows.Run([&] { Run(ID_HEIGHTS_FROM_ELEVATION); });
  EXPECT_FALSE(selectionOffered);
  // The reference and the two bunkers; the target, which nobody placed, follows the greens.
  EXPECT_EQ(summary.toStdString(), "Heights from the elevation model: 3 markers set");
  std::string reason;
  // The model is opened a second time, apart from the command, to give the expected height at each
  // marker.
  auto model = CElevationModel::Open(dem.string(), reason);
  ASSERT_TRUE(model) << reason;
  for (const CMarker* marker : {ref.Get(), bunkers[0], bunkers[1]}) {
    const auto ground = model->HeightAt({marker->latitude, marker->longitude});
    ASSERT_TRUE(ground);
    EXPECT_NEAR(marker->altitude, *ground, 1e-9);
  }
  // Three markers were changed, yet there must be one step to undo.
  EXPECT_EQ(Document().GetUndoHistory().GetUndoCount(), 1);

  // The ground under the pointer, in the information bar's own line.
  Show();
  Mouse(QEvent::MouseMove, PixelOf(*bunkers[0]));
  const QString ground = app->Frame().ReadoutText(CMainFrame::kGroundReadout);
  EXPECT_TRUE(ground.startsWith("Ground: ")) << ground.toStdString();
  EXPECT_TRUE(ground.endsWith("ft")) << ground.toStdString();
}

TEST_F(MarkerEditing, CtrlLetsThePointerGoWhereItIsInsteadOfSnapping) {
  const int h = CSnapMark::HalfSizeFor(Fitted().SymbolSize());
  const QRgb invertedGround = qRgb(20, 0, 20);
  const QPoint second = PixelOf(*bunkers[1]);
  // Two pixels across and one down is close enough to snap, yet is a different position from the
  // bunker's own.
  const QPoint beside = second + QPoint(2, 1);
  const QPoint markCorner = second - QPoint(h, h);
  const CMarker sand = CMarker::CopyWithSameIdentity(*bunkers[1]);
  const auto newest = [&] {
    // Looked up at each call, since placing and undoing change which marker is the last.
    return &Hole().GetTypeList(MarkerType::Sand)->sets.back()->markers.back();
  };
  const auto onTheBunker = [&](const CMarker* m) {
    // Compared exactly on purpose: a snapped marker takes over the bunker's very coordinates,
    // while one computed from a nearby pixel would differ.
    return m->latitude == sand.latitude && m->longitude == sand.longitude;
  };

  // Placing: the mark shows around the bunker near the pointer, goes while Ctrl is held and
  // comes back when it is let go, without the pointer moving.
  Run(ID_MARKER_SAND);
  Show();
  // A key event carries no position, so the real pointer is put where the synthetic move says it
  // is before Ctrl is pressed.
  QCursor::setPos(View().mapToGlobal(beside));
  Mouse(QEvent::MouseMove, beside);
  EXPECT_EQ(Show().pixel(markCorner), invertedGround);
  QTest::keyPress(&View(), Qt::Key_Control);
  EXPECT_NE(Show().pixel(markCorner), invertedGround);
  QTest::keyRelease(&View(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(Show().pixel(markCorner), invertedGround);
  // A click there puts the new corner on the bunker exactly; with Ctrl where the pointer is.
  Mouse(QEvent::MouseButtonPress, beside);
  Mouse(QEvent::MouseButtonRelease, beside);
  EXPECT_TRUE(onTheBunker(newest()));
  // Each attempt is undone, so the next one starts from the same two bunkers.
  Run(ID_EDIT_UNDO);
  Mouse(QEvent::MouseButtonPress, beside, Qt::ControlModifier);
  Mouse(QEvent::MouseButtonRelease, beside, Qt::ControlModifier);
  EXPECT_FALSE(onTheBunker(newest()));
  EXPECT_NE(newest()->markerId, sand.markerId);
  Run(ID_EDIT_UNDO);

  // Dragging the first bunker next to the second: with Ctrl it stays beside it, without it
  // lands on it.
  Run(ID_SELECT);
  Show();
  // The id is kept rather than a pointer, and the marker is looked up again after each drag.
  const std::int32_t first = bunkers[0]->markerId;
  Drag(PixelOf(*bunkers[0]), beside, Qt::ControlModifier);
  EXPECT_FALSE(onTheBunker(Hole().FindMarker(first)));
  Run(ID_EDIT_UNDO);
  Show();
  Drag(PixelOf(*bunkers[0]), beside);
  EXPECT_TRUE(onTheBunker(Hole().FindMarker(first)));
}

}  // namespace
