#pragma once

#include <string>

// The desktop's handlers for links and files.
class CDesktopShell {
 public:
  virtual ~CDesktopShell() = default;

  // Opens a web link or a path with its default handler; false when none could be started.
  virtual bool OpenLink(const std::string& link) = 0;
};
