#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Makes ready what drawing needs (a GUI application object, for the fonts). Called once before
// the first picture is drawn, never by the commands that draw nothing.
using DrawingStarter = std::function<void()>;

// Runs holmark-cli with its arguments (without the program name). Returns the exit status:
// 0 success, 1 a failed command, 2 wrong usage. Without a starter, drawing takes the running
// application object as it is.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const DrawingStarter& startDrawing = {});
