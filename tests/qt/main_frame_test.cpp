/*
 * Exercises the main window as a desktop user would, with keys, mouse clicks, menus and a dragged
 * divider, and checks the course, the caption, the menus and the layout afterwards. The tests
 * start the application through a fixture that waits until the window is active, because focus and
 * shortcuts depend on it. Many then click a thumbnail to give the hole list the focus and select a
 * hole. Helpers find thumbnails by position and menu entries by text, so they depend on the list's
 * spacing and on the menu titles.
 */
#include "qt/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/command_table.h"
#include "application_fixture.h"
#include "document/clipboard_archive.h"
#include "modal_answers.h"
#include "qt/holmark_view.h"
#include "qt/qt_comments_window.h"
#include "qt/thumbnail_view.h"

namespace fs = std::filesystem;

namespace {

// The middle of thumbnail i of the hole list while the list is at its top.
QPoint ThumbnailCentre(const CThumbnailView& list, int i) {
  // Thumbnails span the width beside the scroll bar, are 8/5 as high as wide and have gaps of 15.
  // With a width of 100 the height is 160, so thumbnail 1 has its middle at x 50 and y 15 + 175 +
  // 80 = 270.
  const int width = list.width() - list.findChild<QScrollBar*>()->width();
  const int height = width * 8 / 5;
  return {width / 2, 15 + i * (height + 15) + height / 2};
}

// The text is compared with its "&" included; null when no title matches.
QAction* MenuTitle(CMainFrame& frame, const QString& text) {
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// The File menu's entries of the recent-file list, in menu order.
std::vector<QAction*> RecentEntries(CMainFrame& frame) {
  std::vector<QAction*> entries;
  for (QAction* action : MenuTitle(frame, "&File")->menu()->actions()) {
    // A recent file's entry is known by a digit as its underlined letter, such as "&1" before the
    // file's path. Hidden entries are passed over.
    if (action->isVisible() && action->text().startsWith('&') && action->text()[1].isDigit()) {
      entries.push_back(action);
    }
  }
  return entries;
}

class MainFrame : public Application {
 protected:
  // The editor shown and active, so that keys and the focus behave as on a desktop.
  std::unique_ptr<CHolmarkApplication> StartActive(const std::vector<std::string>& arguments = {}) {
    auto app = Start(arguments);
    app->Frame().activateWindow();
    // The function returns a value, so a fatal assertion cannot be used; a test goes on even if
    // the window never became active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&app->Frame()));
    return app;
  }
};

TEST_F(MainFrame, EachRecentFileEntryOpensItsOwnFileUnderItsOwnName) {
  auto app = StartActive();
  CMainFrame& frame = app->Frame();
  CHolmarkDoc& doc = app->Document();
  std::map<std::string, std::string> courseNames;
  for (const std::string name : {"a", "b", "c", "d"}) {
    const std::string path = CourseFile(name + ".pvs", "Course " + name);
    // Maps each path to the course name the file should hold, and is kept up to date as files are
    // saved below.
    courseNames[path] = "Course " + name;
    ASSERT_TRUE(doc.OnOpenDocument(path));
  }
  const auto pathOf = [this](const char* name) { return (folder.path / name).string(); };
  // Newest first, as the files were opened from a to d.
  std::vector<std::string> order = {pathOf("d.pvs"), pathOf("c.pvs"), pathOf("b.pvs"),
                                    pathOf("a.pvs")};

  // Each opened file moves to the front, so the order goes d c b a, then c d b a, b c d a and a b
  // c d. Step i thus picks d, c, b and a in turn, and each file is opened once, each time from a
  // different place in the menu.
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(RecentEntries(frame).size(), 4u);
    // A copy, since the list it comes from is rearranged below.
    const std::string chosen = order[i];
    // The entries are looked up afresh each time, because opening a file changes the menu.
    RecentEntries(frame)[i]->trigger();

    EXPECT_EQ(doc.GetCourse().name, courseNames[chosen]);
    EXPECT_EQ(Caption(frame), fs::path(chosen).filename().string() + " - holmark");
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
    order.insert(order.begin(), chosen);
    std::vector<std::string> menu;
    for (QAction* entry : RecentEntries(frame)) {
      // Drops the numbered part before the first space and keeps the rest, including any spaces
      // within the path.
      menu.push_back(entry->text().section(' ', 1).toStdString());
    }
    EXPECT_EQ(menu, order);

    // A later Save writes to the chosen file and to no other.
    courseNames[chosen] = "Saved " + std::to_string(i);
    doc.GetCourse().SetName(courseNames[chosen]);
    frame.RunCommand(ID_FILE_SAVE);
    // All four files are read back, so a save that went to the wrong path shows up as a wrong name
    // in one of them.
    for (const auto& [path, name] : courseNames) {
      std::vector<std::uint8_t> bytes;
      ASSERT_TRUE(ReadFileBytes(path, bytes));
      CCourse onDisk;
      ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, onDisk, ""));
      EXPECT_EQ(onDisk.name, name) << path;
    }
  }
}

TEST_F(MainFrame, KeysBoundToCommandsNeverReachTheHoleListAsItsOwn) {
  auto app = StartActive();
  CThumbnailView& list = app->HoleList();
  CCourse& course = app->Document().GetCourse();
  // With an empty clipboard Paste has nothing to insert, so a changed hole count would have to
  // come from the list's own handling of the key.
  QGuiApplication::clipboard()->clear();
  // The click both gives the list the focus and selects hole 1, so a plain Delete would have
  // something to remove.
  QTest::mouseClick(&list, Qt::LeftButton, {}, ThumbnailCentre(list, 1));
  ASSERT_EQ(QApplication::focusWidget(), &list);
  ASSERT_EQ(course.currentHole, 1);

  // Cut has no handler, and Paste has nothing to paste: neither deletes nor inserts holes.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } bound[] = {{Qt::Key_Delete, Qt::ShiftModifier},
               {Qt::Key_Insert, Qt::ShiftModifier},
               {Qt::Key_Insert, Qt::ControlModifier},
               {Qt::Key_X, Qt::ControlModifier}};
  // The list itself uses plain Delete and Insert. Were it to ignore the modifiers, the count would
  // become 17 or 19 here.
  for (const auto& k : bound) {
    QTest::keyClick(&list, k.key, k.modifiers);
    EXPECT_EQ(course.GetHoleCount(), 18)
        << QKeySequence(k.key | k.modifiers).toString().toStdString();
  }
  // The list's own keys still work.
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(course.GetHoleCount(), 17);
}

TEST_F(MainFrame, UndoAndRedoAnswerTheirDesktopKeys) {
  auto app = StartActive();
  CThumbnailView& list = app->HoleList();
  CCourse& course = app->Document().GetCourse();
  QTest::mouseClick(&list, Qt::LeftButton, {}, ThumbnailCentre(list, 1));
  QTest::keyClick(&list, Qt::Key_Delete);
  ASSERT_EQ(course.GetHoleCount(), 17);
  // The rows build on one another. A single deletion is undone and redone in turn, so the count
  // goes from 17 to 18, 17, 18 and back to 17, and each key is tried in a state where it has work
  // to do.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int holesAfter;
  } keys[] = {{Qt::Key_Z, Qt::ControlModifier, 18},
              {Qt::Key_Y, Qt::ControlModifier, 17},
              {Qt::Key_Backspace, Qt::AltModifier, 18},
              {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 17}};
  for (const auto& k : keys) {
    QTest::keyClick(&list, k.key, k.modifiers);
    EXPECT_EQ(course.GetHoleCount(), k.holesAfter)
        << QKeySequence(k.key | k.modifiers).toString().toStdString();
  }
}

TEST_F(MainFrame, TheHoleListStaysTheActivePaneWhileMenusComeAndGo) {
  // A course whose holes have data, so that there is something to copy.
  auto app = StartActive({(fs::path(HOLMARK_SOURCE_DIR) / "examples" / "heathmoor.pvs").string()});
  CMainFrame& frame = app->Frame();
  CThumbnailView& list = app->HoleList();
  CCourse& course = app->Document().GetCourse();
  QAction* copy = frame.Action(ID_EDIT_COPY);

  enum class Opening { AltKey, Mouse };
  for (const Opening opening : {Opening::AltKey, Opening::Mouse}) {
    SCOPED_TRACE(opening == Opening::AltKey ? "opened with Alt+E" : "opened with the mouse");
    // Cleared in each round, so that the copy made in the first cannot satisfy the check in the
    // second.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&list, Qt::LeftButton, {}, ThumbnailCentre(list, 2));
    ASSERT_EQ(QApplication::focusWidget(), &list);
    ASSERT_EQ(course.currentHole, 2);

    if (opening == Opening::AltKey) {
      QTest::keyClick(&frame, Qt::Key_E, Qt::AltModifier);
    } else {
      // The menu bar gives a title's rectangle in its own coordinates, so the click is sent to the
      // bar itself.
      const QRect title = frame.menuBar()->actionGeometry(MenuTitle(frame, "&Edit"));
      QTest::mouseClick(frame.menuBar(), Qt::LeftButton, {}, title.center());
    }
    QApplication::processEvents();
    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "&Edit");
    // An open menu takes the keyboard, yet Copy must still refer to the hole list as the pane last
    // used.
    EXPECT_TRUE(copy->isEnabled()) << "holes can be copied from the open menu";

    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    // This first Escape closes the menu, but the menu bar may still hold the focus.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    // Works out the states again with the menu gone; Copy must come out enabled this time too.
    frame.UpdateCommandStates();
    EXPECT_TRUE(copy->isEnabled());
    // Ctrl+C copies the selected hole, wherever the focus is now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->formats().join(' ').contains(kHoleClipboardFormat));

    // The menu bar lets go after a second Escape; the arrow keys move through the holes again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The round began on hole 2, so one press of Down leads to hole 3.
    EXPECT_EQ(course.currentHole, 3);
  }
}

TEST_F(MainFrame, AltAndTheUnderlinedLettersOpenEveryMenu) {
  auto app = StartActive();
  CMainFrame& frame = app->Frame();
  // Alt+O opens Operations; its own letter K then opens Markers.
  QTest::keyClick(&frame, Qt::Key_O, Qt::AltModifier);
  QApplication::processEvents();
  auto* operations = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(operations, nullptr) << "Alt+O opened nothing";
  EXPECT_EQ(operations->title(), "&Operations");
  // Keys are sent to the open menu itself, since a plain letter is a choice there and not a
  // shortcut of the window.
  QTest::keyClick(operations, Qt::Key_K);
  QApplication::processEvents();
  auto* markers = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(markers, nullptr);
  EXPECT_EQ(markers->title(), "Mar&kers");
  // G ticks Green, the tool the letter names.
  QTest::keyClick(markers, Qt::Key_G);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the chosen item closes the menus";
  EXPECT_TRUE(frame.Action(ID_MARKER_GREEN)->isChecked());

  // The undo item keeps its letter while it names the edit.
  QTest::mouseClick(&app->HoleList(), Qt::LeftButton, {}, ThumbnailCentre(app->HoleList(), 1));
  // Deleting a hole gives the undo item an edit to name.
  QTest::keyClick(&app->HoleList(), Qt::Key_Delete);
  frame.UpdateCommandStates();
  // The name is added after the underlined U, so the letter that picks the item stays the same.
  EXPECT_EQ(frame.Action(ID_EDIT_UNDO)->text(), "&Undo 'group of remove hole'");
}

TEST_F(MainFrame, TheCaptionMarksUnsavedChangesUntilTheyAreSaved) {
  auto app = StartActive();
  CMainFrame& frame = app->Frame();
  CThumbnailView& list = app->HoleList();
  EXPECT_EQ(Caption(frame), "Untitled - holmark");
  QTest::mouseClick(&list, Qt::LeftButton, {}, ThumbnailCentre(list, 1));
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(Caption(frame), "Untitled* - holmark") << "after an edit";
  QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Caption(frame), "Untitled* - holmark") << "the undone edit was never saved";

  const std::string path = (folder.path / "wensley.pvs").string();
  ModalAnswers windows;
  // Save As asks for a file, so the answer is queued before the command runs.
  windows.ThenChooseFile(path);
  windows.Run([&] { frame.RunCommand(ID_FILE_SAVE_AS); });
  EXPECT_EQ(Caption(frame), "wensley.pvs - holmark") << "after Save As";

  // A name typed into the comments dialog is an unsaved change too.
  frame.RunCommand(ID_COMMENTS);
  // The comments dialog is a child of the course view and is found there once the command has
  // opened it.
  auto* comments = app->CourseView().findChild<CQtCommentsWindow*>();
  ASSERT_NE(comments, nullptr);
  QTest::keyClicks(comments->CourseName(), "Wensley");
  // The typed name is taken over when the field loses the focus. The event is sent directly, so
  // the test need not move the real focus to another window.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(comments->CourseName(), &out);
  EXPECT_EQ(Caption(frame), "wensley.pvs* - holmark") << "after a name was typed";
  // The document already has a path from Save As, so no file chooser is queued for this save.
  frame.RunCommand(ID_FILE_SAVE);
  EXPECT_EQ(Caption(frame), "wensley.pvs - holmark") << "after Save";
}

TEST_F(MainFrame, ReadoutsKeepTheirPlacesWhateverTheirTexts) {
  auto app = StartActive();
  CMainFrame& frame = app->Frame();
  // Finds a readout by its object name, which is "readout" followed by the control's number.
  const auto label = [&frame](int control) {
    return frame.findChild<QLabel*>(QString("readout%1").arg(control));
  };
  const int controls[] = {CMainFrame::kPositionReadout, CMainFrame::kPointerReadout,
                          CMainFrame::kCourseOffsetReadout, CMainFrame::kHoleOffsetReadout,
                          CMainFrame::kMarkerReadout};
  // Pending layout work is done first; otherwise a label about to move would still report its old
  // place.
  const auto places = [&] {
    QApplication::processEvents();
    std::vector<QRect> rects;
    for (const int control : controls) rects.push_back(label(control)->geometry());
    return rects;
  };
  frame.ShowPointerReadout("From Ref: 1m");
  frame.ShowCourseOffset("Course offset: N=0m, E=0m, Alt=0.0m");
  // Measured with short texts, then compared after far longer ones. A layout that followed its
  // contents would shift or widen some label.
  const std::vector<QRect> before = places();
  frame.ShowPointerReadout("Distance: 123456789012m Bearing: 359deg, and then some more words");
  frame.ShowMarkerReadout(CMarker(), 0, CMarker(), false);
  EXPECT_EQ(places(), before);
  // Two columns side by side, the marker line below both.
  const QRect pointer = label(CMainFrame::kPointerReadout)->geometry();
  const QRect course = label(CMainFrame::kCourseOffsetReadout)->geometry();
  const QRect marker = label(CMainFrame::kMarkerReadout)->geometry();
  EXPECT_GT(course.left(), pointer.right());
  EXPECT_GT(marker.top(), pointer.bottom());
  EXPECT_EQ(marker.left(), pointer.left());

  // The longest position, in the window's own font, is not cut short.
  const double almostSouthPole = -89.99999 * M_PI / 180;
  // Both angles are negative and close to the end of their range, which gives a sign and the most
  // digits before the decimal point: -89.99999 and -179.99999 degrees, converted to radians for
  // the marker.
  const double almostDateLine = -179.99999 * M_PI / 180;
  frame.ShowPosition(CMarker(almostSouthPole, almostDateLine, 0));
  QLabel* position = label(CMainFrame::kPositionReadout);
  // Compares the text's width in the label's own font with the room the label has.
  EXPECT_LE(position->fontMetrics().horizontalAdvance(position->text()), position->width())
      << position->text().toStdString();
}

TEST_F(MainFrame, CheckableItemsShowTheirStateFromTheStart) {
  auto app = StartActive();
  CMainFrame& frame = app->Frame();
  const struct {
    int id;
    bool checked;
  } items[] = {{ID_VIEW_TOOLBAR, true},       {ID_VIEW_STATUS_BAR, true},
               {ID_IMPERIAL_UNITS, true},     {ID_SHOW_MARKERS, false},
               {ID_SHOW_HEIGHT_LINES, false}, {ID_WHOLE_COURSE, false},
               {ID_IMAGE_WITH_SCALE, false},  {ID_MEASURE, true},
               {ID_MARKER_SAND, false}};
  // Run at the start and again with the menu open. The label passed in tells the two apart when a
  // check fails.
  const auto check = [&frame, &items](const char* when) {
    for (const auto& item : items) {
      QAction* action = frame.Action(item.id);
      EXPECT_TRUE(action->isCheckable()) << action->text().toStdString() << " " << when;
      EXPECT_EQ(action->isChecked(), item.checked) << action->text().toStdString() << " " << when;
    }
  };
  check("at start");
  // Opening the View menu changes nothing.
  QTest::keyClick(&frame, Qt::Key_V, Qt::AltModifier);
  QApplication::processEvents();
  auto* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(view, nullptr);
  check("in the open menu");
  // The menu is closed again before the remaining checks.
  QTest::keyClick(view, Qt::Key_Escape);
  // Commands without a state show no box.
  EXPECT_FALSE(frame.Action(ID_ZOOM_IN)->isCheckable());
  EXPECT_FALSE(frame.Action(ID_EDIT_COPY)->isCheckable());
}

TEST_F(MainFrame, DividerDraggedBelowTheListMinimumHidesTheList) {
  auto app = StartActive();
  QSplitter* splitter = app->Frame().Splitter();
  // Handle 1 lies between the first two panes. Handle 0 stands before the first pane, and
  // QSplitter keeps it hidden.
  QSplitterHandle* divider = splitter->handle(1);
  ASSERT_NE(divider, nullptr);
  // Drags the divider's left edge to the given x of the splitter, as the mouse does.
  const auto drag = [&](int x) {
    // The mouse takes the divider at its middle, and the same offset is added to the target, so it
    // is the divider's left edge that ends up at x.
    const QPoint grab(divider->width() / 2, divider->height() / 2);
    const QPoint from = divider->mapToGlobal(grab);
    const QPoint to = splitter->mapToGlobal(QPoint(x + grab.x(), divider->y() + grab.y()));
    // Goes straight to the divider. The local position is worked out anew for each event, because
    // the divider may have moved since the last one.
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(divider->mapFromGlobal(global)), QPointF(global),
                        Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(divider, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    // On release no button is held any more, so the set of buttons is empty although the event
    // still names the left one.
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    // The first pane is the hole list, so this is its width after the drag, 0 when it is hidden.
    return splitter->sizes().first();
  };
  // The limit lies between 49, which hides the list, and 50, which keeps it. The cases run in
  // sequence on one window, so 120 after 30 and 50 after 10 also show that a hidden list can be
  // dragged open again.
  const struct {
    int x;
    int width;
  } cases[] = {{200, 200}, {60, 60}, {49, 0}, {30, 0}, {120, 120}, {26, 0}, {10, 0}, {50, 50}};
  for (const auto& c : cases) EXPECT_EQ(drag(c.x), c.width) << "dragged to " << c.x;
}

}  // namespace
