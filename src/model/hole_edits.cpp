// The edits of a hole's markers and content, each with its undo action, and the operations
// that only undo uses.
#include "model/hole.h"
#include "model/hole_actions.h"
#include "model/hole_snapshot.h"
#include "model/marker_actions.h"
#include "model/target_state.h"

namespace {

// Takes a marker out of its type list and lets the target follow: a removed target gives way
// to the automatic one, and a removed green moves an automatic target.
std::unique_ptr<CRemoveMarkerAction> TakeOutMarker(CHole& hole, MarkerType type,
                                                   std::int32_t markerId) {
  CMarkerTypeList& list = hole.typeLists[type];
  std::vector<SSetLayout> layout = list.GetLayout();
  CMarkerTypeList::SRemovedMarker removed;
  if (!list.RemoveMarker(markerId, removed)) return nullptr;
  // The action keeps the target as it stands once the marker has left, before it follows.
  auto action = std::make_unique<CRemoveMarkerAction>(
      &hole, type, std::move(removed), std::move(layout), std::make_unique<CTargetState>(hole));
  if (type == MarkerType::Tgt) {
    hole.targetSet = false;
    hole.PlaceAutomaticTarget();
  } else if (type == MarkerType::Grn && !hole.targetSet) {
    hole.PlaceAutomaticTarget();
  }
  return action;
}

// Whether any marker of the other hole carries an identity this hole holds already.
bool SharesIdentity(const CHole& hole, const CHole& other) {
  // All type lists are searched, so a clash across types counts too: id 7 as a green in one hole
  // and as a reference in the other is shared.
  for (const auto& list : other.typeLists) {
    std::vector<CMarker*> markers;
    list.CollectMarkers(markers);
    for (const CMarker* m : markers) {
      if (hole.FindMarker(m->markerId)) return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t CHole::AddMarker(MarkerType type, const CMarker& marker, bool joinToLast,
                              std::unique_ptr<CUndoAction>* action) {
  if (!IsMarkerType(type)) return 0;
  CMarkerTypeList& list = typeLists[type];
  if ((type == MarkerType::Ref || type == MarkerType::Tgt) && list.MarkerCount() > 0) {
    // One reference, one target: the new one replaces the old.
    const std::int32_t existing = list.MarkerAt(PosFirst)->markerId;
    return MoveMarker(marker, existing, action) ? existing : 0;
  }
  // A second marker under one identity would make every edit by identity ambiguous.
  if (FindMarker(marker.markerId)) return 0;

  // The arrangement before the add, only for a caller that keeps the action.
  std::unique_ptr<CAddMarkerAction> undo;
  if (action) {
    undo = std::make_unique<CAddMarkerAction>(
        this, type, std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(marker)), joinToLast,
        list.GetLayout(), std::make_unique<CTargetState>(*this));
  }
  const std::int32_t added = list.AddMarker(marker, joinToLast);
  if (added == 0) return 0;
  if (type == MarkerType::Tgt) {
    targetSet = true;
  } else if (type == MarkerType::Grn && !targetSet) {
    PlaceAutomaticTarget();
  }
  SetModified();
  HandOut(action, std::move(undo));
  return added;
}

std::int32_t CHole::InsertMarker(std::int32_t memberId, PositionCode position,
                                 const CMarker& marker, std::unique_ptr<CUndoAction>* action) {
  int at = 0;
  const MarkerType type = FindTypeOf(memberId, at);
  // A hole has one reference and one target, never a line of them.
  if (type == MarkerType::None || type == MarkerType::Ref || type == MarkerType::Tgt) return 0;
  CMarkerSet* set = FindSetOf(memberId);
  if (set->displayMode == DisplayMode::Individual || FindMarker(marker.markerId)) return 0;
  const bool inside =
      position == PosFirst || position == PosLast || (position >= 0 && position <= set->GetCount());
  if (!inside) return 0;
  CMarkerTypeList& list = typeLists[type];
  // The arrangement before, only for a caller that keeps the action.
  std::unique_ptr<CAddMarkerAction> undo;
  if (action) {
    undo = std::make_unique<CAddMarkerAction>(
        this, type, std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(marker)),
        SInsertPlace{.memberId = memberId, .position = position}, list.GetLayout(),
        std::make_unique<CTargetState>(*this));
  }
  set->InsertAt(CMarker::CopyWithSameIdentity(marker), position);
  if (type == MarkerType::Grn && !targetSet) PlaceAutomaticTarget();
  SetModified();
  HandOut(action, std::move(undo));
  return marker.markerId;
}

bool CHole::AddMarkers(MarkerType type, const std::vector<const CMarker*>& markers,
                       DisplayMode mode, bool closed, std::unique_ptr<CUndoAction>* action) {
  return AddMarkerSets(
             {SMarkerBatch{.type = type, .markers = markers, .mode = mode, .closed = closed}},
             action) > 0;
}

// The pointer only supplies an identity. The hole looks up its own marker, so a copy that kept its
// id works as well.
bool CHole::RemoveMarker(const CMarker* marker, std::unique_ptr<CUndoAction>* action) {
  return marker && RemoveMarker(marker->markerId, action);
}

bool CHole::RemoveMarker(std::int32_t markerId, std::unique_ptr<CUndoAction>* action) {
  if (!HasReference()) return false;
  int position = 0;
  const MarkerType type = FindTypeOf(markerId, position);
  if (type == MarkerType::None) return false;
  if (type == MarkerType::Ref) return RemoveAll(action);
  auto undo = TakeOutMarker(*this, type, markerId);
  if (!undo) return false;
  SetModified();
  HandOut(action, std::move(undo));
  return true;
}

// Always succeeds and hands out an action, even for a hole that was empty. The snapshot must be
// taken before Clear, as it is the only copy of the content.
bool CHole::RemoveAll(std::unique_ptr<CUndoAction>* action) {
  auto undo = std::make_unique<CRemoveAllAction>(this, std::make_unique<CHoleSnapshot>(*this));
  Clear();
  SetModified();
  HandOut(action, std::move(undo));
  return true;
}

bool CHole::MoveMarker(const CMarker& values, const CMarker* marker,
                       std::unique_ptr<CUndoAction>* action) {
  return marker && MoveMarker(values, marker->markerId, action);
}

bool CHole::MoveMarker(const CMarker& values, std::int32_t markerId,
                       std::unique_ptr<CUndoAction>* action) {
  int position = 0;
  const MarkerType type = FindTypeOf(markerId, position);
  CMarker* marker = FindMarker(markerId);
  if (!marker) return false;
  std::unique_ptr<CMoveMarkerAction> undo;
  if (action) {
    undo = std::make_unique<CMoveMarkerAction>(
        this, markerId, std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(values)),
        std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(*marker)),
        std::make_unique<CTargetState>(*this));
  }
  marker->CopyPositionFrom(values);
  if (type == MarkerType::Tgt) {
    targetSet = true;
  } else if (type == MarkerType::Grn && !targetSet) {
    PlaceAutomaticTarget();
  }
  NoteMoved({&markerId, 1});
  HandOut(action, std::move(undo));
  return true;
}

bool CHole::ChangeMarkerType(const std::vector<std::int32_t>& markerIds, MarkerType newType,
                             std::unique_ptr<CUndoAction>* action,
                             const std::vector<std::int32_t>* identities) {
  // Nothing can be made a reference.
  if (newType < MarkerType::Tgt || !IsMarkerType(newType)) return false;
  auto snapshot = std::make_unique<CHoleSnapshot>(*this);
  std::vector<std::int32_t> given;
  bool changed = false;
  for (const std::int32_t id : markerIds) {
    int position = 0;
    const MarkerType oldType = FindTypeOf(id, position);
    if (oldType == MarkerType::None || oldType == newType || oldType == MarkerType::Ref) continue;
    CMarkerSet* set = FindSetOf(id);
    if (set->displayMode == DisplayMode::Individual) {
      // A separate point is made again as a marker of the new type.
      CMarker renewed = CMarker::CopyWithNewIdentity(*FindMarker(id));
      if (identities && given.size() < identities->size()) {
        const std::int32_t reused = (*identities)[given.size()];
        if (!FindMarker(reused)) renewed.markerId = reused;
      }
      given.push_back(renewed.markerId);
      TakeOutMarker(*this, oldType, id);
      AddMarker(newType, renewed, false, kNoUndo);
    } else {
      // A whole line or area changes type; it cannot become the target.
      if (newType == MarkerType::Tgt) continue;
      typeLists[newType].AppendSet(typeLists[oldType].DetachSetOf(id));
      if (!targetSet && (oldType == MarkerType::Grn || newType == MarkerType::Grn))
        PlaceAutomaticTarget();
    }
    changed = true;
  }
  if (!changed) return false;
  SetModified();
  HandOut(action, std::make_unique<CChangeMarkerTypeAction>(this, markerIds, newType,
                                                            std::move(given), std::move(snapshot)));
  return true;
}

bool CHole::MergeHole(const CHole& other, std::unique_ptr<CUndoAction>* action, bool keepIdentity) {
  if (!HasReference() && !other.HasReference()) return false;
  auto pasted = std::make_unique<CHole>();
  pasted->CopyContentFrom(other, keepIdentity);
  if (keepIdentity && SharesIdentity(*this, *pasted)) return false;
  auto snapshot = std::make_unique<CHoleSnapshot>(*this);
  // Pasted references and targets go beside existing ones.
  for (const MarkerType type : kMarkerTypes) {
    typeLists[type].AppendCopiesOf(pasted->typeLists[type], true);
  }
  if (!targetSet) {
    if (other.HasTarget()) {
      targetSet = true;
    } else {
      PlaceAutomaticTarget();
    }
  }
  SetModified();
  HandOut(action,
          std::make_unique<CMergeMarkersAction>(this, std::move(pasted), std::move(snapshot)));
  return true;
}

// The type both markers belong to, or MarkerType::None when either is missing or they differ.
static MarkerType SharedTypeOf(const CHole& hole, std::int32_t idA, std::int32_t idB) {
  int position = 0;
  const MarkerType type = hole.FindTypeOf(idA, position);
  if (type == MarkerType::None || hole.FindTypeOf(idB, position) != type) return MarkerType::None;
  return type;
}

bool CHole::LinkMarkers(std::int32_t idA, std::int32_t idB, std::unique_ptr<CUndoAction>* action) {
  const MarkerType type = SharedTypeOf(*this, idA, idB);
  if (type == MarkerType::None) return false;
  CMarkerTypeList& list = typeLists[type];
  // The arrangement before, only for a caller that keeps the action.
  std::vector<SSetLayout> layout;
  if (action) layout = list.GetLayout();
  if (!list.Link(idA, idB)) return false;
  SetModified();
  HandOut(action, std::make_unique<CLinkMarkerAction>(this, type, idA, idB, std::move(layout)));
  return true;
}

bool CHole::UnlinkMarkers(std::int32_t idA, std::int32_t idB,
                          std::unique_ptr<CUndoAction>* action) {
  const MarkerType type = SharedTypeOf(*this, idA, idB);
  if (type == MarkerType::None) return false;
  CMarkerTypeList& list = typeLists[type];
  // The arrangement before, only for a caller that keeps the action.
  std::vector<SSetLayout> layout;
  if (action) layout = list.GetLayout();
  if (!list.Unlink(idA, idB)) return false;
  SetModified();
  HandOut(action, std::make_unique<CUnlinkMarkerAction>(this, type, idA, idB, std::move(layout)));
  return true;
}

bool CHole::Flood(std::int32_t markerId, std::unique_ptr<CUndoAction>* action) {
  CMarkerSet* set = FindSetOf(markerId);
  if (!set || set->displayMode != DisplayMode::Joined ||
      !set->SetDisplayMode(DisplayMode::FloodFilled))
    return false;
  SetModified();
  HandOut(action, std::make_unique<CFloodAction>(this, markerId));
  return true;
}

bool CHole::Unflood(std::int32_t markerId, std::unique_ptr<CUndoAction>* action) {
  CMarkerSet* set = FindSetOf(markerId);
  if (!set || set->displayMode != DisplayMode::FloodFilled) return false;
  set->SetDisplayMode(DisplayMode::Joined);
  SetModified();
  HandOut(action, std::make_unique<CUnfloodAction>(this, markerId));
  return true;
}

// Copies twice: the first copy settles the identities, new ones unless keepIdentity is set, and
// the second brings them into this hole. The action's content therefore carries the same ids as
// the markers now in the hole.
bool CHole::ReplaceContent(const CHole& other, std::unique_ptr<CUndoAction>* action,
                           bool keepIdentity) {
  auto content = std::make_unique<CHole>();
  content->CopyContentFrom(other, keepIdentity);
  auto snapshot = std::make_unique<CHoleSnapshot>(*this);
  CopyContentFrom(*content, true);
  SetModified();
  HandOut(action,
          std::make_unique<CReplaceHoleAction>(this, std::move(content), std::move(snapshot)));
  return true;
}

void CHole::RemoveHoleOffsetHistory(std::unique_ptr<CUndoAction>* action) {
  // The action copies the values, so it must be made before they are zeroed.
  auto undo = std::make_unique<CRemoveHoleOffsetsAction>(this, offset);
  offset.ZeroOffset();
  HandOut(action, std::move(undo));
}

void CHole::RestoreHoleOffsetHistory(const COffsetHistory& saved) {
  offset.SetOffsetValues(saved);
}

void CHole::RestoreContent(const CHoleSnapshot& snapshot) {
  // Identities are kept so that older actions, which name markers by id, still find them.
  CopyContentFrom(snapshot.content, true);
  offset.SetOffsetValues(snapshot.offset);
  SetModified();
}

void CHole::UndoAddMarker(std::int32_t markerId, MarkerType type, const CTargetState& targets) {
  if (!IsMarkerType(type)) return;
  // Straight from its list: the hole's RemoveMarker would refuse in a hole without a reference
  // and would empty the hole when the marker is the reference.
  CMarkerTypeList::SRemovedMarker removed;
  typeLists[type].RemoveMarker(markerId, removed);
  RestoreTargets(targets);
  SetModified();
}

void CHole::ReinsertMarker(MarkerType type, const CTargetState& targets, std::int32_t previousId,
                           CMarker marker, DisplayMode mode, bool closed, std::int32_t nextId) {
  if (!IsMarkerType(type)) return;
  // The target as it was once the marker had left: an automatic target that replaced it goes.
  RestoreTargets(targets);
  typeLists[type].ReinsertMarker(previousId, std::move(marker), mode, closed, nextId);
  SetModified();
}

void CHole::UndoMoveMarker(std::int32_t markerId, const CMarker& oldValues,
                           const CTargetState& targets) {
  CMarker* marker = FindMarker(markerId);
  if (!marker) return;
  marker->CopyPositionFrom(oldValues);
  RestoreTargets(targets);
  NoteMoved({&markerId, 1});
}

void CHole::RestoreLayout(MarkerType type, const std::vector<SSetLayout>& layout) {
  if (!IsMarkerType(type)) return;
  if (typeLists[type].RestoreLayout(layout)) SetModified();
}

void CHole::RestoreTargets(const CTargetState& targets) {
  CMarkerTypeList& list = typeLists[MarkerType::Tgt];
  list.CopyFrom(targets.targets, true);
  list.SetModified();
  targetSet = targets.targetSet;
  NoteMoved({}, true);
}

void CHole::PlaceAutomaticTarget() {
  RemoveTargets();
  std::vector<CMarker*> greens;
  typeLists[MarkerType::Grn].CollectMarkers(greens);
  if (greens.empty()) return;
  CMarker centre;
  if (!FindMarker(automaticTargetId)) centre.markerId = automaticTargetId;
  CentreOfMarkers(std::vector<const CMarker*>(greens.begin(), greens.end()), centre);
  typeLists[MarkerType::Tgt].AddMarker(centre, false);
  NoteMoved({}, true);
}

void CHole::FollowGreens(std::size_t changes, bool greensBetween) {
  if (changes == 0) return;
  if (changes > 1 && greensBetween) {
    // An earlier placement left a target, which the last one took away.
    if (typeLists[MarkerType::Grn].MarkerCount() == 0) {
      CMarkerTypeList& list = typeLists[MarkerType::Tgt];
      list.sets.clear();
      list.SetModified();
      targetSet = false;
      NoteMoved({}, true);
      return;
    }
    // Placed after every green, the target ends in a set of its own, made after the one the
    // first placement found.
    PlaceAutomaticTarget();
  }
  PlaceAutomaticTarget();
}

void CHole::RemoveTargets() {
  CMarkerTypeList& list = typeLists[MarkerType::Tgt];
  if (list.MarkerCount() == 0) return;
  list.sets.clear();
  list.SetModified();
  targetSet = false;
  NoteMoved({}, true);
}
