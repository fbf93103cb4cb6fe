#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// A stored setting keeps its type: a 32-bit number or a text.
using SettingsValue = std::variant<std::uint32_t, std::string>;

// The per-user settings store: named values under key paths such as
// "SOFTWARE\Brackenfold\Pinvale\Preferences". Failures are silent by design: a read that
// fails gives nothing, a write that fails answers false.
class CSettingsBackend {
 public:
  virtual ~CSettingsBackend() = default;

  // The value with its type; nothing when the key or the value is missing or unreadable.
  virtual std::optional<SettingsValue> ReadValue(const std::string& keyPath,
                                                 const std::string& name) = 0;
  // Stores the value, creating the key when needed; true when it is kept.
  virtual bool WriteValue(const std::string& keyPath, const std::string& name,
                          const SettingsValue& value) = 0;
};
