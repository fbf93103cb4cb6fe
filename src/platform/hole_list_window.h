#pragma once

// The window of the hole list, as the list's logic reaches it when the document changed.
class CHoleListWindow {
 public:
  virtual ~CHoleListWindow() = default;

  // The list changed: its thumbnails and scroll bar are shown again.
  virtual void Refresh() = 0;
};
