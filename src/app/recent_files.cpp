/*
 * Keeps a short list of paths without duplicates, newest first, and mirrors each change to the
 * settings before telling the handler.
 */
#include "app/recent_files.h"

#include <algorithm>

#include "app/settings_key.h"

namespace {

CSettingsKey ListKey(CSettingsBackend& backend) {
  CSettingsKey key = ApplicationSettingsKey(backend);
  key.AppendSubKey(CRecentFiles::kSection);
  return key;
}

std::string ValueName(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

CRecentFiles::CRecentFiles(CSettingsBackend& backend) : settings(backend) {
  const CSettingsKey key = ListKey(settings);
  for (std::size_t i = 0; i < kCapacity; ++i) {
    std::string path = key.ReadString(ValueName(i), "");
    // Empty and repeated values are skipped, so the list has no gaps: with "File1" empty, the path
    // in "File2" becomes the first entry.
    if (!path.empty() && std::find(entries.begin(), entries.end(), path) == entries.end()) {
      entries.push_back(std::move(path));
    }
  }
}

void CRecentFiles::Add(const std::string& added) {
  if (added.empty()) return;
  // The path may be one of the entries themselves, which the erase below moves.
  std::string path = added;
  std::erase(entries, path);
  entries.insert(entries.begin(), std::move(path));
  if (entries.size() > kCapacity) entries.resize(kCapacity);
  Store();
}

void CRecentFiles::Remove(const std::string& path) {
  // An unknown path changes nothing, so neither the settings nor the handler is touched.
  if (std::erase(entries, path) == 0) return;
  Store();
}

void CRecentFiles::Store() const {
  const CSettingsKey key = ListKey(settings);
  // Writes every slot, not just the used ones: with two entries, "File3" and "File4" are blanked,
  // or dropped paths would return at the next start.
  for (std::size_t i = 0; i < kCapacity; ++i) {
    key.WriteString(ValueName(i), i < entries.size() ? entries[i] : "");
  }
  if (changed) changed();
}
