#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "layers/layer_settings.h"

// The user's data file of imagery: $XDG_DATA_HOME/holmark/imagery.json, else
// ~/.local/share/holmark/imagery.json.
std::filesystem::path DefaultImageryMemoryFile();

// What the editor remembers of imagery outside the course files, whose format stays as it is:
// the layers each course file used last, by the file's absolute path, and the sources added
// lately. Kept in one JSON file of the user's data, read again before every change so that
// two running editors keep each other's courses; a file that cannot be read counts as empty.
class CCourseImageryMemory {
 public:
  static constexpr std::size_t kRecentCapacity = 8;
  // Courses beyond this many, the one remembered longest ago first, are forgotten.
  static constexpr std::size_t kCourseCapacity = 200;

  explicit CCourseImageryMemory(std::filesystem::path file);

  // The layers the course file had, the top one first; nothing for a course never seen here.
  std::optional<std::vector<SLayerSettings>> Recall(const std::string& coursePath);
  // Keeps the course's layers (an empty list too: the course had imagery and has none now).
  void Remember(const std::string& coursePath, const std::vector<SLayerSettings>& layers);

  // The sources added lately, the newest first, as of the last read or change.
  const std::vector<SImagerySource>& Recent() const { return recent; }
  // Puts the source at the top of the recent list, or moves it there.
  void AddRecent(const SImagerySource& source);

  const std::filesystem::path& File() const { return file; }

 private:
  struct SCourseEntry {
    std::string path;
    std::vector<SLayerSettings> layers;
  };
  void Load();
  void Store() const;

  std::filesystem::path file;
  std::vector<SImagerySource> recent;
  // The course remembered last first.
  std::vector<SCourseEntry> courses;
};
