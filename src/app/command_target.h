#pragma once

#include <optional>
#include <string>
#include <vector>

// How a menu item or toolbar button shows its command right now.
struct SCommandState {
  bool enabled = true;
  bool checked = false;
  // An item of a list that is shorter than its menu (the recent imagery) is hidden.
  bool visible = true;
  // A new menu text, for items such as "Undo 'move marker'".
  std::optional<std::string> text;
};

// A window-logic object that handles commands, asked in turn from the active pane outwards.
class CCommandTarget {
 public:
  virtual ~CCommandTarget() = default;

  // True when this target handled the command.
  virtual bool OnCommand(int id) = 0;
  // True when this target owns the command; then state says how it shows.
  virtual bool OnUpdateCommand(int id, SCommandState& state) = 0;
  // The commands this target owns, whatever its state: exactly those OnUpdateCommand answers.
  virtual std::vector<int> CommandIds() const = 0;
};
