#pragma once

#include <string>
#include <vector>

// One imagery layer as the panel lists it.
struct SImageryPanelRow {
  std::string name;
  // The layer's status line and its attribution, on one line; empty when it has neither.
  std::string detail;
  bool visible = true;
  friend bool operator==(const SImageryPanelRow&, const SImageryPanelRow&) = default;
};

// What the panel's controls act on: the selected row (or none) and whether it can go up, down
// or away.
struct SImageryPanelSelection {
  int row = -1;
  int opacityPercent = 100;
  bool canRaise = false;
  bool canLower = false;
  bool canRemove = false;
  friend bool operator==(const SImageryPanelSelection&, const SImageryPanelSelection&) = default;
};

// The imagery panel beside the course view: the layers, the top one first, each with its
// show box, and the controls for the selected one.
class CImageryPanelWindow {
 public:
  virtual ~CImageryPanelWindow() = default;

  virtual void ShowRows(const std::vector<SImageryPanelRow>& rows) = 0;
  virtual void ShowSelection(const SImageryPanelSelection& selection) = 0;
  virtual bool IsShown() const = 0;
  virtual void SetShown(bool shown) = 0;
};
