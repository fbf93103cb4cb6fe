#include "app/holmark_app.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "app/command_table.h"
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
  // One number, one command: a second would never be found.
  std::set<int> numbers;
  for (const SCommandText& c : AllCommands()) {
    EXPECT_TRUE(numbers.insert(c.id).second) << "two commands numbered " << c.id;
  }
}

// The letters marked by "&" in a menu text, "&&" being an ampersand shown as itself.
std::string MarkedLetters(std::string_view text) {
  std::string letters;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') letters += static_cast<char>(std::tolower(text[i + 1]));
    ++i;
  }
  return letters;
}

TEST(CommandTable, EveryMenuAndItemHasItsOwnLetterInItsMenu) {
  std::function<void(const std::string&, const std::vector<SMenuEntry>&)> walk =
      [&](const std::string& menu, const std::vector<SMenuEntry>& entries) {
        std::map<char, std::string> taken;
        for (const SMenuEntry& e : entries) {
          if (!e.popupText && e.id == kSeparator) continue;
          const std::string text = e.popupText ? e.popupText : FindCommand(e.id)->menuText;
          const std::string name = text.substr(0, text.find('\t'));
          const std::string letters = MarkedLetters(name);
          ASSERT_EQ(letters.size(), 1u) << menu << " > " << name << " marks one letter";
          EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letters[0])))
              << menu << " > " << name;
          const auto [at, fresh] = taken.emplace(letters[0], name);
          EXPECT_TRUE(fresh) << menu << ": " << name << " and " << at->second << " share "
                             << letters;
          if (e.popupText) walk(menu + " > " + name, e.children);
        }
      };
  walk("the menu bar", MainMenu());
}

TEST(CommandTable, AChangingTextKeepsTheLetterOfItsCommand) {
  const struct {
    int id;
    const char* text;
    const char* shown;
  } cases[] = {
      {ID_EDIT_UNDO, "Undo 'move marker'", "&Undo 'move marker'"},
      {ID_EDIT_REDO, "Redo 'group of move markers'", "&Redo 'group of move markers'"},
      {ID_EDIT_UNDO, "Undo", "&Undo"},
      // The letter on its first appearance, whatever its case; an ampersand shown as itself.
      {ID_ZOOM_IN, "Zoom in & on", "Zoom i&n && on"},
      {ID_EDIT_UNDO, "Redo", "Redo"},
      {ID_HELP, "Help", "Help"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuTextWithMnemonic(c.id, c.text), c.shown) << c.text;
  }
}

}  // namespace
