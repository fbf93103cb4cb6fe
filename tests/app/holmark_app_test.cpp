#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/recent_files.h"
#include "memory_settings_backend.h"

namespace {

const std::string kPreferences = "SOFTWARE\\Brackenfold\\Pinvale\\Preferences";

TEST(HolmarkApp, FirstStartDefaults) {
  MemorySettingsBackend settings;
  const CHolmarkApp app(settings);
  EXPECT_TRUE(app.Imperial());
  EXPECT_FALSE(app.ShowMarkers());
  EXPECT_FALSE(app.ShowHeightLines());
  EXPECT_FALSE(app.ClipboardWithScale());
  EXPECT_FALSE(app.ClipboardWithTargetAndReference());
  EXPECT_FALSE(app.ClipboardWithHoleNumbers());
  EXPECT_FALSE(app.PageYardages());
}

TEST(HolmarkApp, StoredFlagsAreTrueOnlyForOne) {
  MemorySettingsBackend settings;
  settings.values[{kPreferences, "Imperial"}] = std::uint32_t{2};
  settings.values[{kPreferences, "ClpWithScale"}] = std::uint32_t{1};
  settings.values[{kPreferences, "ClpWithTgtRef"}] = std::string("1");
  const CHolmarkApp app(settings);
  EXPECT_FALSE(app.Imperial());
  EXPECT_TRUE(app.ClipboardWithScale());
  EXPECT_FALSE(app.ClipboardWithTargetAndReference()) << "a text is not the number 1";
}

TEST(HolmarkApp, PreferenceCommandsStoreOnlyTheStoredFlagsAndSayWhenToRedraw) {
  MemorySettingsBackend settings;
  CHolmarkApp app(settings);
  struct Case {
    int id;
    bool redraw;
    const char* stored;  // nullptr: kept for this run only
  };
  const Case cases[] = {
      {ID_IMPERIAL_UNITS, true, "Imperial"},
      {ID_SHOW_MARKERS, true, nullptr},
      {ID_SHOW_HEIGHT_LINES, true, nullptr},
      {ID_IMAGE_WITH_SCALE, false, "ClpWithScale"},
      {ID_IMAGE_WITH_TGT_REF, false, "ClpWithTgtRef"},
      {ID_IMAGE_WITH_HOLE_NUMBERS, false, "ClpWithHoleNumbers"},
      {ID_PAGE_YARDAGES, false, "PageYardages"},
  };
  for (const auto& c : cases) {
    const bool before = app.IsChecked(c.id);
    EXPECT_EQ(app.OnPreferenceCommand(c.id), c.redraw) << c.id;
    EXPECT_EQ(app.IsChecked(c.id), !before) << c.id;
    if (c.stored) {
      const auto it = settings.values.find({kPreferences, c.stored});
      ASSERT_NE(it, settings.values.end()) << c.stored;
      EXPECT_EQ(std::get<std::uint32_t>(it->second), before ? 0u : 1u) << c.stored;
    }
  }
  EXPECT_EQ(settings.values.size(), 5u) << "markers and height lines are never stored";

  const CHolmarkApp restarted(settings);
  EXPECT_FALSE(restarted.Imperial());
  EXPECT_FALSE(restarted.ShowMarkers()) << "off again at every start";
  EXPECT_TRUE(restarted.ClipboardWithScale());
  EXPECT_TRUE(restarted.PageYardages());
}

TEST(HolmarkApp, FailedWriteChangesTheFlagForThisRunOnly) {
  MemorySettingsBackend settings;
  settings.failWrites = true;
  CHolmarkApp app(settings);
  app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
  EXPECT_FALSE(app.Imperial());
  EXPECT_TRUE(CHolmarkApp(settings).Imperial());
}

TEST(HolmarkApp, AboutLine) { EXPECT_EQ(CHolmarkApp::AboutVersionLine(), "HOLMARK V1.6 (29)"); }

TEST(RecentFiles, KeepsFourNewestFirstAndSurvivesRestart) {
  MemorySettingsBackend settings;
  CRecentFiles list(settings);
  int changes = 0;
  list.SetChangedHandler([&] { ++changes; });
  for (const char* p : {"/a.pvs", "/b.pvs", "/c.pvs", "/d.pvs", "/e.pvs", "/c.pvs"}) list.Add(p);
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.pvs", "/e.pvs", "/d.pvs", "/b.pvs"}));
  EXPECT_EQ(changes, 6);
  const CRecentFiles again(settings);
  EXPECT_EQ(again.Entries(), list.Entries());
  list.Remove("/e.pvs");
  EXPECT_EQ(CRecentFiles(settings).Entries(),
            (std::vector<std::string>{"/c.pvs", "/d.pvs", "/b.pvs"}));
}

TEST(RecentFiles, AddingOneOfItsOwnEntriesMovesThatEntryToTheTop) {
  MemorySettingsBackend settings;
  CRecentFiles list(settings);
  for (const char* p : {"/d.pvs", "/c.pvs", "/b.pvs", "/a.pvs"}) list.Add(p);
  // As the File menu hands over the path of an entry: a reference into the list itself.
  const std::vector<std::vector<std::string>> after = {
      {"/a.pvs", "/b.pvs", "/c.pvs", "/d.pvs"},
      {"/b.pvs", "/a.pvs", "/c.pvs", "/d.pvs"},
      {"/c.pvs", "/b.pvs", "/a.pvs", "/d.pvs"},
      {"/d.pvs", "/c.pvs", "/b.pvs", "/a.pvs"},
  };
  for (std::size_t i = 0; i < after.size(); ++i) {
    list.Add(list.Entries()[i]);
    EXPECT_EQ(list.Entries(), after[i]) << "entry " << i;
  }
}

TEST(CommandTable, EveryMenuAndToolbarCommandHasItsTexts) {
  std::set<int> seen;
  std::function<void(const std::vector<SMenuEntry>&)> walk = [&](const auto& entries) {
    for (const SMenuEntry& e : entries) {
      if (e.popupText) {
        walk(e.children);
      } else if (e.id != kSeparator) {
        const SCommandText* c = FindCommand(e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_STRNE(c->menuText, "") << e.id;
        EXPECT_TRUE(seen.insert(e.id).second) << "twice in the menu: " << e.id;
      }
    }
  };
  walk(MainMenu());
  for (const int id : ToolbarButtons()) {
    if (id == kSeparator) continue;
    EXPECT_TRUE(seen.count(id)) << "toolbar button without a menu item: " << id;
    EXPECT_FALSE(Tooltip(id).empty()) << id;
  }
  EXPECT_EQ(StatusPrompt(ID_FILE_OPEN), "Open an existing document");
  EXPECT_EQ(Tooltip(ID_FILE_OPEN), "Open");
  EXPECT_EQ(Tooltip(ID_ZOOM_RIGHT_OUT), "Cancel zoom");
}

// The letter after "&", lower case, or 0 for a text without one.
char Mnemonic(const char* text) {
  for (const char* c = text; *c && c[1]; ++c) {
    if (*c == '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
  }
  return 0;
}

TEST(CommandTable, NoTwoEntriesOfAMenuShareTheirMnemonic) {
  std::function<void(const char*, const std::vector<SMenuEntry>&)> walk =
      [&](const char* menu, const std::vector<SMenuEntry>& entries) {
        std::map<char, std::string> taken;
        for (const SMenuEntry& e : entries) {
          const char* text = e.popupText ? e.popupText
                             : e.id != kSeparator ? FindCommand(e.id)->menuText
                                                  : "";
          if (e.popupText) walk(e.popupText, e.children);
          const char key = Mnemonic(text);
          if (key == 0) continue;
          const auto [it, fresh] = taken.emplace(key, text);
          EXPECT_TRUE(fresh) << menu << ": \"" << text << "\" and \"" << it->second << "\"";
        }
      };
  walk("the menu bar", MainMenu());
  EXPECT_EQ(Mnemonic(FindCommand(ID_CHECK_COURSE)->menuText), 'c');
}

}  // namespace
