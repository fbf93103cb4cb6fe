#pragma once

#include <optional>
#include <string>

// The plain text on the system clipboard.
class CTextClipboard {
 public:
  virtual ~CTextClipboard() = default;

  // The clipboard's plain text; nothing when it holds none.
  virtual std::optional<std::string> GetText() const = 0;
};
