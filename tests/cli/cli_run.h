#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

// What one run of the command-line tool gave: its exit status and both outputs.
struct Result {
  int status;
  std::string out;
  std::string err;
};

inline Result RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}
