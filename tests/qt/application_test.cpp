#include "qt/holmark_application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "app/command_table.h"
#include "app/settings_file_backend.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "qt/course_view.h"
#include "qt/main_window.h"
#include "qt/thumbnail_view.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A whole editor as it starts, with its settings in a folder of its own.
class Application : public ::testing::Test {
 protected:
  std::unique_ptr<CHolmarkApplication> Start(const std::vector<std::string>& arguments = {}) {
    auto backend = std::make_unique<CSettingsFileBackend>(
        SettingsFileLocation(folder.path.c_str(), nullptr), "SOFTWARE\\Brackenfold\\Pinvale");
    auto app = std::make_unique<CHolmarkApplication>(std::move(backend));
    EXPECT_TRUE(app->Start(arguments));
    app->Frame().resize(1000, 700);
    QApplication::processEvents();
    return app;
  }

  std::string CourseFile(const std::string& name, const std::string& courseName) {
    CCourse course;
    course.ResetToDefault();
    course.name = courseName;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(WriteCourseBytes(*FormatForExtension(ExtensionOf(name)), course, bytes));
    const std::string path = (folder.path / name).string();
    EXPECT_TRUE(WriteFileSafely(path, bytes));
    return path;
  }

  QAction* MenuItem(CMainFrame& frame, const QString& text) {
    for (QAction* action : frame.findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  TempFolder folder;
};

TEST_F(Application, MenusCarryTheirTextsAndLaterCommandsAreDisabled) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
  QStringList titles;
  for (QAction* menu : frame.menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "Operations", "&Help"}));
  frame.UpdateCommandStates();
  struct Case {
    int id;
    const char* text;
    bool enabled;
  };
  const Case cases[] = {
      {ID_FILE_OPEN, "&Open...", true},     {ID_EDIT_UNDO, "Undo", false},
      {ID_ZOOM_IN, "Zoom in", true},        {ID_MEASURE, "Measure", true},
      {ID_WHOLE_COURSE, "Whole course", true}, {ID_DELETE, "Delete", false},
      {ID_MARKER_GREEN, "Green", false},    {ID_GOOGLE_EARTH_IMPORT, "Google Earth import ...", false},
      {ID_IMAGE_TO_CLIPBOARD, "To clipboard", true},
  };
  for (const auto& c : cases) {
    QAction* action = frame.Action(c.id);
    ASSERT_NE(action, nullptr) << c.id;
    EXPECT_EQ(action->text(), QString(c.text)) << c.id;
    EXPECT_EQ(action->isEnabled(), c.enabled) << c.text;
  }
  EXPECT_EQ(frame.Action(ID_FILE_OPEN)->statusTip(), "Open an existing document");
  EXPECT_EQ(frame.Action(ID_FILE_OPEN)->toolTip(), "Open");
  EXPECT_EQ(frame.windowTitle(), "Untitled - holmark");
}

TEST_F(Application, WholeCourseTogglesItsCheckMark) {
  auto app = Start();
  CMainFrame& frame = app->Frame();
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
  QApplication::sendEvent(&view, &move);
  EXPECT_TRUE(app->Frame().ReadoutText(CMainFrame::kPositionReadout).startsWith("Lat: 52 "))
      << app->Frame().ReadoutText(CMainFrame::kPositionReadout).toStdString();
  EXPECT_TRUE(app->Frame().ReadoutText(CMainFrame::kPointerReadout).startsWith("From Ref: "));
  EXPECT_EQ(app->Frame().windowTitle(), "heathmoor.pvs - holmark");
}

TEST_F(Application, ImperialUnitsAndHoleListWidthSurviveARestart) {
  {
    auto app = Start();
    EXPECT_TRUE(app->Preferences().Imperial());
    app->Frame().RunCommand(ID_IMPERIAL_UNITS);
    EXPECT_FALSE(app->Frame().Action(ID_IMPERIAL_UNITS)->isChecked());
    app->Frame().Splitter()->setSizes({260, 700});
    EXPECT_TRUE(app->Frame().close());
  }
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
  EXPECT_EQ(Start()->Frame().Splitter()->sizes().first(), 0);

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
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)),
                QUrl::fromLocalFile(QString::fromStdString(second))});
  // As the desktop delivers it: the drag enters the window, then drops.
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->Frame(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->Frame(), &drop);
  EXPECT_EQ(app->Document().GetCourse().name, "Second");
  EXPECT_EQ(app->Frame().windowTitle(), "second.pvsb - holmark");
}

TEST_F(Application, AFileThatCannotBeReadIsReportedAndTheEditorRuns) {
  QString shown;
  QString why;
  // The message box is modal: read it and close it as the user would.
  QTimer::singleShot(0, [&shown, &why] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      why = box->informativeText();
      box->close();
    }
  });
  auto app = Start({(folder.path / "missing.pvs").string()});
  EXPECT_EQ(shown, "Failed to open the course file");
  EXPECT_EQ(why, "no such file or directory") << "the reason stands under the message";
  EXPECT_TRUE(app->Frame().isVisible());
  EXPECT_EQ(app->Document().GetCourse().GetHoleCount(), 0) << "an empty course";
}

}  // namespace
