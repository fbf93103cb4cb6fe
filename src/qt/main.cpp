#include <QApplication>
#include <QIcon>
#include <clocale>
#include <cstdlib>

#include "app/settings_file_backend.h"
#include "document/recovery_copy.h"
#include "qt/holmark_application.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName("holmark");
  // The desktop matches the window to its menu entry by this name.
  QApplication::setDesktopFileName("holmark");
  QApplication::setWindowIcon(QIcon::fromTheme("holmark", QIcon(":/icons/holmark.svg")));
  // Numbers in files and read-outs always use the decimal point, whatever the desktop locale.
  std::setlocale(LC_NUMERIC, "C");

  std::vector<std::string> arguments;
  for (const QString& a : QApplication::arguments().mid(1)) arguments.push_back(a.toStdString());

  CHolmarkApplication application(
      std::make_unique<CSettingsFileBackend>(CSettingsFileBackend::ForCurrentUser()),
      RecoveryFolderLocation(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  if (!application.Start(arguments)) return 1;
  return QApplication::exec();
}
