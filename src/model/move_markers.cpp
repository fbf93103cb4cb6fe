#include "model/move_markers.h"

#include "history/undo_group.h"
#include "model/hole.h"

void MoveMarkersInto(CUndoGroup& group, CHole& hole, std::span<const std::int32_t> markerIds,
                     const MarkerChange& change) {
  for (const std::int32_t id : markerIds) {
    const CMarker* marker = hole.FindMarker(id);
    if (!marker) continue;
    CMarker moved = CMarker::CopyWithSameIdentity(*marker);
    change(moved);
    std::unique_ptr<CUndoAction> action;
    if (hole.MoveMarker(moved, id, &action)) group.Add(std::move(action));
  }
}

std::unique_ptr<CUndoGroup> MoveMarkers(CHole& hole, std::span<const std::int32_t> markerIds,
                                        const MarkerChange& change) {
  auto group = std::make_unique<CUndoGroup>();
  MoveMarkersInto(*group, hole, markerIds, change);
  return group;
}
