#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/transfer_data.h"

// The system clipboard, shared with every other running program.
class CClipboard : public CTransferData {
 public:
  // Replaces the clipboard's contents by the block under the format; true when it is there.
  virtual bool SetData(const std::string& format, std::vector<std::uint8_t> block) = 0;
};
