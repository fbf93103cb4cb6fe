#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings_backend.h"

// The per-user settings kept in one JSON file. The file holds the keys at and below one root
// key (the application's own): each key below the root is a section named by the rest of its
// path, such as "Preferences" or "Paths", and each value keeps its type, a number or a text.
// The file is read for every value and rewritten for every change, so that two running copies
// share their settings; a change is written beside the file and renamed over it.
class CSettingsFileBackend : public CSettingsBackend {
 public:
  CSettingsFileBackend(std::filesystem::path file, std::string rootKey);

  // The application's settings file of the current user.
  static CSettingsFileBackend ForCurrentUser();

  std::optional<SettingsValue> ReadValue(const std::string& keyPath,
                                         const std::string& name) override;
  bool WriteValue(const std::string& keyPath, const std::string& name,
                  const SettingsValue& value) override;

 private:
  // The section of a key path, or nothing for a key outside the root.
  std::optional<std::string> SectionOf(const std::string& keyPath) const;

  std::filesystem::path file;
  std::string rootKey;
};

// Where the settings file of the application lives: $XDG_CONFIG_HOME (when it is an absolute
// path), else ~/.config, then Brackenfold/Pinvale/settings.json. Empty when neither is known.
std::filesystem::path SettingsFileLocation(const char* xdgConfigHome, const char* home);
