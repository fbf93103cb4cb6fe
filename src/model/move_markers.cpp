// Moving many markers of a hole by identity as one edit.
#include "model/move_markers.h"

#include <utility>

#include "history/undo_group.h"
#include "model/hole.h"
#include "model/marker_actions.h"
#include "model/target_state.h"

std::size_t CHole::MoveMarkers(std::span<const std::int32_t> markerIds, const MarkerChange& change,
                               std::unique_ptr<CUndoAction>* action) {
  std::unique_ptr<CTargetState> targets;
  std::vector<CMarker> oldValues;
  std::vector<CMarker> newValues;
  if (action) targets = std::make_unique<CTargetState>(*this);
  std::vector<std::int32_t> moved;
  moved.reserve(markerIds.size());
  // Moved greens the automatic target has yet to follow. Placing it after each of them would
  // land where placing it after the last does; only a target of the batch, which may be the
  // one placed, needs it placed before it moves.
  std::size_t greensDue = 0;
  for (const std::int32_t id : markerIds) {
    CMarkerIndex::SPlace place;
    CMarker* marker = markerIndex.Find(typeLists, id, &place);
    if (greensDue > 0 && (!marker || place.type == MarkerType::Tgt)) {
      FollowGreens(std::exchange(greensDue, 0));
      marker = markerIndex.Find(typeLists, id, &place);
    }
    if (!marker) continue;
    CMarker values = CMarker::CopyWithSameIdentity(*marker);
    change(values);
    if (action) {
      oldValues.push_back(CMarker::CopyWithSameIdentity(*marker));
      newValues.push_back(CMarker::CopyWithSameIdentity(values));
    }
    marker->CopyPositionFrom(values);
    moved.push_back(id);
    if (place.type == MarkerType::Tgt) {
      targetSet = true;
    } else if (place.type == MarkerType::Grn && !targetSet) {
      ++greensDue;
    }
  }
  FollowGreens(greensDue);
  if (moved.empty()) return 0;
  NoteMoved(moved);
  if (action) {
    *action = std::make_unique<CMoveMarkersAction>(this, std::move(oldValues),
                                                   std::move(newValues), std::move(targets));
  }
  return moved.size();
}

void CHole::UndoMoveMarkers(std::span<const CMarker> oldValues, const CTargetState& targets) {
  std::vector<std::int32_t> moved;
  moved.reserve(oldValues.size());
  for (auto old = oldValues.rbegin(); old != oldValues.rend(); ++old) {
    CMarker* marker = FindMarker(old->markerId);
    if (!marker) continue;
    marker->CopyPositionFrom(*old);
    moved.push_back(old->markerId);
  }
  RestoreTargets(targets);
  NoteMoved(moved);
}

void MoveMarkersInto(CUndoGroup& group, CHole& hole, std::span<const std::int32_t> markerIds,
                     const MarkerChange& change) {
  std::unique_ptr<CUndoAction> action;
  if (hole.MoveMarkers(markerIds, change, &action)) group.Add(std::move(action));
}

std::unique_ptr<CUndoGroup> MoveMarkers(CHole& hole, std::span<const std::int32_t> markerIds,
                                        const MarkerChange& change) {
  auto group = std::make_unique<CUndoGroup>();
  MoveMarkersInto(*group, hole, markerIds, change);
  return group;
}
