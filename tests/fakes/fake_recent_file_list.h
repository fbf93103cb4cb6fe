#pragma once

#include <string>
#include <vector>

#include "platform/recent_file_list.h"

// Records every path added, oldest first.
class FakeRecentFileList : public CRecentFileList {
 public:
  std::vector<std::string> added;

  void Add(const std::string& path) override { added.push_back(path); }
};
