/*
 * Changes altitudes in three commands that share one path: each checks the tool and the reference,
 * gathers the marker moves in a group and passes it to Finish, which commits it as one step.
 * AddAltitudeChange moves the marker in the hole at once, so later markers of the same command see
 * the changed hole.
 */
#include "view/height_operations.h"

#include <memory>
#include <vector>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "history/undo_group.h"
#include "model/course.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/pointer_tools.h"
#include "view/set_height_dlg.h"

namespace {

// A move of the marker that changes its altitude only.
void AddAltitudeChange(CHole& hole, const CMarker& marker, double altitude, CUndoGroup& group) {
  // The copy keeps the marker's identity and place, so that only the altitude differs from the
  // original.
  CMarker lifted(marker, true);
  lifted.altitude = altitude;
  std::unique_ptr<CUndoAction> action;
  // Only a successful move adds its action to the group.
  if (hole.MoveMarker(lifted, marker.markerId, &action)) group.Add(std::move(action));
}

}  // namespace

void CHeightOperations::FlattenInto(CHole& hole, CUndoGroup& group) {
  const CMarker& ref = hole.GetReferenceMarker();
  // Altitude and id are copied before the first move, so the loop does not depend on the reference
  // to the marker staying valid.
  const double altitude = ref.altitude;
  const std::int32_t refId = ref.markerId;
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    // Collected first: moving a green may place the automatic target again.
    std::vector<CMarker*> markers;
    hole.GetTypeList(type)->CollectMarkers(markers);
    // Ids outlast a change of the sets, pointers might not; each id is looked up again and skipped
    // when its marker is gone.
    std::vector<std::int32_t> ids;
    for (const CMarker* m : markers) ids.push_back(m->markerId);
    for (const std::int32_t id : ids) {
      const CMarker* marker = hole.FindMarker(id);
      if (marker && id != refId) AddAltitudeChange(hole, *marker, altitude, group);
    }
  }
}

bool CHeightOperations::OnCommand(int id) {
  switch (id) {
    case ID_FLATTEN_COURSE:
      FlattenCourse();
      return true;
    case ID_FLATTEN_HOLE:
      FlattenHole();
      return true;
    case ID_SET_HEIGHT:
      SetHeight();
      return true;
    default:
      return false;
  }
}

bool CHeightOperations::OnUpdateCommand(int id, SCommandState& state) {
  const bool selecting = tools.Tool() == SelectTool;
  const CHole* hole = host.CurrentHole();
  const bool withReference = hole && hole->HasReference();
  switch (id) {
    case ID_FLATTEN_COURSE:
      state.enabled = selecting;
      return true;
    case ID_FLATTEN_HOLE:
      state.enabled = selecting && withReference;
      return true;
    case ID_SET_HEIGHT:
      state.enabled = selecting && withReference && !selection.Empty();
      return true;
    default:
      return false;
  }
}

void CHeightOperations::Finish(std::unique_ptr<CUndoGroup> group) {
  // When the commit is refused, the selection stays and nothing is redrawn.
  if (!host.Commit(std::move(group))) return;
  selection.Clear();
  host.Redraw();
}

void CHeightOperations::FlattenCourse() {
  if (tools.Tool() != SelectTool) return;
  auto group = std::make_unique<CUndoGroup>();
  for (const auto& hole : course.holes) {
    // Holes without a reference have no altitude to flatten to and stay as they are.
    if (hole->HasReference()) FlattenInto(*hole, *group);
  }
  Finish(std::move(group));
}

void CHeightOperations::FlattenHole() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != SelectTool || !hole || !hole->HasReference()) return;
  auto group = std::make_unique<CUndoGroup>();
  FlattenInto(*hole, *group);
  Finish(std::move(group));
}

void CHeightOperations::SetHeight() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != SelectTool || !hole || !hole->HasReference() || selection.Empty()) return;
  double sum = 0;
  int count = 0;
  for (const std::int32_t id : selection.Ids()) {
    // Ids the hole does not know are left out of both sum and count. The dialog starts from the
    // mean of the rest: altitudes 10 and 14 give 12.
    if (const CMarker* marker = hole->FindMarker(id)) {
      sum += marker->altitude;
      ++count;
    }
  }
  if (count == 0) return;
  CSetHeightDlg dlg(sum / count, preferences.Imperial(), dialog);
  if (!dlg.DoModal()) return;
  const double v = dlg.Value();
  auto group = std::make_unique<CUndoGroup>();
  for (const std::int32_t id : selection.Ids()) {
    const CMarker* marker = hole->FindMarker(id);
    if (!marker) continue;
    double altitude = v;
    if (dlg.Mode() == RelativeToReference) {
      // Read again for each marker: the reference itself may be among those set.
      altitude = hole->GetReferenceMarker().altitude + v;
    } else if (dlg.Mode() == AdjustBy) {
      // Each marker moves from its own altitude, so differences remain: 10 and 14 adjusted by 2
      // become 12 and 16.
      altitude = marker->altitude + v;
    }
    AddAltitudeChange(*hole, *marker, altitude, *group);
  }
  Finish(std::move(group));
}
