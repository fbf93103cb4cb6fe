/*
 * Checks the course-check panel from the command that opens it to the yardages printed in the hole
 * book. The tests share one small course with known problems, written to a file and opened from
 * the command line as a user's course would be. Problems and yardages are read through the models
 * of the panel's lists, so what is compared is what the panel shows. Key presses and clicks then
 * lead from a problem to its hole, and edits to the course must show up in the list. The focus
 * tests need an active window, which the fixture waits for.
 */
#include "qt/check_dock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "app/command_table.h"
#include "application_fixture.h"
#include "command_output.h"
#include "hole_shapes.h"
#include "modal_answers.h"
#include "qt/holmark_view.h"
#include "view/course_view_logic.h"

namespace {

// Returns the display text of one column for the top-level rows, from top to bottom. It reads the
// model attached to the list, so lines that the filter hides are missing from the result.
QStringList Column(const QTreeView& list, int column) {
  const QAbstractItemModel& model = *list.model();
  QStringList texts;
  for (int i = 0; i < model.rowCount(); ++i) texts << model.index(i, column).data().toString();
  return texts;
}

// The editor on a course of three holes: 1 playable, 2 a bunker without a reference, 3
// playable with a fairway marker 3 km out.
class CheckDock : public Application {
 protected:
  std::unique_ptr<CHolmarkApplication> StartOnCourse() {
    CCourse course;
    course.ResetToDefault();
    // Keeps the first three holes of the default course; they are dereferenced below, so the
    // default must have at least that many.
    course.holes.resize(3);
    BuildPlayableHole(*course.holes[0]);
    Area(*course.holes[1], MarkerType::Sand, Square(0, 100, 5));
    BuildPlayableHole(*course.holes[2]);
    Draw(*course.holes[2], MarkerType::Fway, DisplayMode::Individual, false, {{0, 3000}});
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Binary, course, bytes));
    const std::string path = (folder.path / "broken.pvs").string();
    EXPECT_TRUE(WriteFileSafely(path, bytes));
    auto app = Start({path});
    app->Frame().activateWindow();
    // Activation comes from the window system and may arrive late. Without the wait, the focus
    // could be set before the window can hold it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&app->Frame()));
    return app;
  }
};

TEST_F(CheckDock, TheCommandShowsThePanelWhichLeadsToEachProblemAndFollowsTheEdits) {
  auto app = StartOnCourse();
  CMainFrame& frame = app->Frame();
  CCheckDock& dock = app->CheckPanel();
  QAction* command = frame.Action(ID_CHECK_COURSE);
  EXPECT_FALSE(dock.isVisible());
  EXPECT_TRUE(command->isCheckable());
  EXPECT_FALSE(command->isChecked());
  EXPECT_EQ(command->text(), "Check co&urse...");

  frame.RunCommand(ID_CHECK_COURSE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
  EXPECT_TRUE(command->isChecked());
  EXPECT_EQ(frame.dockWidgetArea(&dock), Qt::RightDockWidgetArea);
  EXPECT_EQ(dock.Summary().text(), "1 error, 1 warning");
  QTreeView& list = dock.ProblemList();
  const QAbstractItemModel& lines = *list.model();
  EXPECT_EQ(Column(list, 0), QStringList({"error", "warning"}));
  // The fairway marker lies at 3000 m, and 3000 / 0.9144 is 3280.8, shown rounded as 3281yd.
  EXPECT_EQ(Column(list, 1),
            QStringList({"Hole 2: no reference marker, so no distance can be measured",
                         "Hole 3: marker 1 of fairway points 1 is 3281yd from the reference"}));
  EXPECT_EQ(lines.index(1, 1).data(Qt::ToolTipRole).toString(),
            "Hole 3: marker 1 of fairway points 1 is 3281yd from the reference\nfar-marker");
  // Hole 2 has no reference to measure from, so it gets no row and the table goes from 1 to 3.
  // Both rows show the same distance because both holes are built by BuildPlayableHole.
  EXPECT_EQ(Column(dock.YardageTable(), 0), QStringList({"1", "3"}));
  EXPECT_EQ(Column(dock.YardageTable(), 3), QStringList({"383yd", "383yd"}));

  // Return on the far marker's line: hole 3 current, the marker selected, the view's keys.
  CHolmarkView& view = app->CourseView();
  CCourse& course = app->Document().GetCourse();
  list.setFocus();
  list.setCurrentIndex(lines.index(1, 0));
  QTest::keyClick(&list, Qt::Key_Return);
  // The jump is awaited and not read at once; once the view has the focus, the hole and the
  // selection are checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &view; }, 5000));
  // currentHole counts from zero, so 2 is hole 3.
  EXPECT_EQ(course.currentHole, 2);
  ASSERT_EQ(view.Logic().Selection().Count(), 1u);
  // The selection holds marker ids, so the marker is identified by the set it belongs to: the
  // hole's first fairway set.
  EXPECT_EQ(course.GetHole(2)->FindSetOf(view.Logic().Selection().Ids().front()),
            course.GetHole(2)->GetTypeList(MarkerType::Fway)->sets.front().get());

  // Deleting it mends the warning; undo brings it back.
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_EQ(Column(list, 0), QStringList({"error"}));
  EXPECT_EQ(dock.Summary().text(), "1 error, 0 warnings");
  // Undo goes through the frame's command while the panel stays open, so the list has to follow
  // changes it didn't start itself.
  frame.RunCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Column(list, 0), QStringList({"error", "warning"}));

  // A double-click on the error's line goes to hole 2.
  const QRect first = list.visualRect(lines.index(0, 1));
  // A double-click as the window system delivers it: a click, then a second press that is
  // the double-click.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
  // visualRect gives viewport coordinates, which is why the clicks go to the viewport and not to
  // the list.
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, first.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return course.currentHole == 1; }, 5000));

  // The filter: the next choice below "All problems" shows the errors alone.
  dock.FilterBox().setFocus();
  // On a closed combo box the Down key picks the next entry straight away, without opening the
  // popup.
  QTest::keyClick(&dock.FilterBox(), Qt::Key_Down);
  EXPECT_EQ(dock.FilterBox().currentText(), "Errors");
  EXPECT_EQ(Column(list, 0), QStringList({"error"}));

  // Its own close button hides it, and the command's check mark follows.
  dock.close();
  frame.UpdateCommandStates();
  EXPECT_FALSE(command->isChecked());
  EXPECT_FALSE(dock.isVisible());
}

TEST_F(CheckDock, TheCommandSitsInTheOperationsMenuAndTheYardagesOptionInTheFileMenu) {
  auto app = StartOnCourse();
  QStringList operations, file;
  for (QAction* top : app->Frame().menuBar()->actions()) {
    QStringList& texts = top->text() == "&Operations" ? operations : file;
    // Menus other than these two are bound to the file list by the line above, but are skipped
    // here before anything is added. "&Edit", for example, leaves both lists as they were.
    if (top->text() != "&Operations" && top->text() != "&File") continue;
    for (QAction* action : top->menu()->actions()) texts << action->text();
  }
  EXPECT_TRUE(operations.contains("Check co&urse...")) << operations.join(", ").toStdString();
  const auto book = file.indexOf("Export hole &book (PDF)...");
  // indexOf gives -1 for a missing entry, and book + 1 would then point at the first entry of the
  // menu.
  ASSERT_GE(book, 0);
  EXPECT_EQ(file.value(book + 1), "&Yardages on pages");
}

TEST_F(CheckDock, TheYardageTableStaysReadableBesideTheImageryPanel) {
  auto app = StartOnCourse();
  CMainFrame& frame = app->Frame();
  // A low window with both panels open leaves the table little height, which is the case to be
  // tested.
  frame.resize(1000, 560);
  frame.RunCommand(ID_CHECK_COURSE);
  frame.RunCommand(ID_VIEW_IMAGERY);
  QTreeView& table = app->CheckPanel().YardageTable();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
  QApplication::processEvents();
  // Rows for a handful of holes, and every column across without scrolling sideways.
  const int row = table.sizeHintForRow(0);
  // sizeHintForRow gives -1 for a table without rows, and the height check below would then pass
  // for any viewport. With rows of 20 pixels, it asks for at least 120.
  ASSERT_GT(row, 0);
  EXPECT_GE(table.viewport()->height(), 6 * row) << table.viewport()->height() << " / " << row;
  EXPECT_FALSE(table.horizontalScrollBar()->isVisible())
      << table.header()->length() << " in " << table.viewport()->width();
}

TEST_F(CheckDock, TheHoleBookCarriesTheYardagesWhenTheOptionIsOn) {
  auto app = StartOnCourse();
  QAction* option = app->Frame().Action(ID_PAGE_YARDAGES);
  EXPECT_TRUE(option->isCheckable());
  EXPECT_FALSE(option->isChecked());
  app->Frame().RunCommand(ID_PAGE_YARDAGES);
  EXPECT_TRUE(option->isChecked());

  const std::string pdf = (folder.path / "book.pdf").string();
  ModalAnswers windows;
  // The answer to the file dialog is queued before the command runs, since the command waits in
  // that dialog.
  windows.ThenChooseFile(pdf);
  windows.Run([&] { app->Frame().RunCommand(ID_EXPORT_HOLE_BOOK); });
  // The final "-" sends the text to standard output, and -layout keeps words that share a line on
  // the page together, so the yardage line can be searched for whole. The quotes keep a path with
  // spaces in one piece.
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  // The 383 in the middle is the distance the panel's table shows for the same hole.
  const auto first = text.find("Length 387 yd \u00b7 green 370 / 383 / 396 yd");
  ASSERT_NE(first, std::string::npos) << text;
  // The search starts one character past the first match, so it can't find hole 1's line again.
  EXPECT_NE(text.find("Length 387 yd", first + 1), std::string::npos) << "hole 3 too:\n" << text;
}

}  // namespace
