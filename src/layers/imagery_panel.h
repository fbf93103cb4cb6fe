#pragma once

#include <cstdint>
#include <vector>

#include "layers/imagery_layer_stack.h"
#include "platform/imagery_panel_window.h"

// The imagery panel without its window: the layers of the stack, the top one first, each with
// its name, show box, status and credit, and the controls that act on the selected one. The
// selection follows its layer when layers move, and goes when the layer goes.
class CImageryPanel {
 public:
  CImageryPanel(CImageryLayerStack& stack, CImageryPanelWindow& window);

  // Lists the layers as they stand, and the selection.
  void Refresh();

  // The user's doing in the window; rows count from the top.
  void Select(int row);
  void SetShown(int row, bool visible);
  void SetOpacity(int percent, OpacityEdit edit);
  void Raise();
  void Lower();
  void Remove();
  // A row dragged to another place.
  void Move(int from, int to);

  // View > Imagery: shows the panel, or hides it.
  bool IsShown() const { return window.IsShown(); }
  void Toggle() { window.SetShown(!window.IsShown()); }
  void Show() { window.SetShown(true); }
  int SelectedRow() const;

 private:
  // The row of the selected layer, or -1.
  int RowOf(std::uint64_t id) const;
  void SelectRow(int row);

  CImageryLayerStack& stack;
  CImageryPanelWindow& window;
  // The selected layer, by its identity in the stack; 0 for none.
  std::uint64_t selected = 0;
  std::vector<SImageryPanelRow> shownRows;
  SImageryPanelSelection shownSelection;
  bool listed = false;
};
