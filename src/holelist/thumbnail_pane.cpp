/*
 * Forwards the window's events to the thumbnail list and the hole commands, and turns their
 * answers into document changes. The list works out what a click or key asks for; a new current
 * hole then goes through the course and is committed to the document. The document's hints come
 * back through OnUpdate, which refreshes the window only when the list says it changed. The
 * commands are built on the same list that handles the pointer events.
 */
#include "holelist/thumbnail_pane.h"

#include <memory>

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "model/course.h"
#include "platform/hole_list_window.h"

// Members are initialised in the order the class declares them, so the list has to stay declared
// before the commands that are built from it.
CThumbnailPane::CThumbnailPane(const SHoleListServices& services, CHoleListWindow& window)
    : services(services), window(window), commands(services, list) {}

void CThumbnailPane::OnInitialUpdate() {
  list.Attach(services.document.GetCourse());
}

void CThumbnailPane::OnUpdate(UpdateHint hint) {
  if (list.Update(hint, services.document.GetCourse())) window.Refresh();
}

void CThumbnailPane::OnSize(std::int32_t width, std::int32_t height) {
  list.Resize(width, height);
}

void CThumbnailPane::OnVScroll(std::int32_t code, std::int32_t trackPosition) {
  list.Scroll(code, trackPosition);
}

void CThumbnailPane::OnPaint(CDrawSurface& surface) {
  list.Paint(surface, services.document.GetCourse());
}

void CThumbnailPane::OnPaint(CDrawSurface& surface, const SRect& area) {
  list.Paint(surface, services.document.GetCourse(), area);
}

void CThumbnailPane::PointerPress(SPoint p) {
  list.Press(p);
}

void CThumbnailPane::PointerMove(SPoint p, bool leftButtonDown) {
  if (!leftButtonDown) {
    list.dragPending = false;
    return;
  }
  commands.DragFrom(p);
}

void CThumbnailPane::PointerRelease(SPoint p, SPointerKeys keys) {
  CCourse& course = services.document.GetCourse();
  // The current hole is read before SelectHole can move it, so the click is judged against the
  // hole that was current until now.
  const SClickResult click = list.Click(p, keys.shift, keys.ctrl, course.ClampCurrentHole());
  if (!click.hit) return;
  SelectHole(click.hole);
  // Ends whole-course mode; the rebuild that follows frames the clicked hole, now current.
  services.document.SetWholeCourse(false);
}

bool CThumbnailPane::OnKeyDown(ThumbnailKey key) {
  // KeyAction only decides, from the key, the mode and the current hole; the switch below carries
  // the decision out.
  const SKeyAction action = CThumbnailList::KeyAction(
      key, services.document.IsWholeCourse(), services.document.GetCourse().ClampCurrentHole());
  switch (action.kind) {
    case SKeyAction::Ignore:
      return true;
    case SKeyAction::Default:
      return false;
    case SKeyAction::SelectHole:
      // A course without holes has no hole to move to.
      if (services.document.GetCourse().GetHoleCount() > 0) {
        // The index may lie past either end of the course and is clamped there, so the steps after
        // this read the current hole again instead of using action.index.
        SelectHole(action.index);
        // The frame goes with the current hole, as after a plain click: Delete acts on it.
        if (list.SelectAlone(services.document.GetCourse().ClampCurrentHole())) window.Refresh();
      }
      // The hole the keys went to is in view.
      list.ScrollIntoView(services.document.GetCourse().ClampCurrentHole());
      // Handled even when the course has no holes, so the key does not reach the default handling.
      return true;
    case SKeyAction::InsertHoles:
      commands.InsertHole();
      return true;
    case SKeyAction::DeleteHoles:
      commands.DeleteSelectedHoles();
      return true;
  }
  return false;
}

void CThumbnailPane::OnTimer() {
  // Lowered before the drag is repeated, so a countdown of 1 has run out when RepeatDragOver runs
  // in the same tick.
  if (list.scrollCountdown > 0) --list.scrollCountdown;
  // The pointer may rest in a scroll zone; the list goes on scrolling one step per tick.
  commands.RepeatDragOver();
}

DropEffect CThumbnailPane::OnDragOver(SPoint p, SPointerKeys keys, const CTransferData& data) {
  return commands.DragOver(p, keys, data);
}

void CThumbnailPane::OnDragLeave() {
  commands.DragLeave();
}

DropEffect CThumbnailPane::OnDrop(SPoint p, const CTransferData& data) {
  return commands.Drop(p, data);
}

bool CThumbnailPane::OnCommand(int id) {
  switch (id) {
    case ID_EDIT_COPY:
      // True means the id belongs to this pane, not that something was copied. The test is the one
      // OnUpdateCommand reports.
      if (commands.CanCopy()) commands.Copy();
      return true;
    case ID_EDIT_PASTE:
      if (commands.CanPaste()) commands.Paste();
      return true;
    case ID_PASTE_HEIGHT:
      // Goes with Paste: holes have no height to take.
      return true;
    case ID_EXPORT_HOLES:
      if (commands.CanExport()) commands.ExportSelectedHoles();
      return true;
    default:
      return false;
  }
}

bool CThumbnailPane::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_EDIT_COPY:
      state.enabled = commands.CanCopy();
      return true;
    case ID_EDIT_PASTE:
      state.enabled = commands.CanPaste();
      return true;
    case ID_PASTE_HEIGHT:
      state.enabled = false;
      return true;
    case ID_EXPORT_HOLES:
      state.enabled = commands.CanExport();
      return true;
    default:
      return false;
  }
}

void CThumbnailPane::SelectHole(std::int32_t index) {
  std::unique_ptr<CUndoAction> action;
  // When the course answers false, nothing is committed.
  if (!services.document.GetCourse().SelectHole(index, &action)) return;
  services.document.Commit(std::move(action), UpdateHint::Hole);
}

// The same four ids that OnCommand and OnUpdateCommand handle; a new command has to be added in
// all three.
std::vector<int> CThumbnailPane::CommandIds() const {
  return {ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_HEIGHT, ID_EXPORT_HOLES};
}
