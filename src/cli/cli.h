#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs holmark-cli with its arguments (without the program name). Returns the exit status:
// 0 success, 1 a failed command, 2 wrong usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
