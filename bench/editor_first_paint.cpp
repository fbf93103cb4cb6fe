// The editor as holmark starts it, opening the course file named, until its course view and
// hole list have painted once; then it ends. Settings come from a folder of their own, and
// there is no autosave, so that every run starts alike.
//   editor_first_paint SETTINGS_FOLDER COURSE
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/settings_file_backend.h"
#include "first_paint.h"
#include "qt/holmark_view.h"
#include "qt/holmark_application.h"
#include "qt/main_frame.h"
#include "qt/thumbnail_view.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: editor_first_paint SETTINGS_FOLDER COURSE\n");
    return 2;
  }
  QApplication::setApplicationName("holmark");
  std::setlocale(LC_NUMERIC, "C");
  CHolmarkApplication application(std::make_unique<CSettingsFileBackend>(
      SettingsFileLocation(argv[1], nullptr), "SOFTWARE\\Brackenfold\\Pinvale"));
  const CFirstPaintWatch watch({&application.CourseView(), &application.HoleList()});
  if (!application.Start({argv[2]})) return 1;
  application.Frame().resize(1280, 800);
  return QApplication::exec();
}
