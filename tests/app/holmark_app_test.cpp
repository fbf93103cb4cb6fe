/*
 * Tests the application's preference flags, the recent file list, and the tables behind menus,
 * toolbar and keys. The settings tests share one pattern: a backend in memory outlives the object
 * under test, so building a second object on it plays a restart. The command tests walk the menu
 * trees and look each number up again, which catches entries that disagree between tables.
 */
#include "app/holmark_app.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/command_table.h"
#include "app/recent_files.h"
#include "memory_settings_backend.h"

namespace {

// One half of a settings key, the flag's name being the other. It must equal the path the
// application uses, or the values planted here would go unread and the lookups would find nothing.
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

// Imperial is on by default, so the stored 2 giving false shows that a value which is present but
// not 1 turns a flag off instead of falling back to the default.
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

// The cases run on one application object and each flag is toggled once, so the restart further
// down sees the opposite of the first-start defaults.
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
    // Read before the command, because the flags do not all start alike: Imperial goes from on to
    // off and is stored as 0, the others go from off to on.
    const bool before = app.IsChecked(c.id);
    EXPECT_EQ(app.OnPreferenceCommand(c.id), c.redraw) << c.id;
    EXPECT_EQ(app.IsChecked(c.id), !before) << c.id;
    if (c.stored) {
      const auto it = settings.values.find({kPreferences, c.stored});
      // Stops the test here, since the next line dereferences the iterator.
      ASSERT_NE(it, settings.values.end()) << c.stored;
      EXPECT_EQ(std::get<std::uint32_t>(it->second), before ? 0u : 1u) << c.stored;
    }
  }
  // Seven commands ran and five of them name a stored flag, so a sixth value would mean that a
  // flag of this run had been written.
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
  // A new application on the same backend finds nothing stored and starts with the default again.
  EXPECT_TRUE(CHolmarkApp(settings).Imperial());
}

TEST(HolmarkApp, AboutLine) { EXPECT_EQ(CHolmarkApp::AboutVersionLine(), "HOLMARK V1.6 (29)"); }

TEST(RecentFiles, KeepsFourNewestFirstAndSurvivesRestart) {
  MemorySettingsBackend settings;
  CRecentFiles list(settings);
  int changes = 0;
  list.SetChangedHandler([&] { ++changes; });
  // The fifth path pushes out "/a.pvs", leaving e, d, c, b. Adding "/c.pvs" again moves it to the
  // front without a second copy: c, e, d, b. That move counts as a change too, hence six calls of
  // the handler.
  for (const char* p : {"/a.pvs", "/b.pvs", "/c.pvs", "/d.pvs", "/e.pvs", "/c.pvs"}) list.Add(p);
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.pvs", "/e.pvs", "/d.pvs", "/b.pvs"}));
  EXPECT_EQ(changes, 6);
  const CRecentFiles again(settings);
  EXPECT_EQ(again.Entries(), list.Entries());
  list.Remove("/e.pvs");
  EXPECT_EQ(CRecentFiles(settings).Entries(),
            (std::vector<std::string>{"/c.pvs", "/d.pvs", "/b.pvs"}));
}

// Add has to cope with an argument that changes or moves while the list is rearranged. Each round
// starts from the order the last one left: entry 1 of a, b, c, d is b, giving b, a, c, d, whose
// entry 2 is c, and so on.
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

// Calls `visit` with every command of the menu and its popups, in menu order.
void ForEachCommand(const std::vector<SMenuEntry>& entries, const std::function<void(int)>& visit) {
  for (const SMenuEntry& e : entries) {
    // The popup text is tested first, so the id of an entry that opens a popup is never looked at.
    if (e.popupText) {
      ForEachCommand(e.children, visit);
    } else if (e.id != kSeparator) {
      visit(e.id);
    }
  }
}

TEST(CommandTable, EveryMenuAndToolbarCommandHasItsTexts) {
  // Filled by the walk over the main menu, then used to check the toolbar and the course view's
  // menu, so that walk has to come first.
  std::set<int> seen;
  ForEachCommand(MainMenu(), [&seen](int id) {
    const SCommandText* c = FindCommand(id);
    // Inside the lambda this leaves only the visit of one command; the walk goes on with the next.
    ASSERT_NE(c, nullptr) << id;
    EXPECT_STRNE(c->menuText, "") << id;
    EXPECT_TRUE(seen.insert(id).second) << "twice in the menu: " << id;
  });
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
  // The course view's menu offers only commands of the main menu, so that both show the same.
  std::set<int> inViewMenu;
  ForEachCommand(CourseViewMenu(), [&seen, &inViewMenu](int id) {
    EXPECT_TRUE(seen.count(id)) << "not in the main menu: " << id;
    EXPECT_TRUE(inViewMenu.insert(id).second) << "twice in the view's menu: " << id;
  });
  for (const int id :
       {ID_DELETE, ID_MARKER_TREE, ID_LINK, ID_FLOOD, ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_HERE,
        ID_PASTE_HEIGHT, ID_SET_HEIGHT, ID_ZOOM_IN, ID_ZOOM_RIGHT_OUT}) {
    EXPECT_TRUE(inViewMenu.count(id)) << id;
  }
}

TEST(CommandTable, EveryKeyRunsOneCommandInOnePlace) {
  std::map<std::string, int> commandOfKey;
  std::map<int, KeyScope> scopeOfCommand;
  for (const SAccelerator& a : Accelerators()) {
    EXPECT_TRUE(commandOfKey.emplace(a.keys, a.id).second) << a.keys << " bound twice";
    // emplace keeps the scope of a command's first key, so a later key of the same command is
    // compared with that one.
    const auto [it, first] = scopeOfCommand.emplace(a.id, a.scope);
    EXPECT_TRUE(first || it->second == a.scope) << a.id << " has keys in two places";
    EXPECT_EQ(ScopeOfKeys(a.id), a.scope) << a.keys;
  }
  // One key of the course view for each pointer tool and each place tool, the marker types by
  // their numbers.
  const struct {
    const char* key;
    int id;
  } toolKeys[] = {{"S", ID_SELECT},        {"M", ID_MEASURE},        {"Z", ID_ZOOM_AREA},
                  {"0", ID_MARKER_REFERENCE},
                  {"1", ID_MARKER_TARGET}, {"2", ID_MARKER_FAIRWAY}, {"3", ID_MARKER_TREE},
                  {"4", ID_MARKER_WATER},  {"5", ID_MARKER_SAND},    {"6", ID_MARKER_OOB},
                  {"7", ID_MARKER_GREEN},  {"8", ID_MARKER_OTHER},   {"9", ID_MARKER_TEE},
                  {"+", ID_ZOOM_IN},       {"-", ID_ZOOM_OUT},       {"Home", ID_ZOOM_RIGHT_OUT},
                  {"Ctrl+=", ID_ZOOM_IN},  {"Ctrl+-", ID_ZOOM_OUT}};
  for (const auto& k : toolKeys) {
    // A key that is not bound is inserted here with the command number 0, and so shows up as a
    // mismatch.
    EXPECT_EQ(commandOfKey[k.key], k.id) << k.key;
    EXPECT_EQ(ScopeOfKeys(k.id), KeyScope::CourseView) << k.key;
  }
  // Keys that would fire while typing elsewhere are the course view's alone.
  for (const SAccelerator& a : Accelerators()) {
    const std::string keys = a.keys;
    const bool singleKey = keys.find("Ctrl+") == std::string::npos &&
                           keys.find("Alt+") == std::string::npos && keys.size() == 1;
    if (singleKey) {
      EXPECT_EQ(a.scope, KeyScope::CourseView) << keys;
    }
  }
  EXPECT_EQ(ScopeOfKeys(ID_EDIT_PASTE), KeyScope::Window);
  EXPECT_EQ(commandOfKey["Ctrl+Shift+V"], ID_PASTE_HERE);
}

// The letters marked by "&" in a menu text, "&&" being an ampersand shown as itself.
std::string MarkedLetters(std::string_view text) {
  std::string letters;
  // Comparing i + 1 with the size keeps text[i + 1] in range and also holds for an empty text,
  // where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') letters += static_cast<char>(std::tolower(text[i + 1]));
    // Steps over the character after the "&", so the second half of "&&" is not taken for a new
    // mark: "Zoom i&n && on" gives just "n".
    ++i;
  }
  return letters;
}

TEST(CommandTable, EveryMenuAndItemHasItsOwnLetterInItsMenu) {
  // A std::function, because the lambda calls itself by name for the popups.
  std::function<void(const std::string&, const std::vector<SMenuEntry>&)> walk =
      [&](const std::string& menu, const std::vector<SMenuEntry>& entries) {
        // New for each menu: a letter may come back in a popup, but not twice among the entries of
        // one menu.
        std::map<char, std::string> taken;
        for (const SMenuEntry& e : entries) {
          if (!e.popupText && e.id == kSeparator) continue;
          const std::string text = e.popupText ? e.popupText : FindCommand(e.id)->menuText;
          // Cuts off what follows a tab, so that only the name is searched for marks; without a
          // tab the whole text stays.
          const std::string name = text.substr(0, text.find('\t'));
          const std::string letters = MarkedLetters(name);
          // A failure ends the check of this menu only, and the index into the letters below
          // depends on it.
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
  walk("the course view's menu", CourseViewMenu());
}

// The letter comes from the command, not from the text given: "Redo" under the undo command has no
// "u" to mark and stays plain.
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
