#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/settings_file_backend.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "qt/holmark_application.h"
#include "qt/main_frame.h"
#include "temp_folder.h"

// The caption as the desktop shows it: "*" after the title while there are unsaved changes.
inline std::string Caption(const QWidget& window) {
  return window.windowHandle() ? window.windowHandle()->title().toStdString() : std::string();
}

// A whole editor as it starts, with its settings and its imagery's memory and cache in a folder
// of its own.
class Application : public ::testing::Test {
 protected:
  std::unique_ptr<CHolmarkApplication> Start(const std::vector<std::string>& arguments = {}) {
    auto backend = std::make_unique<CSettingsFileBackend>(
        SettingsFileLocation(folder.path.c_str(), nullptr), "SOFTWARE\\Brackenfold\\Pinvale");
    SImageryPlaces imagery{.memoryFile = folder.path / "data" / "imagery.json",
                           .options = SImageryOptions::Defaults()};
    imagery.options.diskCacheFolder = folder.path / "cache";
    auto app = std::make_unique<CHolmarkApplication>(std::move(backend), recoveryFolder, imagery);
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
    // The extension of `name` picks the format.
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
  // Where the editor keeps its recovery copies; none, and no autosave, unless a test sets one.
  std::filesystem::path recoveryFolder;
};
