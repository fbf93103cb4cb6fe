/*
 * Exercises settings that are kept as one JSON object per section in a file, reached through the
 * same key, flag, dialog and placement helpers the application uses. The fixture supplies a path
 * in a temporary folder, a backend for it and keys that point below the application path. Most
 * tests write through one key and then look again through a new key, a new backend or the raw file
 * text, so that a value has to reach the disk to pass. The last test stands apart and checks only
 * how the file's location is chosen from two environment texts.
 */
#include "app/settings_file_backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "app/window_placement_setting.h"
#include "fake_file_dialogs.h"
#include "fake_placement_window.h"
#include "temp_folder.h"

namespace {

const std::string kApp = "SOFTWARE\\Brackenfold\\Pinvale";

class SettingsFile : public ::testing::Test {
 protected:
  // Only names the path. The two folders below the temporary one do not exist until WriteFile, a
  // test or the backend's first write makes them.
  std::filesystem::path File() const {
    return folder.path / "Brackenfold" / "Pinvale" / "settings.json";
  }
  // Each call gives a new backend on the same file, so a second call can stand for a later start
  // of the program.
  CSettingsFileBackend Backend() const { return CSettingsFileBackend(File(), kApp); }
  // The key goes on using the backend passed in, so the backend has to outlive it. For
  // "Preferences" the key's path is SOFTWARE\Brackenfold\Pinvale\Preferences.
  CSettingsKey Section(CSettingsBackend& backend, const char* section) const {
    CSettingsKey key = ApplicationSettingsKey(backend);
    key.AppendSubKey(section);
    return key;
  }
  void WriteFile(const std::string& text) const {
    std::filesystem::create_directories(File().parent_path());
    // Binary mode stores the bytes unchanged, which the damaged texts need. The unnamed stream
    // closes at the end of the statement, so the text is on disk before a backend reads it.
    std::ofstream(File(), std::ios::binary) << text;
  }
  // Answers an empty text when the file cannot be opened, which the JSON parser in the caller
  // would then reject.
  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // GoogleTest builds a new fixture object for each test, so no test finds a file left by another.
  TempFolder folder;
};

TEST_F(SettingsFile, FirstStartReadsTheDefaults) {
  CSettingsFileBackend backend = Backend();
  const CSettingsKey preferences = Section(backend, settings::kPreferences);
  // This flag defaults to true and the three after it to false, so a backend that reported a
  // missing value as zero would be caught here.
  EXPECT_TRUE(settings::ReadFlag(preferences, settings::kImperial));
  EXPECT_FALSE(settings::ReadFlag(preferences, settings::kClpWithTgtRef));
  EXPECT_FALSE(settings::ReadFlag(preferences, settings::kClpWithScale));
  EXPECT_FALSE(settings::ReadFlag(preferences, settings::kClpWithHoleNumbers));
  EXPECT_EQ(preferences.ReadDword(settings::kSplitterPos, settings::kSplitterPosDefault), 100u);

  FakeFileDialogs dialogs;
  CPathSavingFileDlg open(dialogs, FileDialogKind::Open, ApplicationSettingsKey(backend),
                          settings::kPaths, settings::kOpenPath, "pvs", "", "");
  EXPECT_EQ(open.GetRequest().initialFolder, "") << "the system chooses the folder";

  FakePlacementWindow window;
  window.placement.left = 13;
  CWindowPlacementSetting placement;
  placement.Restore(ApplicationSettingsKey(backend), &window);
  EXPECT_TRUE(window.applied.empty()) << "the window keeps the system's position";
  EXPECT_FALSE(std::filesystem::exists(File())) << "reading creates nothing";
}

TEST_F(SettingsFile, WritesSectionsWithTypedValues) {
  CSettingsFileBackend backend = Backend();
  const CSettingsKey preferences = Section(backend, settings::kPreferences);
  const CSettingsKey paths = Section(backend, settings::kPaths);
  ASSERT_TRUE(settings::WriteFlag(preferences, settings::kImperial, false));
  // 4000000000 is above 2147483647, the largest signed 32-bit number. A detour through a signed
  // type would turn it negative, and the unsigned check below would fail.
  ASSERT_TRUE(preferences.WriteDword(settings::kSplitterPos, 4000000000u));
  // The quotation marks inside the path have to be escaped in the file and restored on reading.
  ASSERT_TRUE(paths.WriteString(settings::kSavePath, "/home/me/Courses \"Links\""));
  ASSERT_TRUE(ApplicationSettingsKey(backend).WriteString("AtRoot", "r"));

  // The file on disk has one object per section and keeps numbers apart from texts.
  const auto json = nlohmann::json::parse(ReadFile());
  // The JSON library does not treat false as equal to 0, so this also proves that a flag is stored
  // as a number.
  EXPECT_EQ(json["Preferences"]["Imperial"], 0);
  EXPECT_TRUE(json["Preferences"]["SplitterPos"].is_number_unsigned());
  EXPECT_EQ(json["Paths"]["SavePath"], "/home/me/Courses \"Links\"");
  // A value written at the application path itself belongs to no named section and gets an object
  // of its own beside them.
  EXPECT_EQ(json[""]["AtRoot"], "r");

  // A second backend on the same file sees every value: nothing is cached.
  CSettingsFileBackend again = Backend();
  EXPECT_FALSE(settings::ReadFlag(Section(again, settings::kPreferences), settings::kImperial));
  EXPECT_EQ(Section(again, settings::kPreferences).ReadDword(settings::kSplitterPos, 100),
            4000000000u);
  EXPECT_EQ(Section(again, settings::kPaths).ReadString(settings::kSavePath, ""),
            "/home/me/Courses \"Links\"");
  EXPECT_EQ(ApplicationSettingsKey(again).ReadString("AtRoot", ""), "r");

  // Only the settings file is left in its folder: the write went through a renamed copy.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(File().parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFile, ValuesOfAnotherTypeReadAsDefaults) {
  // Most members miss the accepted form in a different way: -5 is negative, 1.0 is a fraction
  // type, true is no number, and 4294967296 is one more than 32 bits can hold. ClpWithScale,
  // ExportCourse and Top are well formed, to show that bad neighbours do not spoil good values.
  WriteFile(R"({
    "Preferences": {"Imperial": "2", "ClpWithScale": 1, "SplitterPos": -5,
                    "ClpWithTgtRef": 1.0, "ClpWithHoleNumbers": true},
    "Paths": {"OpenPath": 12, "SavePath": ["/x"], "ExportCourse": "/exports"},
    "General": {"Position": null},
    "Big": {"Number": 4294967296, "Top": 4294967295}
  })");
  CSettingsFileBackend backend = Backend();
  const CSettingsKey preferences = Section(backend, settings::kPreferences);
  // Had the text been converted, the number 2 would read as false, since a flag is true only for
  // exactly 1. Reading true therefore proves that the default was used.
  EXPECT_TRUE(settings::ReadFlag(preferences, settings::kImperial)) << "a text: the default";
  EXPECT_TRUE(settings::ReadFlag(preferences, settings::kClpWithScale));
  // Here the default is false, while a converted 1.0 or true would give true, so these two checks
  // also tell a default from a conversion.
  EXPECT_FALSE(settings::ReadFlag(preferences, settings::kClpWithTgtRef)) << "no 32-bit number";
  EXPECT_FALSE(settings::ReadFlag(preferences, settings::kClpWithHoleNumbers));
  EXPECT_EQ(preferences.ReadDword(settings::kSplitterPos, 100), 100u);
  const CSettingsKey paths = Section(backend, settings::kPaths);
  EXPECT_EQ(paths.ReadString(settings::kOpenPath, ""), "");
  EXPECT_EQ(paths.ReadString(settings::kSavePath, ""), "");
  EXPECT_EQ(paths.ReadString(settings::kExportCourse, ""), "/exports");
  EXPECT_EQ(Section(backend, settings::kGeneral).ReadString(settings::kPosition, "d"), "d");
  const CSettingsKey big = Section(backend, "Big");
  EXPECT_EQ(big.ReadDword("Number", 3), 3u) << "wider than 32 bits";
  EXPECT_EQ(big.ReadDword("Top", 3), 4294967295u);
}

TEST_F(SettingsFile, DamagedFileReadsDefaultsAndIsReplacedOnWrite) {
  // The first text is cut off after Imperial is set to 0, and reading true below shows that no
  // part of it is used. The second is valid JSON but has an array at its root, and the third is
  // not valid UTF-8.
  for (const char* damaged : {"{\"Preferences\": {\"Imperial\": 0", "[1, 2]", "\xff\xfe", ""}) {
    WriteFile(damaged);
    CSettingsFileBackend backend = Backend();
    const CSettingsKey preferences = Section(backend, settings::kPreferences);
    EXPECT_TRUE(settings::ReadFlag(preferences, settings::kImperial)) << damaged;
    // Damage must not block later saving: the write succeeds, and the next read finds 180 in a
    // file that parses again.
    ASSERT_TRUE(preferences.WriteDword(settings::kSplitterPos, 180)) << damaged;
    EXPECT_EQ(preferences.ReadDword(settings::kSplitterPos, 100), 180u) << damaged;
  }
}

TEST_F(SettingsFile, WritesKeepOtherValuesAndSections) {
  CSettingsFileBackend backend = Backend();
  ASSERT_TRUE(Section(backend, settings::kPaths).WriteString(settings::kOpenPath, "/a"));
  ASSERT_TRUE(Section(backend, settings::kPaths).WriteString(settings::kSavePath, "/b"));
  ASSERT_TRUE(Section(backend, settings::kPreferences).WriteDword(settings::kSplitterPos, 1));
  // Replacing one value must carry over its neighbour in Paths and the whole Preferences section,
  // because one file holds them all.
  ASSERT_TRUE(Section(backend, settings::kPaths).WriteString(settings::kOpenPath, "/c"));
  // Writing a number over the text "/b" replaces the value together with its type, so reading it
  // as a text gives the default.
  ASSERT_TRUE(Section(backend, settings::kPaths).WriteDword(settings::kSavePath, 9));
  const CSettingsKey paths = Section(backend, settings::kPaths);
  EXPECT_EQ(paths.ReadString(settings::kOpenPath, ""), "/c");
  EXPECT_EQ(paths.ReadString(settings::kSavePath, "d"), "d") << "now a number";
  EXPECT_EQ(paths.ReadDword(settings::kSavePath, 0), 9u);
  EXPECT_EQ(Section(backend, settings::kPreferences).ReadDword(settings::kSplitterPos, 0), 1u);
}

TEST_F(SettingsFile, KeysOutsideTheApplicationAreNotKept) {
  CSettingsFileBackend backend = Backend();
  // The backend accepts the application path and sections below it. "PinvaleX" begins with the
  // same characters, so a comparison of prefixes alone would let it in; the separator has to be
  // checked as well.
  for (const char* keyPath : {"SOFTWARE\\Brackenfold", "SOFTWARE\\Brackenfold\\PinvaleX",
                              "SOFTWARE\\Other\\Pinvale", "", "SOFTWARE\\Brackenfold\\Pinvale\\"}) {
    // These calls go straight to the backend because a CSettingsKey strips trailing separators and
    // refuses an empty path, so such paths would not arrive through a key.
    EXPECT_FALSE(backend.WriteValue(keyPath, "Value", std::uint32_t{1})) << keyPath;
    EXPECT_FALSE(backend.ReadValue(keyPath, "Value").has_value()) << keyPath;
  }
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsFile, UnwritableLocationFailsQuietly) {
  // The folder for the file is taken by a plain file.
  std::ofstream(folder.path / "Brackenfold") << "x";
  CSettingsFileBackend backend = Backend();
  const CSettingsKey preferences = Section(backend, settings::kPreferences);
  // Folders cannot be created below a plain file. The failure comes back as false instead of an
  // exception, and reads go on giving defaults.
  EXPECT_FALSE(preferences.WriteDword(settings::kSplitterPos, 5));
  EXPECT_EQ(preferences.ReadDword(settings::kSplitterPos, 100), 100u);

  // SettingsFileLocation answers an empty path when it finds no usable folder, so a backend
  // without a file has to work too: writes fail and reads give defaults.
  CSettingsFileBackend nowhere({}, kApp);
  EXPECT_FALSE(ApplicationSettingsKey(nowhere).WriteDword("A", 1));
  EXPECT_EQ(ApplicationSettingsKey(nowhere).ReadDword("A", 2), 2u);
}

TEST_F(SettingsFile, FileKeptElsewhereThroughALinkStaysThere) {
  // Settings kept with other configuration files and linked into place.
  const auto kept = folder.path / "dotfiles" / "holmark.json";
  std::filesystem::create_directories(kept.parent_path());
  std::filesystem::create_directories(File().parent_path());
  // The link is made before its target exists, so the first write has to create the file at the
  // far end.
  std::filesystem::create_symlink(kept, File());
  CSettingsFileBackend backend = Backend();
  const CSettingsKey preferences = Section(backend, settings::kPreferences);
  ASSERT_TRUE(preferences.WriteDword(settings::kSplitterPos, 240));
  // Renaming a new copy over the link itself would leave a plain file here and nothing in the
  // linked folder. The write has to follow the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(preferences.ReadDword(settings::kSplitterPos, 100), 240u);
  std::ifstream in(kept);
  EXPECT_EQ(nlohmann::json::parse(in)["Preferences"]["SplitterPos"], 240);
}

TEST(SettingsFileLocation, FollowsTheUsersConfigurationFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // An absolute first folder wins. If it is absent, empty or relative, ".config" below the home
  // folder is used, and with no home folder either the answer is an empty path.
  const Case cases[] = {
      {"/cfg", "/home/me", "/cfg/Brackenfold/Pinvale/settings.json"},
      {nullptr, "/home/me", "/home/me/.config/Brackenfold/Pinvale/settings.json"},
      {"", "/home/me", "/home/me/.config/Brackenfold/Pinvale/settings.json"},
      {"relative/cfg", "/home/me", "/home/me/.config/Brackenfold/Pinvale/settings.json"},
      {"/cfg", nullptr, "/cfg/Brackenfold/Pinvale/settings.json"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    // Streaming a null character pointer is undefined, so absent folders are printed as "(none)".
    EXPECT_EQ(SettingsFileLocation(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
  }
}

}  // namespace
