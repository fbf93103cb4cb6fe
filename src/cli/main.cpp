#include <QGuiApplication>
#include <clocale>
#include <iostream>

#include "cli/cli.h"

namespace {
// Qt's own notices (runtime folder, fonts) are not ours to print: a failure is one line.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietQtMessages);
  // Pictures are drawn without a display; fonts still need a GUI application object.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCli(args, std::cout, std::cerr);
}
