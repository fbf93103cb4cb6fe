/*
 * Gathers changed marker altitudes into one CUndoGroup per command and hands it to the host.
 * OnCommand picks the command, the command checks the tool and the hole's reference marker, and
 * Finish takes the filled group, clearing the selection only when there is something to commit.
 * Flattening a hole and flattening the course share FlattenInto, so both treat a hole alike.
 */
#include "view/height_operations.h"

#include <memory>
#include <vector>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "history/undo_group.h"
#include "model/course.h"
#include "model/move_markers.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/pointer_tools.h"
#include "view/set_height_dlg.h"

void CHeightOperations::FlattenInto(CHole& hole, CUndoGroup& group) {
  const CMarker& ref = hole.GetReferenceMarker();
  // Altitude and id are copied, so the moves below hold no reference into the hole they change.
  // The hole must have a reference; both callers here test that first.
  const double altitude = ref.altitude;
  const std::int32_t refId = ref.markerId;
  // Collected first, type by type: moving a green may place the automatic target again.
  std::vector<std::int32_t> ids;
  for (const MarkerType type : kMarkerTypes) {
    std::vector<CMarker*> markers;
    hole.GetTypeList(type)->CollectMarkers(markers);
    for (const CMarker* m : markers) {
      if (m->markerId != refId) ids.push_back(m->markerId);
    }
  }
  MoveMarkersInto(group, hole, ids, [altitude](CMarker& marker) { marker.altitude = altitude; });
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
  const bool selecting = tools.Tool() == ViewTool::SelectTool;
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
  // Heights that were already so change nothing, and the selection stays.
  if (!group->IsWorthKeeping()) return;
  selection.Clear();
  host.CommitEdit(std::move(group));
}

void CHeightOperations::FlattenCourse() {
  if (tools.Tool() != ViewTool::SelectTool) return;
  auto group = std::make_unique<CUndoGroup>();
  for (const auto& hole : course.holes) {
    // A hole without a reference has no altitude to take and is left as it is; the others share
    // one group.
    if (hole->HasReference()) FlattenInto(*hole, *group);
  }
  Finish(std::move(group));
}

void CHeightOperations::FlattenHole() {
  CHole* hole = host.CurrentHole();
  // The conditions of OnUpdateCommand are tested again, because OnCommand runs the command without
  // asking whether it is enabled.
  if (tools.Tool() != ViewTool::SelectTool || !hole || !hole->HasReference()) return;
  auto group = std::make_unique<CUndoGroup>();
  FlattenInto(*hole, *group);
  Finish(std::move(group));
}

void CHeightOperations::SetHeight() {
  CHole* hole = host.CurrentHole();
  if (tools.Tool() != ViewTool::SelectTool || !hole || !hole->HasReference() || selection.Empty())
    return;
  double sum = 0;
  int count = 0;
  for (const std::int32_t id : selection.Ids()) {
    // Ids not found in this hole enter neither sum nor count, so the dialog opens with the mean of
    // those found: 10 and 14 give 12.
    if (const CMarker* marker = hole->FindMarker(id)) {
      sum += marker->altitude;
      ++count;
    }
  }
  // With no marker found there is no mean, and the division below would be by 0.
  if (count == 0) return;
  CSetHeightDlg dlg(sum / count, preferences.Imperial(), dialog);
  if (!dlg.DoModal()) return;
  const double v = dlg.Value();
  const HeightMode mode = dlg.Mode();
  Finish(MoveMarkers(*hole, selection.Ids(), [hole, v, mode](CMarker& marker) {
    if (mode == RelativeToReference) {
      // Read again for each marker: the reference itself may be among those set.
      marker.altitude = hole->GetReferenceMarker().altitude + v;
    } else if (mode == AdjustBy) {
      // Added to each marker's own altitude, so the height differences among the selected markers
      // stay.
      marker.altitude += v;
    } else {
      marker.altitude = v;
    }
  }));
}

std::vector<int> CHeightOperations::CommandIds() const {
  return {ID_FLATTEN_COURSE, ID_FLATTEN_HOLE, ID_SET_HEIGHT};
}
