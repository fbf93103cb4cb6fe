/*
 * Turns the layer stack into rows for the panel window, and what the user does there into calls on
 * the stack. Changes the stack reports run Refresh, which rebuilds the rows and sends the window
 * only what differs from last time. The selection is held as a layer id and turned into a row when
 * needed. The stack's listener captures this panel, so the panel has to live as long as the stack
 * can still notify it.
 */
#include "layers/imagery_panel.h"

namespace {

// The status and the credit on one line.
std::string DetailOf(const std::string& status, const std::string& attribution) {
  if (status.empty()) return attribution;
  if (attribution.empty()) return status;
  return status + " \u00b7 " + attribution;
}

}  // namespace

CImageryPanel::CImageryPanel(CImageryLayerStack& stack, CImageryPanelWindow& window)
    : stack(stack), window(window) {
  stack.Listen([this](ImageryChange) { Refresh(); });
  Refresh();
}

int CImageryPanel::RowOf(std::uint64_t id) const {
  const auto& layers = stack.Layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The stack counts its ids from 1, which leaves 0 free to mean that nothing is selected.
int CImageryPanel::SelectedRow() const {
  return selected == 0 ? -1 : RowOf(selected);
}

void CImageryPanel::Refresh() {
  std::vector<SImageryPanelRow> rows;
  const auto& layers = stack.Layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    rows.push_back({.name = stack.NameOf(i),
                    .detail = DetailOf(stack.StatusOf(i), stack.AttributionOf(i)),
                    .visible = layers[i].settings.visible});
  }
  // A row of -1 here means that no layer is selected or that the selected one has left the stack;
  // the stale id is then dropped.
  const int row = SelectedRow();
  if (row < 0) selected = 0;
  SImageryPanelSelection selection;
  // With three layers and row 2 selected, canRaise is true and canLower is false, since 2 + 1 < 3
  // fails. Without a selection the default one is sent.
  if (row >= 0) {
    selection = {.row = row,
                 .opacityPercent = layers[static_cast<std::size_t>(row)].settings.opacityPercent,
                 .canRaise = row > 0,
                 .canLower = row + 1 < static_cast<int>(layers.size()),
                 .canRemove = true};
  }
  // Pieces arrive many times a second; a list that reads the same is left alone.
  if (!listed || rows != shownRows) window.ShowRows(rows);
  // Compares with the old shownRows, so it has to run before they are replaced below. New rows
  // bring the selection along even when it is unchanged.
  if (!listed || rows != shownRows || selection != shownSelection) window.ShowSelection(selection);
  shownRows = std::move(rows);
  shownSelection = selection;
  listed = true;
}

// A row outside the list, such as -1, clears the selection.
void CImageryPanel::SelectRow(int row) {
  const auto& layers = stack.Layers();
  selected = row >= 0 && row < static_cast<int>(layers.size())
                 ? layers[static_cast<std::size_t>(row)].id
                 : 0;
}

void CImageryPanel::Select(int row) {
  SelectRow(row);
  Refresh();
}

void CImageryPanel::SetShown(int row, bool visible) {
  if (row < 0) return;
  stack.SetVisible(static_cast<std::size_t>(row), visible);
  // An unchanged box (the window re-reporting it) brings no change from the stack.
  Refresh();
}

void CImageryPanel::SetOpacity(int percent, OpacityEdit edit) {
  const int row = SelectedRow();
  if (row < 0) return;
  stack.SetOpacity(static_cast<std::size_t>(row), percent, edit);
}

void CImageryPanel::Raise() {
  const int row = SelectedRow();
  if (row > 0) stack.Move(static_cast<std::size_t>(row), static_cast<std::size_t>(row - 1));
}

void CImageryPanel::Lower() {
  const int row = SelectedRow();
  if (row >= 0) stack.Move(static_cast<std::size_t>(row), static_cast<std::size_t>(row + 1));
}

void CImageryPanel::Remove() {
  const int row = SelectedRow();
  if (row < 0) return;
  // Cleared after the row was read from it and before the removal, so that a Refresh set off by
  // the stack finds no selection.
  selected = 0;
  stack.Remove(static_cast<std::size_t>(row));
}

void CImageryPanel::Move(int from, int to) {
  if (from < 0 || to < 0) return;
  // Takes the id while the layer is still at `from`; after the move that row may hold another
  // layer.
  SelectRow(from);
  stack.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  // A drop where it started leaves the stack as it was; the window shows the order again.
  listed = false;
  Refresh();
}
