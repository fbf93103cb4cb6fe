/*
 * Carries out undo and redo for the marker edits of a hole. Redo runs the hole's own edit again
 * from the recorded arguments and returns whatever action that edit leaves in `fresh`, or null if
 * it leaves none. Undo takes one of two paths: single-marker, move, link and fill edits are
 * reversed by a specific call on the hole, while edits of larger extent restore a whole snapshot.
 * Since markers change address as sets grow and shrink, the actions refer to them by identity.
 */
#include "model/marker_actions.h"

CAddMarkerAction::CAddMarkerAction(CHole* hole, MarkerType type, std::unique_ptr<CMarker> values,
                                   bool joinToLast, std::vector<SSetLayout> layout,
                                   std::unique_ptr<CTargetState> targets)
    : CEditAction(hole),
      form(SSingle{.type = type,
                   .values = std::move(values),
                   .joinToLast = joinToLast,
                   .layout = std::move(layout),
                   .targets = std::move(targets),
                   .insertedAt = std::nullopt}) {}

// Delegates with joinToLast false, as Redo does not read that flag once a place is set.
CAddMarkerAction::CAddMarkerAction(CHole* hole, MarkerType type, std::unique_ptr<CMarker> values,
                                   SInsertPlace place, std::vector<SSetLayout> layout,
                                   std::unique_ptr<CTargetState> targets)
    : CAddMarkerAction(hole, type, std::move(values), false, std::move(layout),
                       std::move(targets)) {
  // The delegated constructor has already put SSingle in the variant, so this get cannot throw.
  std::get<SSingle>(form).insertedAt = place;
}

CAddMarkerAction::CAddMarkerAction(CHole* hole, std::vector<SAddedRun> runs,
                                   std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole), form(SSeveral{std::move(runs), std::move(snapshot)}) {}

// The form decides the wording, not the number of markers: a single marker added as a run still
// reads "add marker(s)".
std::string CAddMarkerAction::GetDescription() const {
  return std::holds_alternative<SSingle>(form) ? "add marker" : "add marker(s)";
}

void CAddMarkerAction::Undo(CHole& hole) {
  if (auto* single = std::get_if<SSingle>(&form)) {
    // The marker has to leave before the layout goes back, because the layout describes the list
    // as it stood without it.
    hole.UndoAddMarker(single->values->markerId, single->type, *single->targets);
    hole.RestoreLayout(single->type, single->layout);
  } else {
    hole.RestoreContent(*std::get<SSeveral>(form).snapshot);
  }
}

std::unique_ptr<CUndoAction> CAddMarkerAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  if (auto* single = std::get_if<SSingle>(&form)) {
    // A recorded place means the marker went in beside a given member; without one it is added as
    // a point or to the end of the last line, as joinToLast says.
    if (single->insertedAt) {
      hole.InsertMarker(single->insertedAt->memberId, single->insertedAt->position, *single->values,
                        &fresh);
    } else {
      hole.AddMarker(single->type, *single->values, single->joinToLast, &fresh);
    }
    return fresh;
  }
  // The batches only point at markers held in this action's runs, as CMarker cannot be copied
  // implicitly. Runs of 3 and 2 markers give two batches with 3 and 2 pointers, so the runs must
  // stay unchanged until AddMarkerSets returns.
  std::vector<SMarkerBatch> batches;
  for (const SAddedRun& run : std::get<SSeveral>(form).runs) {
    // This reference is good for one pass only: the next emplace_back may reallocate the vector.
    SMarkerBatch& batch = batches.emplace_back(
        SMarkerBatch{.type = run.type, .markers = {}, .mode = run.mode, .closed = run.closed});
    batch.markers.reserve(run.markers.size());
    for (const CMarker& m : run.markers) batch.markers.push_back(&m);
  }
  hole.AddMarkerSets(batches, &fresh);
  return fresh;
}

CRemoveMarkerAction::CRemoveMarkerAction(CHole* hole, MarkerType type,
                                         CMarkerTypeList::SRemovedMarker removed,
                                         std::vector<SSetLayout> layout,
                                         std::unique_ptr<CTargetState> targets)
    : CEditAction(hole) {
  // Read before `removed` is moved from on the next line, which is why the form is filled in the
  // body and not in the initialiser list. With no marker the identity is 0.
  const std::int32_t markerId = removed.marker ? removed.marker->markerId : 0;
  form = SSingle{type, markerId, std::move(removed), std::move(layout), std::move(targets)};
}

CRemoveMarkerAction::CRemoveMarkerAction(CHole* hole, std::vector<std::int32_t> markerIds,
                                         std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole), form(SSeveral{std::move(markerIds), std::move(snapshot)}) {}

std::string CRemoveMarkerAction::GetDescription() const {
  return std::holds_alternative<SSingle>(form) ? "remove marker" : "remove marker(s)";
}

void CRemoveMarkerAction::Undo(CHole& hole) {
  if (auto* single = std::get_if<SSingle>(&form)) {
    CMarkerTypeList::SRemovedMarker& r = single->removed;
    // Without a marker to give back, neither the list nor its layout is touched.
    if (!r.marker) return;
    hole.ReinsertMarker(single->type, *single->targets, r.previousId, std::move(*r.marker),
                        r.displayMode, r.closed, r.nextId);
    // Moving from the marker leaves its holder engaged or not depending on the holder's type. The
    // reset makes the check above certain to stop a second undo from inserting the same identity
    // twice.
    r.marker.reset();
    hole.RestoreLayout(single->type, single->layout);
  } else {
    hole.RestoreContent(*std::get<SSeveral>(form).snapshot);
  }
}

std::unique_ptr<CUndoAction> CRemoveMarkerAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  if (auto* single = std::get_if<SSingle>(&form)) {
    // Uses the identity stored apart, since undo has emptied `removed.marker`. The marker taken
    // out this time belongs to the new action, not to this one.
    hole.RemoveMarker(single->markerId, &fresh);
  } else {
    hole.RemoveMarkers(std::get<SSeveral>(form).markerIds, &fresh);
  }
  return fresh;
}

CRemoveAllAction::CRemoveAllAction(CHole* hole, std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole), snapshot(std::move(snapshot)) {}

void CRemoveAllAction::Undo(CHole& hole) {
  hole.RestoreContent(*snapshot);
}

std::unique_ptr<CUndoAction> CRemoveAllAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  hole.RemoveAll(&fresh);
  return fresh;
}

// In each initialiser the name inside the parentheses is the parameter, which is empty afterwards;
// the methods below read the member.
CMoveMarkerAction::CMoveMarkerAction(CHole* hole, std::int32_t markerId,
                                     std::unique_ptr<CMarker> newValues,
                                     std::unique_ptr<CMarker> oldValues,
                                     std::unique_ptr<CTargetState> targets)
    : CEditAction(hole),
      markerId(markerId),
      newValues(std::move(newValues)),
      oldValues(std::move(oldValues)),
      targets(std::move(targets)) {}

void CMoveMarkerAction::Undo(CHole& hole) {
  hole.UndoMoveMarker(markerId, *oldValues, *targets);
}

std::unique_ptr<CUndoAction> CMoveMarkerAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  hole.MoveMarker(*newValues, markerId, &fresh);
  return fresh;
}

CMoveMarkersAction::CMoveMarkersAction(CHole* hole, std::vector<CMarker> oldValues,
                                       std::vector<CMarker> newValues,
                                       std::unique_ptr<CTargetState> targets)
    : CEditAction(hole),
      oldValues(std::move(oldValues)),
      newValues(std::move(newValues)),
      targets(std::move(targets)) {}

void CMoveMarkersAction::Undo(CHole& hole) {
  hole.UndoMoveMarkers(oldValues, *targets);
}

// Reuses the group move with a callback that replays recorded positions, so the hole makes the
// same kind of edit as the first time.
std::unique_ptr<CUndoAction> CMoveMarkersAction::Redo(CHole& hole) {
  std::vector<std::int32_t> ids;
  ids.reserve(newValues.size());
  for (const CMarker& values : newValues) ids.push_back(values.markerId);
  // Each marker takes the values it took the first time, found by its identity in move order.
  std::size_t next = 0;
  // `next` is captured by reference so that it carries on from call to call, which makes the whole
  // replay one pass over newValues. It relies on calls arriving in the order of `ids`. With
  // recorded identities 5, 8, 9 and calls for 5 and 9, the first uses entry 0 and leaves next at
  // 1; the second skips 8, uses entry 2 and leaves next at 3.
  const auto recorded = [this, &next](CMarker& marker) {
    while (next < newValues.size() && newValues[next].markerId != marker.markerId) ++next;
    // An identity that is not found runs `next` to the end, so that marker and all later ones keep
    // their positions.
    if (next < newValues.size()) marker.CopyPositionFrom(newValues[next++]);
  };
  std::unique_ptr<CUndoAction> fresh;
  hole.MoveMarkers(ids, recorded, &fresh);
  return fresh;
}

CChangeMarkerTypeAction::CChangeMarkerTypeAction(CHole* hole, std::vector<std::int32_t> markerIds,
                                                 MarkerType newType,
                                                 std::vector<std::int32_t> identities,
                                                 std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole),
      markerIds(std::move(markerIds)),
      newType(newType),
      identities(std::move(identities)),
      snapshot(std::move(snapshot)) {}

void CChangeMarkerTypeAction::Undo(CHole& hole) {
  hole.RestoreContent(*snapshot);
}

std::unique_ptr<CUndoAction> CChangeMarkerTypeAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  // Passing the earlier identities lets later actions that name the recreated points still find
  // them.
  hole.ChangeMarkerType(markerIds, newType, &fresh, &identities);
  return fresh;
}

CMergeMarkersAction::CMergeMarkersAction(CHole* hole, std::unique_ptr<CHole> pasted,
                                         std::unique_ptr<CHoleSnapshot> snapshot)
    : CEditAction(hole), pasted(std::move(pasted)), snapshot(std::move(snapshot)) {}

void CMergeMarkersAction::Undo(CHole& hole) {
  hole.RestoreContent(*snapshot);
}

std::unique_ptr<CUndoAction> CMergeMarkersAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  // The action keeps ownership of the pasted content and lends it to the hole for the merge.
  hole.MergeHole(*pasted, &fresh, true);
  return fresh;
}

CMarkerLinkingAction::CMarkerLinkingAction(CHole* hole, Way way, MarkerType type, std::int32_t idA,
                                           std::int32_t idB, std::vector<SSetLayout> layout)
    : CEditAction(hole), way(way), type(type), idA(idA), idB(idB), layout(std::move(layout)) {}

// Direction comes from `towards`, not from the member `way`, so undo can run the opposite edit
// without changing the action.
void CMarkerLinkingAction::Go(CHole& hole, Way towards,
                              std::unique_ptr<CUndoAction>* action) const {
  if (towards == Way::Link) {
    hole.LinkMarkers(idA, idB, action);
  } else {
    hole.UnlinkMarkers(idA, idB, action);
  }
}

void CMarkerLinkingAction::Undo(CHole& hole) {
  // An action built as Link unlinks here, and one built as Unlink links. The layout follows last,
  // as the inverse edit would disturb an arrangement restored before it.
  Go(hole, way == Way::Link ? Way::Unlink : Way::Link, kNoUndo);
  hole.RestoreLayout(type, layout);
}

std::unique_ptr<CUndoAction> CMarkerLinkingAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  Go(hole, way, &fresh);
  return fresh;
}

// One member's identity is enough to name the whole set to fill or unfill.
void CMarkerFillingAction::Go(CHole& hole, Way towards,
                              std::unique_ptr<CUndoAction>* action) const {
  if (towards == Way::Flood) {
    hole.Flood(markerId, action);
  } else {
    hole.Unflood(markerId, action);
  }
}

void CMarkerFillingAction::Undo(CHole& hole) {
  // No layout is kept for filling, so the opposite edit alone has to bring the set back.
  Go(hole, way == Way::Flood ? Way::Unflood : Way::Flood, kNoUndo);
}

std::unique_ptr<CUndoAction> CMarkerFillingAction::Redo(CHole& hole) {
  std::unique_ptr<CUndoAction> fresh;
  Go(hole, way, &fresh);
  return fresh;
}
