#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/recent_file_list.h"

class CSettingsBackend;

// The File menu's last four course files, kept in the settings ("Recent File List", values
// "File1" to "File4", newest first) so that they survive a restart.
class CRecentFiles : public CRecentFileList {
 public:
  static constexpr std::size_t kCapacity = 4;
  static constexpr const char* kSection = "Recent File List";

  explicit CRecentFiles(CSettingsBackend& settings);

  void Add(const std::string& path) override;
  // Drops an entry that could not be opened.
  void Remove(const std::string& path);
  const std::vector<std::string>& Entries() const { return entries; }
  // Told after every change, so that the menu can show the new list.
  void SetChangedHandler(std::function<void()> handler) { changed = std::move(handler); }

 private:
  void Store() const;

  CSettingsBackend& settings;
  std::vector<std::string> entries;
  std::function<void()> changed;
};
