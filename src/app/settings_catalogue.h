#pragma once

#include <cstdint>

class CSettingsKey;

// Every value the application keeps below SOFTWARE\Brackenfold\Pinvale, by section.
namespace settings {

inline constexpr const char* kPreferences = "Preferences";
inline constexpr const char* kPaths = "Paths";
inline constexpr const char* kGeneral = "General";

// A preference flag: stored as the number 0 or 1.
struct Flag {
  const char* name;
  bool defaultValue;
};

// "Preferences"
inline constexpr Flag kImperial{"Imperial", true};
inline constexpr Flag kClpWithTgtRef{"ClpWithTgtRef", false};
inline constexpr Flag kClpWithScale{"ClpWithScale", false};
inline constexpr Flag kClpWithHoleNumbers{"ClpWithHoleNumbers", false};
inline constexpr Flag kPageYardages{"PageYardages", false};
// The hole list draws the imagery under its thumbnails.
inline constexpr Flag kThumbnailImagery{"ThumbnailImagery", false};
inline constexpr const char* kSplitterPos = "SplitterPos";
inline constexpr std::uint32_t kSplitterPosDefault = 100;
// Seconds between the first unsaved change and its recovery copy; 0 switches autosave off.
inline constexpr const char* kAutosaveSeconds = "AutosaveSeconds";

// "Paths": folders without a trailing separator, empty by default.
inline constexpr const char* kOpenPath = "OpenPath";
inline constexpr const char* kSavePath = "SavePath";
inline constexpr const char* kExportCourse = "ExportCourse";
inline constexpr const char* kGoogleEarth = "GoogleEarth";
inline constexpr const char* kGps = "Gps";
inline constexpr const char* kImagery = "Imagery";

// "General": window placements, empty by default.
inline constexpr const char* kPosition = "Position";
inline constexpr const char* kCommentsPosition = "CommentsPosition";
inline constexpr const char* kGoogleEarthPosition = "GoogleEarthPosition";
inline constexpr const char* kGpsPosition = "GpsPosition";

// True only when the stored number is exactly 1; a missing value or one of another type gives
// the flag's default.
bool ReadFlag(const CSettingsKey& key, const Flag& flag);
// Stores 1 or 0.
bool WriteFlag(const CSettingsKey& key, const Flag& flag, bool value);

}  // namespace settings
