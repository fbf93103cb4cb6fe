#pragma once

#include <string>
#include <vector>

#include "platform/desktop_shell.h"

// Records every link opened and answers as told.
class FakeDesktopShell : public CDesktopShell {
 public:
  std::vector<std::string> opened;
  bool result = true;

  bool OpenLink(const std::string& link) override {
    opened.push_back(link);
    return result;
  }
};
