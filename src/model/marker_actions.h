#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/edit_action.h"
#include "model/hole.h"
#include "model/hole_snapshot.h"
#include "model/target_state.h"

// The undo actions of the marker edits of a hole. Markers are named by identity; the snapshot
// actions keep the hole as it was, the others only what their undo needs.

// A run of markers as a hole took it: copies under their identities, for redo to add again.
struct SAddedRun {
  MarkerType type = MarkerType::None;
  std::vector<CMarker> markers;
  DisplayMode mode = DisplayMode::Individual;
  bool closed = false;
};

// Where a marker went into a line or area: the set holding `memberId`, at `position`.
struct SInsertPlace {
  std::int32_t memberId = 0;
  PositionCode position = PosNone;
};

class CAddMarkerAction : public CEditAction<CHole> {
 public:
  // One marker placed: its values under its own identity, the arrangement of its type list and
  // the target before the add.
  CAddMarkerAction(CHole* hole, MarkerType type, std::unique_ptr<CMarker> values, bool joinToLast,
                   std::vector<SSetLayout> layout, std::unique_ptr<CTargetState> targets);
  // One marker put into a line or area at a place of its own.
  CAddMarkerAction(CHole* hole, MarkerType type, std::unique_ptr<CMarker> values,
                   SInsertPlace place, std::vector<SSetLayout> layout,
                   std::unique_ptr<CTargetState> targets);
  // Runs of markers added as one edit, with the hole as it was before.
  CAddMarkerAction(CHole* hole, std::vector<SAddedRun> runs,
                   std::unique_ptr<CHoleSnapshot> snapshot);

  std::string GetDescription() const override;

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  struct SSingle {
    MarkerType type;
    std::unique_ptr<CMarker> values;
    bool joinToLast;
    std::vector<SSetLayout> layout;
    std::unique_ptr<CTargetState> targets;
    // Inserted there rather than added as a point or at the end of the last line.
    std::optional<SInsertPlace> insertedAt;
  };
  struct SSeveral {
    std::vector<SAddedRun> runs;
    std::unique_ptr<CHoleSnapshot> snapshot;
  };
  std::variant<SSingle, SSeveral> form;
};

class CRemoveMarkerAction : public CEditAction<CHole> {
 public:
  // One marker taken out: the action owns it until undo gives it back. `targets` is the target
  // as it stood once the marker had left its list.
  CRemoveMarkerAction(CHole* hole, MarkerType type, CMarkerTypeList::SRemovedMarker removed,
                      std::vector<SSetLayout> layout, std::unique_ptr<CTargetState> targets);
  // Several markers removed as one edit.
  CRemoveMarkerAction(CHole* hole, std::vector<std::int32_t> markerIds,
                      std::unique_ptr<CHoleSnapshot> snapshot);

  std::string GetDescription() const override;

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  struct SSingle {
    MarkerType type;
    std::int32_t markerId;
    CMarkerTypeList::SRemovedMarker removed;
    std::vector<SSetLayout> layout;
    std::unique_ptr<CTargetState> targets;
  };
  struct SSeveral {
    std::vector<std::int32_t> markerIds;
    std::unique_ptr<CHoleSnapshot> snapshot;
  };
  std::variant<SSingle, SSeveral> form;
};

class CRemoveAllAction : public CEditAction<CHole> {
 public:
  CRemoveAllAction(CHole* hole, std::unique_ptr<CHoleSnapshot> snapshot);
  std::string GetDescription() const override { return "remove all"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  std::unique_ptr<CHoleSnapshot> snapshot;
};

class CMoveMarkerAction : public CEditAction<CHole> {
 public:
  CMoveMarkerAction(CHole* hole, std::int32_t markerId, std::unique_ptr<CMarker> newValues,
                    std::unique_ptr<CMarker> oldValues, std::unique_ptr<CTargetState> targets);
  std::string GetDescription() const override { return "move marker"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  std::int32_t markerId;
  std::unique_ptr<CMarker> newValues;
  std::unique_ptr<CMarker> oldValues;
  std::unique_ptr<CTargetState> targets;
};

// Markers moved as one edit: each one's values before and after, in the order they moved, and
// the target before. It stands for a move of each marker, as a group of their moves would.
class CMoveMarkersAction : public CEditAction<CHole> {
 public:
  CMoveMarkersAction(CHole* hole, std::vector<CMarker> oldValues, std::vector<CMarker> newValues,
                     std::unique_ptr<CTargetState> targets);
  std::string GetDescription() const override { return "move marker"; }
  int GetEditCount() const override { return static_cast<int>(oldValues.size()); }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  // Copies under the markers' identities.
  std::vector<CMarker> oldValues;
  std::vector<CMarker> newValues;
  std::unique_ptr<CTargetState> targets;
};

class CChangeMarkerTypeAction : public CEditAction<CHole> {
 public:
  // `identities` are those the recreated separate points took, for redo to give them again.
  CChangeMarkerTypeAction(CHole* hole, std::vector<std::int32_t> markerIds, MarkerType newType,
                          std::vector<std::int32_t> identities,
                          std::unique_ptr<CHoleSnapshot> snapshot);
  std::string GetDescription() const override { return "change marker type(s)"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  std::vector<std::int32_t> markerIds;
  MarkerType newType;
  std::vector<std::int32_t> identities;
  std::unique_ptr<CHoleSnapshot> snapshot;
};

class CMergeMarkersAction : public CEditAction<CHole> {
 public:
  // `pasted` is the merged content under the identities it took in this hole.
  CMergeMarkersAction(CHole* hole, std::unique_ptr<CHole> pasted,
                      std::unique_ptr<CHoleSnapshot> snapshot);
  std::string GetDescription() const override { return "merge markers"; }

 protected:
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  std::unique_ptr<CHole> pasted;
  std::unique_ptr<CHoleSnapshot> snapshot;
};

// Link and unlink undo by the inverse edit, then put back the arrangement of the type list that
// the inverse cannot know: the order of sets and points, the direction of lines, closed flags.
// One body serves both; they differ only in which way they go.
class CMarkerLinkingAction : public CEditAction<CHole> {
 protected:
  enum class Way { Link, Unlink };
  CMarkerLinkingAction(CHole* hole, Way way, MarkerType type, std::int32_t idA, std::int32_t idB,
                       std::vector<SSetLayout> layout);
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  // Links or unlinks the two markers through the hole's edit.
  void Go(CHole& hole, Way towards, std::unique_ptr<CUndoAction>* action) const;

  Way way;
  MarkerType type;
  std::int32_t idA;
  std::int32_t idB;
  std::vector<SSetLayout> layout;
};

class CLinkMarkerAction final : public CMarkerLinkingAction {
 public:
  CLinkMarkerAction(CHole* hole, MarkerType type, std::int32_t idA, std::int32_t idB,
                    std::vector<SSetLayout> layout)
      : CMarkerLinkingAction(hole, Way::Link, type, idA, idB, std::move(layout)) {}
  std::string GetDescription() const override { return "link marker"; }
};

class CUnlinkMarkerAction final : public CMarkerLinkingAction {
 public:
  CUnlinkMarkerAction(CHole* hole, MarkerType type, std::int32_t idA, std::int32_t idB,
                      std::vector<SSetLayout> layout)
      : CMarkerLinkingAction(hole, Way::Unlink, type, idA, idB, std::move(layout)) {}
  std::string GetDescription() const override { return "unlink marker"; }
};

// Filling and unfilling an area: each undone by the other, one body for both. Both read "link
// marker" in the menu, like linking.
class CMarkerFillingAction : public CEditAction<CHole> {
 public:
  std::string GetDescription() const override { return "link marker"; }

 protected:
  enum class Way { Flood, Unflood };
  CMarkerFillingAction(CHole* hole, Way way, std::int32_t markerId)
      : CEditAction(hole), way(way), markerId(markerId) {}
  void Undo(CHole& hole) override;
  std::unique_ptr<CUndoAction> Redo(CHole& hole) override;

 private:
  // Fills or unfills the set of the marker through the hole's edit.
  void Go(CHole& hole, Way towards, std::unique_ptr<CUndoAction>* action) const;

  Way way;
  std::int32_t markerId;
};

class CFloodAction final : public CMarkerFillingAction {
 public:
  CFloodAction(CHole* hole, std::int32_t markerId)
      : CMarkerFillingAction(hole, Way::Flood, markerId) {}
};

class CUnfloodAction final : public CMarkerFillingAction {
 public:
  CUnfloodAction(CHole* hole, std::int32_t markerId)
      : CMarkerFillingAction(hole, Way::Unflood, markerId) {}
};
