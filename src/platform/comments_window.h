#pragma once

#include <string>

#include "platform/placement_window.h"

// The controls of the comments dialog, by their numbers.
enum CommentsControl : int {
  NoControl = 0,
  CourseNameField = 1038,
  HoleNameField = 1040,
  CourseCommentField = 1041,
  HoleNumberLabel = 1042,
  HoleCommentField = 1043,
};

// What the mouse did on a link in one of the comment fields.
enum class LinkMouse { LeftButtonDown, LeftButtonUp, OtherButton };

// The comments dialog's window: the course name and comment, the hole number, the hole name and
// comment, and a Close button. Texts go in and out with LF line ends.
class CCommentsWindow : public CPlacementWindow {
 public:
  virtual void SetControlText(CommentsControl control, const std::string& text) = 0;
  virtual std::string GetControlText(CommentsControl control) const = 0;
  // The field that has the input focus, or NoControl.
  virtual CommentsControl FocusedControl() const = 0;
  // Takes the window down. The dialog's logic hears OnDestroy while the window goes and is
  // deleted with it.
  virtual void DestroyWindow() = 0;
};
