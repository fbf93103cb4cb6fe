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
