#pragma once

#include <ostream>
#include <string>
#include <vector>

// How check prints what it found.
enum class CheckOutput { Text, Json };

struct SCheckRequest {
  // Course files, and folders whose course files (in subfolders too) are checked in name order.
  std::vector<std::string> paths;
  CheckOutput output = CheckOutput::Text;
  // Text gives distances in yards unless asked for metres; JSON always in metres.
  bool imperial = true;
};

// The exit status of check: a file could not be read (or the output written), some file has an
// error, or none has.
inline constexpr int kCheckUnreadable = 2;
inline constexpr int kCheckErrors = 1;
inline constexpr int kCheckPassed = 0;

// check COURSE... [--json] [--metric]: reads and checks the files on every processor and prints
// the problems and yardages of each in the order given. Why a file cannot be read goes to `err`;
// the other files are still checked.
int CheckCourseFiles(const SCheckRequest& request, std::ostream& out, std::ostream& err);
