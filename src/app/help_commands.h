#pragma once

#include <functional>
#include <vector>

#include "app/command_target.h"

class CHelpViewer;

// The Help menu's Contents, Search and Index, and F1, which opens the manual's page about the
// pane that has the keyboard focus.
class CHelpCommands : public CCommandTarget {
 public:
  static constexpr const char* kHoleListTopic = "hole-list.html";
  static constexpr const char* kCourseViewTopic = "course-view.html";

  // Tells whether the hole list is the active pane; otherwise the course view is.
  CHelpCommands(CHelpViewer& viewer, std::function<bool()> holeListActive);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  CHelpViewer& viewer;
  std::function<bool()> holeListActive;
};
