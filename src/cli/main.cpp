#include <QGuiApplication>
#include <clocale>
#include <iostream>
#include <optional>

#include "cli/cli.h"

namespace {
// Qt's own notices (runtime folder, fonts) are not ours to print: a failure is one line.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietQtMessages);
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // Only pictures need a GUI application object, for their fonts; it is made when the first one
  // is drawn, so that reading and converting start like any small program. Pictures are drawn
  // without a display.
  std::optional<QGuiApplication> gui;
  const auto startDrawing = [&] {
    if (gui) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gui.emplace(argc, argv);
    // The application object takes the user's locale; numbers keep the C locale's point.
    std::setlocale(LC_NUMERIC, "C");
  };
  return RunCli(args, std::cout, std::cerr, startDrawing);
}
