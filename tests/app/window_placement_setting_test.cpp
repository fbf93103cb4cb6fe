/*
 * Checks how a window's placement is turned into a line of eleven numbers in the General section
 * and back. Restore comes first in each session: it applies the stored text if there is a usable
 * one, and it also remembers the window and value name that a later Save works with. A fake window
 * records what is applied to it and can pretend to be minimised, maximised or unreadable. The last
 * test checks the text conversion by itself.
 */
#include "app/window_placement_setting.h"

#include <gtest/gtest.h>

#include "app/settings_key.h"
#include "fake_placement_window.h"
#include "memory_settings_backend.h"

namespace {

const std::string kGeneral = "SOFTWARE\\Brackenfold\\Pinvale\\General";

// The minimised and maximised positions get values of their own, so that numbers swapped in the
// text would show. The flags stay at their default, which the saved texts show as 0.
WindowPlacement Normal(int left, int top, int right, int bottom) {
  WindowPlacement p;
  p.length = WindowPlacement::kRecordLength;
  p.showState = ShowNormal;
  p.minimizedX = -1;
  p.minimizedY = -1;
  p.maximizedX = -8;
  p.maximizedY = -31;
  p.left = left;
  p.top = top;
  p.right = right;
  p.bottom = bottom;
  return p;
}

class PlacementSetting : public ::testing::Test {
 protected:
  // "(none)" tells a missing value from a stored empty text. A stored number would make std::get
  // throw and fail the test.
  std::string Stored(const std::string& name = "Position") {
    const auto it = backend.values.find({kGeneral, name});
    return it == backend.values.end() ? "(none)" : std::get<std::string>(it->second);
  }

  MemorySettingsBackend backend;
  FakePlacementWindow window;
  CWindowPlacementSetting setting;
};

TEST_F(PlacementSetting, SavesElevenNumbersAndRestoresThem) {
  window.placement = Normal(10, 20, 810, 620);
  window.placement.flags = 2;
  // Nothing is stored yet, so nothing is applied, but the call is still needed: it gives the
  // setting the window that Save reads.
  setting.Restore(ApplicationSettingsKey(backend), &window);
  EXPECT_TRUE(window.applied.empty());
  setting.Save(ApplicationSettingsKey(backend));
  // The order is length, flags, show state, minimised x and y, maximised x and y, then left, top,
  // right and bottom.
  EXPECT_EQ(Stored(), "44,2,1,-1,-1,-8,-31,10,20,810,620");

  FakePlacementWindow next;
  CWindowPlacementSetting again;
  again.Restore(ApplicationSettingsKey(backend), &next);
  ASSERT_EQ(next.applied.size(), 1u);
  EXPECT_EQ(next.applied[0], window.placement);
}

TEST_F(PlacementSetting, MinimisedOrMaximisedWindowKeepsTheEarlierPlacement) {
  setting.Restore(ApplicationSettingsKey(backend), &window);
  window.placement = Normal(0, 0, 640, 480);
  setting.Save(ApplicationSettingsKey(backend));
  const std::string saved = Stored();

  // The placement differs from the saved one, so an unwanted save would change the stored text.
  // Each condition is switched off before the next is tried, so that each has to block the save
  // alone.
  window.placement = Normal(5, 5, 1000, 900);
  window.maximized = true;
  setting.Save(ApplicationSettingsKey(backend));
  EXPECT_EQ(Stored(), saved);
  window.maximized = false;
  window.minimized = true;
  setting.Save(ApplicationSettingsKey(backend));
  EXPECT_EQ(Stored(), saved);
  window.minimized = false;
  window.getFails = true;
  setting.Save(ApplicationSettingsKey(backend));
  EXPECT_EQ(Stored(), saved);
}

TEST_F(PlacementSetting, NothingWithoutAWindow) {
  setting.Save(ApplicationSettingsKey(backend));
  // A null window is accepted and leaves the setting as it was before Restore, with nothing to
  // save from.
  setting.Restore(ApplicationSettingsKey(backend), nullptr);
  setting.Save(ApplicationSettingsKey(backend));
  EXPECT_TRUE(backend.values.empty());
}

TEST_F(PlacementSetting, UsesTheValueNameGivenOnRestore) {
  backend.values[{kGeneral, "CommentsPosition"}] = std::string("44,0,1,0,0,0,0,1,2,3,4");
  setting.Restore(ApplicationSettingsKey(backend), &window, "CommentsPosition");
  ASSERT_EQ(window.applied.size(), 1u);
  // The right edge is the tenth number in the text.
  EXPECT_EQ(window.applied[0].right, 3);
  window.placement = Normal(7, 7, 9, 9);
  setting.Save(ApplicationSettingsKey(backend));
  EXPECT_EQ(Stored("CommentsPosition"), "44,0,1,-1,-1,-8,-31,7,7,9,9");
  EXPECT_EQ(Stored("Position"), "(none)");
}

TEST_F(PlacementSetting, IgnoresEmptyDamagedOrForeignTexts) {
  // A text counts only if it starts with the known record length 44 and all eleven numbers can be
  // read; a partly readable text must not move the window at all.
  const char* texts[] = {
      "",
      "40,0,1,0,0,0,0,10,10,200,200",          // another record layout
      "44,0,1,0,0,0,0,10,10,200",              // ten numbers
      "44,0,1,0,0,0,0,10,10,200,x",            // damaged last number
      "44;0;1;0;0;0;0;10;10;200;200",          // other separators
      "44,0,1,0,0,0,0,10,10,200,99999999999",  // beyond 32 bits
  };
  for (const char* text : texts) {
    backend.values[{kGeneral, "Position"}] = std::string(text);
    setting.Restore(ApplicationSettingsKey(backend), &window);
    EXPECT_TRUE(window.applied.empty()) << text;
  }
  backend.values[{kGeneral, "Position"}] = std::uint32_t{44};
  setting.Restore(ApplicationSettingsKey(backend), &window);
  EXPECT_TRUE(window.applied.empty()) << "a number is no placement";
}

TEST(PlacementText, ReadsLikeThePatternWritesIt) {
  // Spaces before a number, a plus sign and text after the eleventh number are accepted, although
  // FormatPlacement writes none of them.
  const auto spaced = ParsePlacement(" 44, 0, 3,-1,-1, -8,-31,+10,20,810,620 and more");
  ASSERT_TRUE(spaced.has_value());
  EXPECT_EQ(spaced->showState, 3u);
  EXPECT_EQ(spaced->left, 10);
  EXPECT_EQ(spaced->bottom, 620);
  // Coordinates use the full signed range and flags the full unsigned one, so 4294967295 and
  // -2147483648 must both survive the trip through text.
  WindowPlacement extreme = Normal(INT32_MIN, INT32_MAX, -1, 0);
  extreme.flags = UINT32_MAX;
  EXPECT_EQ(ParsePlacement(FormatPlacement(extreme)), extreme);
}

}  // namespace
