#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Blocks of bytes offered under named formats: the clipboard, or the data a drag carries.
class CTransferData {
 public:
  virtual ~CTransferData() = default;

  virtual bool HasFormat(const std::string& format) const = 0;
  // The block under the format; nothing when it is not offered or cannot be fetched.
  virtual std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) const = 0;
};

// The system clipboard, shared with every other running program.
class CClipboard : public CTransferData {
 public:
  // Replaces the clipboard's contents by the block under the format; true when it is there.
  virtual bool SetData(const std::string& format, std::vector<std::uint8_t> block) = 0;
};
