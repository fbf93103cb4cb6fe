/*
 * Backs settings with a public map keyed by key path and name, which reads and writes share, so a
 * test can seed or inspect it directly.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/settings_backend.h"

// Settings held in memory; writes can be made to fail.
class MemorySettingsBackend : public CSettingsBackend {
 public:
  std::map<std::pair<std::string, std::string>, SettingsValue> values;
  bool failWrites = false;

  std::optional<SettingsValue> ReadValue(const std::string& keyPath,
                                         const std::string& name) override {
    const auto it = values.find({keyPath, name});
    if (it == values.end()) return std::nullopt;
    return it->second;
  }

  bool WriteValue(const std::string& keyPath, const std::string& name,
                  const SettingsValue& value) override {
    // Refuses before touching the map, so a value written earlier stays readable.
    if (failWrites) return false;
    values[{keyPath, name}] = value;
    return true;
  }
};
