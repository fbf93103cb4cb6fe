/*
 * Carries out edits on whole holes of the document's course, taking the selection and pointer
 * state from the thumbnail list. An edit collects its undo action, or a group of them, and ends in
 * Commit with a hint that says how much changed. A drag runs in two halves: DragFrom sends the
 * holes and, for a move, removes the originals, while DragOver settles an effect that Drop then
 * carries out, possibly in another editor. Between those calls lastEffect and the list's dragPoint
 * hold the state of the drag.
 */
#include "holelist/hole_list_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/path_saving_file_dlg.h"
#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "document/clipboard_archive.h"
#include "document/course_file_name.h"
#include "document/holmark_doc.h"
#include "history/undo_group.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "view/hole_transform.h"

namespace {

constexpr const char* kExportFilter = "Golf course files (*.pvs)|*.pvs|All Files (*.*)|*.*||";
// Hole records on the clipboard are always in the layout of the newest course file.
constexpr std::uint32_t kClipboardRecordVersion = 5;

}  // namespace

CHoleListCommands::CHoleListCommands(const SHoleListServices& services, CThumbnailList& list)
    : services(services), list(list) {}

void CHoleListCommands::InsertHole() {
  CCourse& course = services.document.GetCourse();
  std::unique_ptr<CUndoAction> action;
  // The current index stays, so the new empty hole becomes current.
  if (!course.InsertHole(CHole(), course.ClampCurrentHole(), &action)) return;
  services.document.Commit(std::move(action), UpdateHint::Course);
}

void CHoleListCommands::DeleteSelectedHoles() {
  if (list.thumbnails.empty()) return;
  CCourse& course = services.document.GetCourse();
  auto group = std::make_unique<CUndoGroup>();
  // From the end, so that the indices still to come stay valid.
  for (auto it = list.thumbnails.rbegin(); it != list.thumbnails.rend(); ++it) {
    if (!(*it)->selected) continue;
    std::unique_ptr<CUndoAction> action;
    // With holes 1 and 3 selected, 3 goes first and 1 is still at its place; the other way round,
    // hole 3 would have slid to 2. Undo runs the group backwards and so puts 1 back before 3.
    if (course.RemoveHole((*it)->index, &action)) group->Add(std::move(action));
  }
  services.document.Commit(std::move(group), UpdateHint::Course);
}

bool CHoleListCommands::CanCopy() const {
  const CHole* hole = services.document.GetCourse().GetCurrentHole();
  return hole && hole->HasReference();
}

void CHoleListCommands::Copy() {
  const CHole* hole = services.document.GetCourse().GetCurrentHole();
  if (!hole) return;
  CClipboardArchive archive(services.clipboard, kHoleClipboardFormat);
  if (!hole->WriteBinary(archive.BeginWriting())) return;
  archive.PutOnClipboard();
}

bool CHoleListCommands::CanPaste() const {
  return services.clipboard.HasFormat(kHoleClipboardFormat);
}

void CHoleListCommands::Paste() {
  CHole* hole = services.document.GetCourse().GetCurrentHole();
  if (!hole) return;
  CClipboardArchive archive(services.clipboard, kHoleClipboardFormat);
  CByteReader* in = archive.BeginReading();
  if (!in) return;
  // Read into a hole of its own first, so a damaged record fails before the current hole is
  // touched.
  CHole copied;
  if (!copied.ReadBinary(*in, kClipboardRecordVersion)) return;
  std::unique_ptr<CUndoAction> action;
  if (!hole->ReplaceContent(copied, &action)) return;
  // The number and order of holes stay the same, so the Hole hint is enough and the list keeps its
  // thumbnails.
  services.document.Commit(std::move(action), UpdateHint::Hole);
}

bool CHoleListCommands::CanExport() const {
  return std::any_of(list.thumbnails.begin(), list.thumbnails.end(),
                     [](const auto& t) { return t->selected; });
}

void CHoleListCommands::ExportSelectedHoles() {
  CPathSavingFileDlg dialog(services.dialogs, FileDialogKind::Save,
                            ApplicationSettingsKey(services.settings), settings::kPaths,
                            settings::kExportCourse, "pvs", "*.pvs", kExportFilter);
  dialog.SetTitle("Export selected holes");
  if (!dialog.DoModal()) return;
  dialog.RememberFolder();
  CCourse exported;
  exported.Clear();
  exported.SetName(dialog.GetFileTitle());
  // Inserting at the current count appends, which keeps the holes in list order. This course is
  // thrown away after writing, so it needs no undo actions.
  for (const auto& thumbnail : list.thumbnails) {
    // Copies carry the content only: no comment, a zero offset.
    if (thumbnail->selected)
      exported.InsertHole(*thumbnail->hole, exported.GetHoleCount(), kNoUndo);
  }
  if (services.document.WriteCourseFile(exported,
                                        CCourseFileName::FromPath(dialog.GetPathName()))) {
    services.document.ReportWritten(exported.GetHoleCount(), dialog.GetPathName());
  }
}

// The press becomes a drag once the pointer leaves a square around it: pressed at (50, 50), the
// square runs from 47 to 53 both ways. A true answer also means that ThumbnailAt(p) finds a
// thumbnail, which DragFrom relies on.
bool CHoleListCommands::IsDragStart(SPoint p) const {
  const SRect still{list.pressPoint.x - kDragThreshold, list.pressPoint.y - kDragThreshold,
                    list.pressPoint.x + kDragThreshold, list.pressPoint.y + kDragThreshold};
  return list.dragPending && !still.Contains(p) && list.client.Contains(p) && list.ThumbnailAt(p);
}

bool CHoleListCommands::DragFrom(SPoint p) {
  if (!IsDragStart(p)) return false;
  list.ThumbnailAt(p)->selected = true;
  std::vector<const CHole*> dragged;
  for (const auto& thumbnail : list.thumbnails) {
    if (thumbnail->selected) dragged.push_back(thumbnail->hole);
  }
  CCourse& course = services.document.GetCourse();
  CClipboardArchive archive(services.dragSource, kHoleDragFormat);
  DropEffect effect = DropEffect::None;
  // A drop into this very list rebuilds the thumbnails while the drag runs; the hole objects
  // collected above stay valid, the thumbnails do not.
  if (course.WriteBinary(archive.BeginWriting(), dragged)) effect = archive.StartDrag();
  if (effect == DropEffect::Move) {
    // By object: a drop into this course may have put copies in front of the dragged holes.
    auto group = std::make_unique<CUndoGroup>();
    // In a list A, B, C, moving C to the top gives C', A, B, C before this loop runs, and C's old
    // index 2 now belongs to B. The drop committed the insertion itself, so this group holds just
    // the removals.
    for (const CHole* hole : dragged) {
      std::unique_ptr<CUndoAction> action;
      if (course.RemoveHoleObject(hole, &action)) group->Add(std::move(action));
    }
    services.document.Commit(std::move(group), UpdateHint::Course);
  }
  list.dragPending = false;
  return true;
}

bool CHoleListCommands::ScrollForDrag(SPoint p) {
  const SRect& client = list.client;
  const SRect top{client.left, client.top, client.right, client.top + kScrollZone};
  const SRect bottom{client.left, client.bottom - kScrollZone, client.right, client.bottom};
  const bool up = top.Contains(p);
  if ((!up && !bottom.Contains(p)) || list.scrollCountdown != 0) return false;
  // Set even if the bar turns out to be at its end, so that attempt uses up the turn too; no
  // further step is taken until the countdown is back at zero.
  list.scrollCountdown = 1;
  SListScrollBar& bar = list.scrollBar;
  const std::int32_t step = TruncatePixel((bar.maximum - bar.minimum) * 0.1);
  if (up && bar.position > bar.minimum) {
    bar.SetPosition(std::max(bar.minimum, bar.position - step));
  } else if (!up && bar.position < bar.maximum - bar.page) {
    bar.SetPosition(std::min(bar.maximum, bar.position + step));
  } else {
    return false;
  }
  list.Layout(true);
  return true;
}

DropEffect CHoleListCommands::AnswerDragOver(SPoint p) {
  if (ScrollForDrag(p)) {
    // The step moved the gaps under the pointer, so the answer stays None until a drag over that
    // does not scroll.
    lastEffect = DropEffect::None;
    return lastEffect;
  }
  if (!list.GapAt(p) || !dragOffered) {
    lastEffect = DropEffect::None;
  } else if (dragKeys.ctrl) {
    // Ctrl wins over Shift: both together copy, Shift alone moves, and no key copies.
    lastEffect = DropEffect::Copy;
  } else {
    lastEffect = dragKeys.shift ? DropEffect::Move : DropEffect::Copy;
  }
  return lastEffect;
}

DropEffect CHoleListCommands::DragOver(SPoint p, SPointerKeys keys, const CTransferData& data) {
  // Kept so that RepeatDragOver can answer again without the transfer data.
  dragKeys = keys;
  dragOffered = data.HasFormat(kHoleDragFormat);
  list.dragPoint = p;
  return AnswerDragOver(p);
}

void CHoleListCommands::RepeatDragOver() {
  if (list.dragPoint) AnswerDragOver(*list.dragPoint);
}

void CHoleListCommands::DragLeave() {
  list.dragPoint.reset();
  lastEffect = DropEffect::None;
}

DropEffect CHoleListCommands::Drop(SPoint p, const CTransferData& data) {
  // Taken before DragLeave resets it to None.
  const DropEffect effect = lastEffect;
  DragLeave();
  const CThumbnailGap* gap = list.GapAt(p);
  // A drop where the last drag over said no is no drop.
  if (!gap || effect == DropEffect::None) return DropEffect::None;
  const std::int32_t at = gap->index;
  CClipboardArchive archive(data, kHoleDragFormat);
  CByteReader* in = archive.BeginReading();
  CCourse dropped;
  // None here keeps the source from removing its originals, which DragFrom does on Move alone.
  if (!in || !dropped.ReadBinary(*in)) return DropEffect::None;
  CCourse& course = services.document.GetCourse();
  auto group = std::make_unique<CUndoGroup>();
  for (int j = 0; j < dropped.GetHoleCount(); ++j) {
    std::unique_ptr<CUndoAction> action;
    if (course.InsertHole(*dropped.holes[static_cast<std::size_t>(j)], at + j, &action)) {
      group->Add(std::move(action));
    }
  }
  services.document.Commit(std::move(group), UpdateHint::Course);
  return effect;
}
