#pragma once

#include <vector>

#include "platform/placement_window.h"

// A window with a placement record and a show state set by the test.
class FakePlacementWindow : public CPlacementWindow {
 public:
  WindowPlacement placement;
  bool minimized = false;
  bool maximized = false;
  bool getFails = false;
  std::vector<WindowPlacement> applied;

  bool GetWindowPlacement(WindowPlacement& out) const override {
    if (getFails) return false;
    out = placement;
    out.length = WindowPlacement::kRecordLength;
    return true;
  }
  void SetWindowPlacement(const WindowPlacement& in) override {
    applied.push_back(in);
    placement = in;
  }
  bool IsMinimized() const override { return minimized; }
  bool IsMaximized() const override { return maximized; }
};
