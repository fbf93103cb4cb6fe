#pragma once

#include <string>

// The File menu's list of the last four course files.
class CRecentFileList {
 public:
  virtual ~CRecentFileList() = default;

  // Puts the path at the top of the list; an entry already present moves up, and the oldest
  // of more than four entries drops out.
  virtual void Add(const std::string& path) = 0;
};
