#pragma once

#include <vector>

#include "platform/imagery_panel_window.h"

// The imagery panel's window as the logic last filled it.
class FakeImageryPanelWindow : public CImageryPanelWindow {
 public:
  std::vector<SImageryPanelRow> rows;
  SImageryPanelSelection selection;
  // How often the list was filled in all.
  int rowUpdates = 0;
  bool shown = false;

  void ShowRows(const std::vector<SImageryPanelRow>& list) override {
    rows = list;
    ++rowUpdates;
  }
  void ShowSelection(const SImageryPanelSelection& s) override { selection = s; }
  bool IsShown() const override { return shown; }
  void SetShown(bool on) override { shown = on; }
};
