/*
 * Checks which page of the manual CHelpCommands opens for each help command, using a viewer that
 * just records the calls. F1 depends on whether the hole list is active; ids that are not help
 * commands must be turned down.
 */
#include "app/help_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "platform/help_viewer.h"

namespace {

// Records where the manual was opened.
class FakeHelpViewer : public CHelpViewer {
 public:
  std::vector<std::string> shown;
  void ShowNavigation(HelpNavigation navigation) override {
    shown.push_back(navigation == HelpNavigation::Contents ? "contents"
                    : navigation == HelpNavigation::Index  ? "index"
                                                           : "search");
  }
  void ShowTopic(const std::string& page) override { shown.push_back(page); }
};

TEST(HelpCommands, MenuEntriesAndF1OpenTheirPages) {
  FakeHelpViewer viewer;
  bool holeListActive = false;
  // The condition is a callback over a local variable, so changing the variable later changes the
  // page F1 opens without building the commands anew.
  CHelpCommands commands(viewer, [&] { return holeListActive; });
  for (const int id : {ID_HELP_CONTENTS, ID_HELP_INDEX, ID_HELP_SEARCH, ID_HELP}) {
    SCommandState state;
    // Starts out disabled, so that the true below must have been set by OnUpdateCommand.
    state.enabled = false;
    ASSERT_TRUE(commands.OnUpdateCommand(id, state)) << id;
    EXPECT_TRUE(state.enabled) << id;
    EXPECT_TRUE(commands.OnCommand(id)) << id;
  }
  holeListActive = true;
  commands.OnCommand(ID_HELP);
  // ID_HELP ran twice, once in the loop and once with the hole list active, hence the two page
  // names at the end.
  EXPECT_EQ(viewer.shown, (std::vector<std::string>{"contents", "index", "search",
                                                    "course-view.html", "hole-list.html"}));
  SCommandState state;
  EXPECT_FALSE(commands.OnUpdateCommand(ID_APP_ABOUT, state));
  EXPECT_FALSE(commands.OnCommand(ID_FILE_OPEN));
}

}  // namespace
