/*
 * Runs the whole editor in-process and checks how its window, menus, panes and document work
 * together. Each test calls Start, which builds the application on a settings file in the test's
 * own folder, so a second editor started in the same test finds what the first one left there.
 * Commands go in through RunCommand or as Qt events, and results are read back from actions,
 * captions, readouts and the document. Handlers for modal boxes are queued on ModalAnswers before
 * the call that opens them, because that call doesn't return until the box closes. Tests about the
 * active pane set the focus first, as command states and help pages follow it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "app/command_table.h"
#include "application_fixture.h"
#include "command_ownership.h"
#include "current_folder.h"
#include "document/clipboard_archive.h"
#include "hole_builder.h"
#include "modal_answers.h"
#include "qt/help_collection.h"
#include "qt/help_window.h"
#include "qt/holmark_application.h"
#include "qt/holmark_view.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_comments_window.h"
#include "qt/thumbnail_view.h"

namespace fs = std::filesystem;

namespace {

TEST_F(Application, MenusCarryTheirTextsAndLaterCommandsAreDisabled) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
  QStringList titles;
  for (QAction* menu : frame.menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Operations", "&Help"}));
  // Brings the enabled flags up to date; the table below is compared with the states as they stand
  // after this call.
  frame.UpdateCommandStates();
  struct Case {
    int id;
    const char* text;
    bool enabled;
  };
  // The texts are compared with their "&" mnemonics and exact spacing, as QAction::text returns
  // both unchanged. Undo, Delete and Set height are the disabled ones: nothing has been edited or
  // selected in a new course.
  const Case cases[] = {
      {ID_FILE_OPEN, "&Open...", true},
      {ID_EDIT_UNDO, "&Undo", false},
      {ID_ZOOM_IN, "Zoom i&n", true},
      {ID_MEASURE, "&Measure", true},
      {ID_WHOLE_COURSE, "&Whole course", true},
      {ID_DELETE, "&Delete", false},
      {ID_MARKER_GREEN, "&Green", true},
      {ID_SET_HEIGHT, "Set &height ...", false},
      {ID_GOOGLE_EARTH_IMPORT, "&Google Earth import ...", true},
      {ID_GPS_IMPORT, "G&PS import ...", true},
      {ID_IMAGE_TO_CLIPBOARD, "&To clipboard", true},
      {ID_COMMENTS, "&Comments ...", true},
      {ID_FILE_PRINT, "&Print...", true},
      {ID_FILE_PRINT_PREVIEW, "Print Pre&view", true},
      {ID_EXPORT_HOLE_BOOK, "Export hole &book (PDF)...", true},
      {ID_HELP_CONTENTS, "&Contents ...", true},
      {ID_HELP_SEARCH, "&Search ...", true},
      {ID_HELP_INDEX, "&Index ...", true},
      {ID_HELP, "", true},
  };
  for (const auto& c : cases) {
    QAction* action = frame.Action(c.id);
    // Stops the test on an unknown id, since the next lines dereference the action.
    ASSERT_NE(action, nullptr) << c.id;
    EXPECT_EQ(action->text(), QString(c.text)) << c.id;
    EXPECT_EQ(action->isEnabled(), c.enabled) << c.text;
  }
  EXPECT_EQ(frame.Action(ID_FILE_OPEN)->statusTip(), "Open an existing document");
  EXPECT_EQ(frame.Action(ID_FILE_OPEN)->toolTip(), "Open");
  EXPECT_EQ(Caption(frame), "Untitled - holmark");
}

TEST_F(Application, EveryCommandHasOneOwnerAndThePanesShareOnlyTheClipboards) {
  auto app = Start();
  const std::vector<const CCommandTarget*> targets = app->CommandTargets();
  // The order of the targets matters here: the panes must come first, because the loop further
  // down takes everything from index 2 on as a separate owner.
  ASSERT_EQ(targets[0], &app->CourseView());
  ASSERT_EQ(targets[1], &app->HoleList());
  // The two panes answer Copy, Paste and Paste height for holes or for markers, by which of them
  // is active (the hole list has no heights to paste); every other command, of the window, a
  // pane, the document or the other targets, has one owner.
  std::vector<int> panes = targets[0]->CommandIds();
  const std::vector<int> holeList = targets[1]->CommandIds();
  std::vector<int> shared;
  // Collects the ids that both panes declare, in the hole list's order; both sides are passed
  // through Ascending below so that the order of declaration doesn't count.
  for (const int id : holeList) {
    if (std::count(panes.begin(), panes.end(), id)) shared.push_back(id);
  }
  EXPECT_EQ(Ascending(shared), Ascending({ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_HEIGHT}));
  panes.insert(panes.end(), holeList.begin(), holeList.end());
  // std::unique drops only neighbouring duplicates, so the merged list has to be sorted first.
  // Copy, for example, is declared by both panes and would count as two owners; after the merge it
  // stands in the list once and counts as one.
  std::sort(panes.begin(), panes.end());
  panes.erase(std::unique(panes.begin(), panes.end()), panes.end());
  // One inner list for each owner: the window, the two panes taken together, then each remaining
  // target on its own.
  std::vector<std::vector<int>> owners = {app->Frame().OwnCommandIds(), panes};
  for (std::size_t i = 2; i < targets.size(); ++i) owners.push_back(targets[i]->CommandIds());
  const std::map<int, int> counts = OwnerCounts(owners);
  for (const SCommandText& command : AllCommands()) {
    const auto it = counts.find(command.id);
    // The recent-file entries are the window's menu of paths, not commands of their own.
    const int expected = command.id >= ID_FILE_MRU_FILE1 && command.id <= ID_FILE_MRU_FILE4 ? 0 : 1;
    // An id that no owner declares is absent from the map and counts as 0, so a command without an
    // owner fails here just as one with two does.
    EXPECT_EQ(it == counts.end() ? 0 : it->second, expected)
        << command.id << " " << command.menuText;
  }
  // The check the other way round: an owner may not declare an id that the command table doesn't
  // know.
  for (const auto& [id, count] : counts) EXPECT_NE(FindCommand(id), nullptr) << id;
}

TEST_F(Application, CommandTargetsAnswerWhatTheyDeclare) {
  auto app = Start();
  // The course view is the active pane at start; the hole list answers only its export while it
  // is not, and is checked through its logic.
  for (const CCommandTarget* target : app->CommandTargets()) {
    if (target == &app->HoleList()) continue;
    // The targets are handed out as const, but the check needs one it may change, hence the cast.
    // The objects belong to the editor and aren't const themselves.
    ExpectAnswersWhatItDeclares(const_cast<CCommandTarget&>(*target));
  }
}

TEST_F(Application, WholeCourseTogglesItsCheckMark) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
  // Run twice, so that both directions are covered: the first call sets the document's flag and
  // the check mark, the second clears the mark again.
  frame.RunCommand(ID_WHOLE_COURSE);
  EXPECT_TRUE(app->Document().IsWholeCourse());
  EXPECT_TRUE(frame.Action(ID_WHOLE_COURSE)->isChecked());
  frame.RunCommand(ID_WHOLE_COURSE);
  EXPECT_FALSE(frame.Action(ID_WHOLE_COURSE)->isChecked());
}

TEST_F(Application, PointerOverTheCourseViewFillsTheReadouts) {
  auto app = Start({(fs::path(HOLMARK_SOURCE_DIR) / "examples" / "heathmoor.pvs").string()});
  CHolmarkView& view = app->CourseView();
  const QPoint p(view.width() / 2, view.height() / 2);
  QMouseEvent move(QEvent::MouseMove, QPointF(p), view.mapToGlobal(QPointF(p)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the move before it returns, so the readouts can be read on the next line
  // without waiting. Only the start of each text is compared, as the rest varies with the exact
  // point under the pointer.
  QApplication::sendEvent(&view, &move);
  EXPECT_TRUE(app->Frame().ReadoutText(CMainFrame::kPositionReadout).startsWith("Lat: 52 "))
      << app->Frame().ReadoutText(CMainFrame::kPositionReadout).toStdString();
  EXPECT_TRUE(app->Frame().ReadoutText(CMainFrame::kPointerReadout).startsWith("From Ref: "));
  EXPECT_EQ(Caption(app->Frame()), "heathmoor.pvs - holmark");
}

TEST_F(Application, ImperialUnitsAndHoleListWidthSurviveARestart) {
  {
    auto app = Start();
    EXPECT_TRUE(app->Preferences().Imperial());
    // Imperial units are on in a fresh settings file, as the line above checks, so one run of the
    // command turns them off. Starting from the default makes a setting that was never saved show
    // up after the restart.
    app->Frame().RunCommand(ID_IMPERIAL_UNITS);
    EXPECT_FALSE(app->Frame().Action(ID_IMPERIAL_UNITS)->isChecked());
    app->Frame().Splitter()->setSizes({260, 700});
    EXPECT_TRUE(app->Frame().close());
  }
  // The first editor went out of scope with the block above, so this one can't share its state and
  // has to take both values from the settings. Start also resizes the frame, and the width of 260
  // must hold through that.
  auto again = Start();
  EXPECT_FALSE(again->Preferences().Imperial());
  EXPECT_EQ(again->Frame().Splitter()->sizes().first(), 260);
}

TEST_F(Application, HoleListNarrowerThanItsMinimumStartsHidden) {
  {
    auto app = Start();
    // Dragged below its minimum, the hole list folds away.
    app->Frame().Splitter()->setSizes({0, 960});
    EXPECT_TRUE(app->Frame().close());
  }
  // The editor is a temporary that is destroyed at the end of this statement, before the settings
  // are written by hand below.
  EXPECT_EQ(Start()->Frame().Splitter()->sizes().first(), 0);

  // The second case: a stored width that is above zero but under the minimum. The backend is built
  // from the same location and root key as the one in Start, so the next editor reads the 30
  // written here and must still start with the hole list at width 0.
  CSettingsFileBackend settings(SettingsFileLocation(folder.path.c_str(), nullptr),
                                "SOFTWARE\\Brackenfold\\Pinvale");
  settings.WriteValue("SOFTWARE\\Brackenfold\\Pinvale\\Preferences", "SplitterPos",
                      std::uint32_t{30});
  EXPECT_EQ(Start()->Frame().Splitter()->sizes().first(), 0);
}

TEST_F(Application, DroppedFilesOpenOneAfterTheOther) {
  auto app = Start();
  const std::string first = CourseFile("first.pvsx", "First");
  const std::string second = CourseFile("second.pvsb", "Second");
  QMimeData data;
  // Both events keep only a pointer to this data, so it has to outlive them. The two files have
  // different extensions and so go through different formats.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)),
                QUrl::fromLocalFile(QString::fromStdString(second))});
  // As the desktop delivers it: the drag enters the window, then drops.
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->Frame(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->Frame(), &drop);
  // The files open in the order of the list, each replacing the course before it, so the last one
  // stays.
  EXPECT_EQ(app->Document().GetCourse().name, "Second");
  EXPECT_EQ(Caption(app->Frame()), "second.pvsb - holmark");
}

TEST_F(Application, AnOlderRecentFileOpensUnderItsOwnName) {
  auto app = Start();
  const std::string first = CourseFile("first.pvs", "First");
  const std::string second = CourseFile("second.pvs", "Second");
  // Opening first and then second leaves first as entry 2 of the recent files, which is the entry
  // looked up below by its number and full path.
  ASSERT_TRUE(app->Document().OnOpenDocument(first));
  ASSERT_TRUE(app->Document().OnOpenDocument(second));
  // The second entry: opening it moves it to the top of the list while it is being opened.
  QAction* older = MenuItem(app->Frame(), QString("&2 %1").arg(QString::fromStdString(first)));
  ASSERT_NE(older, nullptr);
  // The path being opened comes from the list that the opening reorders. Both the course name and
  // the caption are checked, as either could end up with the other entry's file.
  older->trigger();
  EXPECT_EQ(app->Document().GetCourse().name, "First");
  EXPECT_EQ(Caption(app->Frame()), "first.pvs - holmark");
}

TEST_F(Application, AFileThatCannotBeReadIsReportedAndTheEditorRuns) {
  QString shown;
  QString why;
  // The message box is modal: read it and close it as the user would.
  ModalAnswers windows;
  windows.Then("the message that the file cannot be read", [&shown, &why](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    // A failed ASSERT here leaves only this handler, not the test.
    ASSERT_NE(box, nullptr);
    shown = box->text();
    why = box->informativeText();
    box->close();
  });
  std::unique_ptr<CHolmarkApplication> app;
  // The editor is assigned to a variable outside the lambda so that it lives on after Run. Start
  // expects the application to report success, so a file that can't be read must not count as a
  // failed start.
  windows.Run([&] { app = Start({(folder.path / "missing.pvs").string()}); });
  EXPECT_EQ(shown, "Failed to open the course file");
  EXPECT_EQ(why, "no such file or directory") << "the reason stands under the message";
  EXPECT_TRUE(app->Frame().isVisible());
  EXPECT_EQ(app->Document().GetCourse().GetHoleCount(), 18) << "a new course";
  EXPECT_EQ(Caption(app->Frame()), "Untitled - holmark");
}

TEST_F(Application, CommandLinePathsAreKeptFromTheRootAndAMissingOneLeavesTheOneBefore) {
  const std::string first = CourseFile("first.pvs", "First");
  QString shown;
  QString why;
  std::unique_ptr<CHolmarkApplication> app;
  {
    // As typed in a terminal in the course's folder.
    CurrentFolder inFolder(folder.path);
    ModalAnswers windows;
    windows.Then("the message that missing.pvs cannot be read", [&shown, &why](QWidget& window) {
      auto* box = ModalAs<QMessageBox>(window);
      ASSERT_NE(box, nullptr);
      shown = box->text();
      why = box->informativeText();
      box->close();
    });
    // The names are given without a folder, while the recent-file entry checked below must carry
    // the full path. The first file opens, the second fails, and the first must remain as the
    // document.
    windows.Run([&] { app = Start({"first.pvs", "missing.pvs"}); });
  }
  EXPECT_EQ(shown, "Failed to open the course file");
  EXPECT_EQ(app->Document().GetCourse().name, "First");
  EXPECT_EQ(Caption(app->Frame()), "first.pvs - holmark");
  // The menu leads to the file from any folder the editor starts in next time.
  QAction* entry = MenuItem(app->Frame(), QString("&1 %1").arg(QString::fromStdString(first)));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isVisible());
  // Goes through all the actions under the frame, hidden ones included, so the missing name is
  // found wherever it might have been added.
  for (const QAction* action : app->Frame().findChildren<QAction*>()) {
    EXPECT_FALSE(action->text().contains("missing.pvs")) << "a name that leads nowhere is not kept";
  }
}

TEST_F(Application, CommandLineFilesOpenOneAfterTheOther) {
  const std::string first = CourseFile("first.pvs", "First");
  const std::string second = CourseFile("second.pvsx", "Second");
  auto app = Start({first, second});
  EXPECT_EQ(app->Document().GetCourse().name, "Second");
  EXPECT_EQ(Caption(app->Frame()), "second.pvsx - holmark");
}

TEST_F(Application, CommentsOpensOneDialogThatFollowsTheCurrentHole) {
  auto app = Start({(fs::path(HOLMARK_SOURCE_DIR) / "examples" / "heathmoor.pvs").string()});
  app->Frame().RunCommand(ID_COMMENTS);
  // The second run must reuse the dialog from the first; the count of the view's child dialogs
  // below would otherwise be 2.
  app->Frame().RunCommand(ID_COMMENTS);
  const auto dialogs = app->CourseView().findChildren<CQtCommentsWindow*>();
  ASSERT_EQ(dialogs.size(), 1);
  CQtCommentsWindow& dialog = *dialogs.first();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.CourseName()->text(), "Heathmoor Links");
  EXPECT_EQ(dialog.HoleNumber()->text(), "1");

  std::unique_ptr<CUndoAction> action;
  // SelectHole counts from zero, so index 2 is the hole shown as "3". It hands the undo step back
  // through the pointer, and Commit takes that step over and tells the views; the dialog is
  // expected to have changed by the time Commit returns.
  app->Document().GetCourse().SelectHole(2, &action);
  app->Document().Commit(std::move(action), UpdateHint::Hole);
  EXPECT_EQ(dialog.HoleNumber()->text(), "3");
  EXPECT_EQ(dialog.HoleName()->text(),
            QString::fromStdString(app->Document().GetCourse().GetHole(2)->name));
}

// Paste height goes with Paste to the active pane: the course view pastes markers' heights, the
// hole list, which pastes whole holes, has no heights to take.
TEST_F(Application, PasteHeightIsEnabledAsPasteInTheActivePane) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
  frame.activateWindow();
  // setFocus makes a widget the application's focus widget only while its window is active, so the
  // window is activated before any case switches panes.
  QApplication::setActiveWindow(&frame);
  frame.RunCommand(ID_SELECT);
  const struct {
    const char* format;
    bool holeListActive;
    bool paste;
    bool pasteHeight;
  } cases[] = {
      {kMarkerClipboardFormat, false, true, true},
      {kMarkerClipboardFormat, true, false, false},
      {kHoleClipboardFormat, false, false, false},
      {kHoleClipboardFormat, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.holeListActive ? " in the hole list" : ""));
    CHole copied;
    // The same hole, with a reference and one sand marker, is written under either format name.
    // The differences between the cases therefore come from the format and the active pane alone,
    // not from the bytes.
    AddAt(AddSet(copied, MarkerType::Sand), AddReference(copied), 10, 20);
    CQtClipboard clipboard;
    CClipboardArchive archive(clipboard, c.format);
    ASSERT_TRUE(copied.WriteBinary(archive.BeginWriting()));
    ASSERT_TRUE(archive.PutOnClipboard());
    if (c.holeListActive) {
      app->HoleList().setFocus();
    } else {
      app->CourseView().setFocus();
    }
    // Neither the clipboard nor the focus is relied on to refresh the actions; the states are
    // worked out again here for each case.
    frame.UpdateCommandStates();
    EXPECT_EQ(frame.Action(ID_EDIT_PASTE)->isEnabled(), c.paste);
    EXPECT_EQ(frame.Action(ID_PASTE_HEIGHT)->isEnabled(), c.pasteHeight);
  }
  // The clipboard belongs to the whole process and outlasts this editor, so it is emptied for the
  // tests that follow.
  QGuiApplication::clipboard()->clear();
}

TEST_F(Application, F6AndShiftF6MoveTheFocusBetweenThePanes) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
  frame.activateWindow();
  QApplication::setActiveWindow(&frame);
  app->HoleList().setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &app->HoleList());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &app->CourseView());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &app->HoleList());
  // With two panes the order wraps round: Shift+F6 from the hole list leads to the course view,
  // just as F6 does.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &app->CourseView());
}

TEST_F(Application, F1OpensTheManualAtThePageOfTheActivePane) {
  // The manual's working copy goes to the test's own folder.
  const QByteArray cache = qgetenv("XDG_CACHE_HOME");
  // Set before the editor starts, so that it is in force whenever the manual is unpacked. The
  // inner block ends the editor's life before the variable is put back.
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((folder.path / "cache").string()));
  {
    auto app = Start();
    CMainFrame& frame = app->Frame();
    frame.activateWindow();
    QApplication::setActiveWindow(&frame);
    app->HoleList().setFocus();
    frame.RunCommand(ID_HELP);
    ASSERT_NE(app->Help().Window(), nullptr);
    EXPECT_EQ(app->Help().Window()->Browser()->source().toString(),
              HelpPageUrl("hole-list.html"));
    // The help window is a window of its own and may have become the active one, so the frame is
    // made active again before the focus moves to the other pane.
    QApplication::setActiveWindow(&frame);
    app->CourseView().setFocus();
    frame.RunCommand(ID_HELP);
    EXPECT_EQ(app->Help().Window()->Browser()->source().toString(),
              HelpPageUrl("course-view.html"));
    frame.RunCommand(ID_HELP_INDEX);
    EXPECT_EQ(app->Help().Window()->Tabs()->currentIndex(), CHelpWindow::kIndexTab);
  }
  // qgetenv gives a null array for a variable that isn't set and an empty one for a variable set
  // to nothing. Testing for null keeps the two apart, so an unset variable is removed again and
  // not left empty.
  if (cache.isNull()) {
    qunsetenv("XDG_CACHE_HOME");
  } else {
    qputenv("XDG_CACHE_HOME", cache);
  }
}

}  // namespace
