/*
 * Answers the four help commands by passing each to the help viewer, either as a navigation choice
 * or, for ID_HELP, as a topic picked by the active pane.
 */
#include "app/help_commands.h"

#include "app/command_table.h"
#include "platform/help_viewer.h"

CHelpCommands::CHelpCommands(CHelpViewer& viewer, std::function<bool()> holeListActive)
    : viewer(viewer), holeListActive(std::move(holeListActive)) {}

bool CHelpCommands::OnCommand(int id) {
  switch (id) {
    case ID_HELP_CONTENTS:
      viewer.ShowNavigation(HelpNavigation::Contents);
      return true;
    case ID_HELP_INDEX:
      viewer.ShowNavigation(HelpNavigation::Index);
      return true;
    case ID_HELP_SEARCH:
      viewer.ShowNavigation(HelpNavigation::Search);
      return true;
    case ID_HELP:
      // An empty holeListActive is tested first, since calling it would throw; the course view's
      // topic is then shown.
      viewer.ShowTopic(holeListActive && holeListActive() ? kHoleListTopic : kCourseViewTopic);
      return true;
    default:
      return false;
  }
}

bool CHelpCommands::OnUpdateCommand(int id, SCommandState& state) {
  // These ids must stay the same as those in CommandIds and OnCommand.
  if (id != ID_HELP_CONTENTS && id != ID_HELP_INDEX && id != ID_HELP_SEARCH && id != ID_HELP) {
    return false;
  }
  state.enabled = true;
  return true;
}

std::vector<int> CHelpCommands::CommandIds() const {
  return {ID_HELP_CONTENTS, ID_HELP_INDEX, ID_HELP_SEARCH, ID_HELP};
}
