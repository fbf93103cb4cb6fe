#include "view/marker_clipboard.h"

#include <algorithm>
#include <vector>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "history/undo_group.h"
#include "model/hole.h"
#include "model/move_markers.h"
#include "view/hole_frame.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/pointer_tools.h"

namespace {

// Hole records on the clipboard are always in the layout of the newest course file.
constexpr std::uint32_t kClipboardRecordVersion = 5;

// The selected markers of a line or area, in the set's own order, as a set of their own: a
// single marker becomes a separate point, two make an open line.
std::unique_ptr<CMarkerSet> SelectedPartOf(const CMarkerSet& set,
                                           const CMarkerSelection& selection) {
  auto part = std::make_unique<CMarkerSet>(DisplayMode::Individual);
  for (const auto& marker : set.markers) {
    if (selection.Contains(marker.markerId)) part->Append(CMarker::CopyWithNewIdentity(marker));
  }
  if (part->GetCount() >= 2)
    part->SetDisplayMode(part->GetCount() == 2 ? DisplayMode::Joined : set.displayMode);
  if (part->GetCount() >= 3) part->SetClosed(set.IsClosedRing());
  return part;
}

}  // namespace

std::unique_ptr<CHole> CMarkerClipboard::CopyOfSelection(const CHole& hole,
                                                         const CMarkerSelection& selection) {
  auto copy = std::make_unique<CHole>();
  std::vector<const CMarkerSet*> copiedSets;
  for (const std::int32_t id : selection.Ids()) {
    const CMarkerSet* set = hole.FindSetOf(id);
    if (!set) continue;
    int position = 0;
    const MarkerType type = hole.FindTypeOf(id, position);
    if (set->displayMode == DisplayMode::Individual) {
      copy->AddMarker(type, *hole.FindMarker(id), false, kNoUndo);
    } else if (std::find(copiedSets.begin(), copiedSets.end(), set) == copiedSets.end()) {
      copiedSets.push_back(set);
      copy->GetTypeList(type)->AppendSet(SelectedPartOf(*set, selection));
    }
  }
  // Separate greens gave the copy a target of its own that nobody selected; pasted, it would
  // stand beside the hole's target and stop that one following the greens.
  if (!copy->targetSet) copy->RemoveTargets();
  return copy;
}

bool CMarkerClipboard::OnCommand(int id) {
  switch (id) {
    case ID_EDIT_COPY:
      Copy();
      return true;
    case ID_EDIT_PASTE:
      Paste();
      return true;
    case ID_PASTE_HEIGHT:
      PasteHeight();
      return true;
    default:
      return false;
  }
}

bool CMarkerClipboard::OnUpdateCommand(int id, SCommandState& state) {
  const bool selecting = tools.Tool() == ViewTool::SelectTool;
  switch (id) {
    case ID_EDIT_COPY:
      state.enabled = selecting && !selection.Empty();
      return true;
    case ID_EDIT_PASTE:
    case ID_PASTE_HEIGHT:
      state.enabled = selecting && clipboard.HasFormat(kMarkerClipboardFormat);
      return true;
    default:
      return false;
  }
}

void CMarkerClipboard::Copy() {
  const CHole* hole = host.CurrentHole();
  if (tools.Tool() != ViewTool::SelectTool || !hole) return;
  const std::unique_ptr<CHole> copy = CopyOfSelection(*hole, selection);
  selection.Clear();
  host.Redraw();
  CClipboardArchive archive(clipboard, kMarkerClipboardFormat);
  if (copy->WriteBinary(archive.BeginWriting())) archive.PutOnClipboard();
}

std::optional<std::unique_ptr<CHole>> CMarkerClipboard::ReadClipboard() const {
  CClipboardArchive archive(clipboard, kMarkerClipboardFormat);
  CByteReader* in = archive.BeginReading();
  if (!in) return std::nullopt;
  auto copied = std::make_unique<CHole>();
  if (!copied->ReadBinary(*in, kClipboardRecordVersion)) return std::nullopt;
  return copied;
}

void CMarkerClipboard::Paste() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != ViewTool::SelectTool || !hole) return;
  const auto copied = ReadClipboard();
  if (!copied) return;
  if (!hole->HasReference() && !(*copied)->HasReference()) {
    // The markers would have no reference to be measured from.
    host.ShowStatusMessage(kNoReferenceYet);
    return;
  }
  std::unique_ptr<CUndoAction> action;
  // The view takes the new markers as a new content of the hole: fit and selection start over.
  if (hole->MergeHole(**copied, &action)) {
    host.CommitEdit(std::move(action), EditRepaint::WhenKept, UpdateHint::Hole);
  }
}

void CMarkerClipboard::PasteHeight() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != ViewTool::SelectTool || !hole) return;
  const auto copied = ReadClipboard();
  if (!copied) return;
  double sum = 0;
  int count = 0;
  for (const auto& list : (*copied)->typeLists) {
    for (const auto& set : list.sets) {
      for (const auto& marker : set->markers) {
        sum += marker.altitude;
        ++count;
      }
    }
  }
  if (count == 0) return;
  const double altitude = sum / count;
  auto lifted = MoveMarkers(*hole, selection.Ids(), [altitude](CMarker& marker) {
    marker.altitude = altitude;
  });
  if (!host.CommitEdit(std::move(lifted))) return;
  selection.Clear();
}

std::vector<int> CMarkerClipboard::CommandIds() const {
  return {ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_HEIGHT};
}
