#pragma once

#include "platform/placement_window.h"

class CMessageBox;

// The window of the modeless dialog that shows a file's folders and placemarks beside the
// import options panel. Its logic tells it what to show again.
class CGoogleEarthWindow : public CPlacementWindow {
 public:
  // The tree of the loaded file changed: show it afresh, nothing selected.
  virtual void TreeChanged() = 0;
  // The options panel changed: show its ticks, enabled states and count line again.
  virtual void PanelChanged() = 0;
  // Ends the dialog; the window and its logic go.
  virtual void CloseWindow() = 0;
  // Message boxes over this dialog while it is shown, else over the window it belongs to.
  virtual CMessageBox& Messages() = 0;
};
