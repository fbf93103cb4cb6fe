#include "view/marker_clipboard.h"

#include <algorithm>
#include <vector>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "history/undo_group.h"
#include "model/hole.h"
#include "model/move_markers.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/paste_placement.h"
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
    case ID_PASTE_HERE:
      PasteHere();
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
    case ID_PASTE_HERE:
      state.enabled =
          selecting && ShowsCurrentHole() && clipboard.HasFormat(kMarkerClipboardFormat);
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

bool CMarkerClipboard::ShowsCurrentHole() const {
  const CHole* hole = host.CurrentHole();
  return hole && !host.IsWholeCourse() && transform.IsValid() && transform.OriginHole() == hole;
}

void CMarkerClipboard::PasteHere() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != ViewTool::SelectTool || !ShowsCurrentHole()) return;
  const auto copied = ReadClipboard();
  if (!copied) return;
  CHole& pasted = **copied;
  if (!hole->HasReference() && !pasted.HasReference()) {
    // The markers would have no reference to be measured from.
    host.ShowStatusMessage(kNoReferenceYet);
    return;
  }
  // The plane the picture shows: from the hole's reference, or from the frame a hole without
  // one is shown in.
  const CMarker& shownFrom = transform.OriginMarker();
  const CMarker origin =
      CMarker::Unnumbered(shownFrom.latitude, shownFrom.longitude, shownFrom.altitude);
  const double rotation = transform.Rotation();
  const auto centre = CentreInPlane(pasted, origin, rotation);
  if (!centre) return;
  // The middle of the pixel under the pointer.
  const SPlaneMapping mapping = transform.Mapping();
  const SPlanePoint target{mapping.PlaneX(pastePoint.x + 0.5), mapping.PlaneY(pastePoint.y + 0.5)};
  ShiftInPlane(pasted, origin, rotation, {target.x - centre->x, target.y - centre->y});
  // The markers read from the clipboard took fresh identities; they keep them in the hole, so
  // that they can be selected once they are in.
  std::vector<std::int32_t> identities;
  for (const auto& list : pasted.typeLists) {
    for (const auto& set : list.sets) {
      for (const CMarker& marker : set->markers) identities.push_back(marker.markerId);
    }
  }
  std::unique_ptr<CUndoAction> action;
  if (!hole->MergeHole(pasted, &action, true)) return;
  // In the hole now, they are the selection before the picture and the read-out show it.
  selection.Clear();
  for (const std::int32_t id : identities) selection.Add(id);
  // The zoom stays, so that the markers land where the user aimed.
  host.CommitEdit(std::move(action));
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
  // Heights that were already so change nothing, and the selection stays.
  if (!lifted->IsWorthKeeping()) return;
  selection.Clear();
  host.CommitEdit(std::move(lifted));
}

std::vector<int> CMarkerClipboard::CommandIds() const {
  return {ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_HERE, ID_PASTE_HEIGHT};
}
