#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "history/undo_action.h"
#include "model/marker.h"
#include "model/marker_batch.h"
#include "model/marker_change.h"
#include "model/marker_index.h"
#include "model/marker_type_list.h"
#include "model/offset_history.h"
#include "model/type_list_array.h"

class CBigEndianReader;
class CBigEndianWriter;
class CByteReader;
class CByteWriter;
class CXmlCourseReader;
namespace tinyxml2 {
class XMLPrinter;
}  // namespace tinyxml2
class CHoleSnapshot;
class CTargetState;

// What changed in a hole since an earlier revision when nothing but moves of markers did, so
// that a view which knows where the markers lay need only look again at those that moved.
struct SHoleMoves {
  // The markers moved, in the order they moved; an identity may come more than once.
  std::vector<std::int32_t> moved;
  // The targets were put anew: the automatic target followed the greens, or undo put back the
  // targets as they were.
  bool targetsReplaced = false;
};

// One hole: its name, comment, ten type lists of marker sets and its offset record.
class CHole : public CModifiedFlag {
 public:
  CHole();
  // Copies the content with identities kept (the comment and offset are not content).
  explicit CHole(const CHole& source);
  CHole& operator=(const CHole&) = delete;

  // Returned for a missing reference or target; never changed, copied or stored.
  inline static const CMarker fallbackMarker;
  // The identity the automatic target of this hole always carries, so that an action naming
  // the target still finds it after undo or redo placed it again. (Declared first: it fills
  // the gap after the modified flag, and a course may hold millions of empty holes.)
  std::int32_t automaticTargetId = CMarker::NewIdentity();
  std::string name;
  std::string comment;
  bool targetSet = false;
  CTypeListArray typeLists;
  COffsetHistory offset;

  void ClearModified();
  bool IsModifiedDeep() const;
  // A change of the hole's content, the order of its sets, its name or its comment: sets the
  // flag and takes a new revision.
  void SetModified();

  // Every change takes a revision from one counter shared by all holes, so a picture or a plan
  // of a hole made at a revision stays right while the hole bears it.
  std::uint64_t Revision() const { return revision; }
  // What changed since the revision, when only markers moved meanwhile; none when anything
  // else changed since, or more markers moved than the hole keeps note of.
  const SHoleMoves* MovesSince(std::uint64_t earlier) const;

  void Clear();
  void CopyContentFrom(const CHole& source, bool keepIdentity);

  const std::string& GetName() const { return name; }
  const std::string& GetComment() const { return comment; }
  bool SetName(const std::string& text);
  bool SetComment(const std::string& text);

  CMarkerTypeList* GetTypeList(MarkerType type);
  const CMarkerTypeList* GetTypeList(MarkerType type) const;
  // The set at the index of the type's list, the marker at the position of the list; nullptr
  // when there is none. A const hole hands out what cannot be changed, as every lookup does.
  CMarkerSet* GetSet(MarkerType type, int index);
  const CMarkerSet* GetSet(MarkerType type, int index) const;
  CMarker* GetMarker(MarkerType type, PositionCode position);
  const CMarker* GetMarker(MarkerType type, PositionCode position) const;
  // The marker with the identity; nullptr when the hole holds none. A const hole hands out a
  // marker that cannot be changed.
  CMarker* FindMarker(std::int32_t markerId);
  const CMarker* FindMarker(std::int32_t markerId) const;
  // The set holding the marker; nullptr when the hole holds none.
  CMarkerSet* FindSetOf(const CMarker* marker);
  const CMarkerSet* FindSetOf(const CMarker* marker) const;
  CMarkerSet* FindSetOf(std::int32_t markerId);
  const CMarkerSet* FindSetOf(std::int32_t markerId) const;
  CMarkerTypeList* FindTypeListOf(const CMarker* marker);
  MarkerType FindTypeOf(const CMarker* marker, int& position) const;
  MarkerType FindTypeOf(std::int32_t markerId, int& position) const;
  // Where the marker lies: its type, its set's index in the type list and its index in the set.
  bool Locate(std::int32_t markerId, CMarkerIndex::SPlace& place) const {
    return markerIndex.Find(typeLists, markerId, &place) != nullptr;
  }
  bool HasReference() const { return typeLists[MarkerType::Ref].MarkerCount() > 0; }
  bool HasTarget() const { return typeLists[MarkerType::Tgt].MarkerCount() > 0; }
  const CMarker& GetReferenceMarker() const;
  const CMarker& GetTargetMarker() const;
  COffsetHistory& GetOffset() { return offset; }
  const COffsetHistory& GetOffset() const { return offset; }

  // The binary hole record; the version selects the layout being read.
  bool ReadBinary(CByteReader& in, std::uint32_t version);
  bool WriteBinary(CByteWriter& out) const;

  // One hole element of the XML course file, its floating values read in the reader's number
  // mode. Writing prints the element, or nothing and false when the name or comment holds a
  // character XML cannot carry.
  void ReadXml(CXmlCourseReader& in);
  bool WriteXml(tinyxml2::XMLPrinter& out, const char* elementName) const;

  // The hole record of the big-endian course file (one layout for every version).
  bool ReadBigEndian(CBigEndianReader& in);
  bool WriteBigEndian(CBigEndianWriter& out) const;

  // --- Editing operations with undo ---
  // Each makes its change in one step, marks what it changed as modified and hands its undo
  // action out through `action`; a refusal changes nothing and hands out nothing. Without
  // `action` the change is made and the action dropped.

  // Returns the identity of the marker now in the hole, or 0. A second reference or target
  // moves the existing one instead. A marker whose identity the hole already holds is refused.
  std::int32_t AddMarker(MarkerType type, const CMarker& marker, bool joinToLast,
                         std::unique_ptr<CUndoAction>* action);
  // Adds the markers in order, up to the first missing one or the first whose identity the hole
  // holds by then: as points, or as one line or area of the mode (a reference or target moves
  // to the last one instead). Costs in proportion to the markers, plus one look at the hole.
  bool AddMarkers(MarkerType type, const std::vector<const CMarker*>& markers, DisplayMode mode,
                  bool closed, std::unique_ptr<CUndoAction>* action);
  // Adds the runs in turn, each as AddMarkers would, as one edit; gives how many of them added
  // markers (0: refused). A draft adds all the features of a hole this way.
  int AddMarkerSets(const std::vector<SMarkerBatch>& batches, std::unique_ptr<CUndoAction>* action);
  // Puts the marker into the line or area that holds `memberId`, at `position` of that set (an
  // index from 0 to its count, PosFirst or PosLast; the count puts it after the last marker,
  // which in a ring is between the last and the first), the set's mode and closed flag kept.
  // Returns its identity, or 0 for a set of separate points, a reference or target, a position
  // outside the set or an identity the hole holds already.
  std::int32_t InsertMarker(std::int32_t memberId, PositionCode position, const CMarker& marker,
                            std::unique_ptr<CUndoAction>* action);
  // Removing the reference empties the hole.
  bool RemoveMarker(const CMarker* marker, std::unique_ptr<CUndoAction>* action);
  bool RemoveMarker(std::int32_t markerId, std::unique_ptr<CUndoAction>* action);
  // Removes the markers in order, as RemoveMarker would one after the other, as one edit; costs
  // in proportion to the lists the markers leave, however many go.
  bool RemoveMarkers(const std::vector<std::int32_t>& markerIds,
                     std::unique_ptr<CUndoAction>* action);
  bool RemoveAll(std::unique_ptr<CUndoAction>* action);
  bool MoveMarker(const CMarker& values, const CMarker* marker,
                  std::unique_ptr<CUndoAction>* action);
  bool MoveMarker(const CMarker& values, std::int32_t markerId,
                  std::unique_ptr<CUndoAction>* action);
  // Moves the markers named by the identities, in their order, each to what `change` makes of a
  // copy of it, as MoveMarker would one after the other, as one edit; identities the hole does
  // not hold are passed over. The change of a marker is made just before its move, so it sees
  // the moves before it; the automatic target follows the greens once, after they moved (or
  // before a target of the batch moves). Gives how many markers moved.
  std::size_t MoveMarkers(std::span<const std::int32_t> markerIds, const MarkerChange& change,
                          std::unique_ptr<CUndoAction>* action);
  // Separate points are recreated under new identities; `identities`, when given, are used in
  // turn instead (redo passes the ones the first change gave).
  bool ChangeMarkerType(const std::vector<std::int32_t>& markerIds, MarkerType newType,
                        std::unique_ptr<CUndoAction>* action,
                        const std::vector<std::int32_t>* identities = nullptr);
  // Pasted markers take new identities, unless `keepIdentity` (redo) and none of them is in the
  // hole already.
  bool MergeHole(const CHole& other, std::unique_ptr<CUndoAction>* action,
                 bool keepIdentity = false);
  bool LinkMarkers(std::int32_t idA, std::int32_t idB, std::unique_ptr<CUndoAction>* action);
  bool UnlinkMarkers(std::int32_t idA, std::int32_t idB, std::unique_ptr<CUndoAction>* action);
  bool Flood(std::int32_t markerId, std::unique_ptr<CUndoAction>* action);
  bool Unflood(std::int32_t markerId, std::unique_ptr<CUndoAction>* action);

  // Takes the other hole's content under new identities (kept with `keepIdentity`, for redo);
  // the comment stays and the offset history becomes zero.
  bool ReplaceContent(const CHole& other, std::unique_ptr<CUndoAction>* action,
                      bool keepIdentity = false);
  void RemoveHoleOffsetHistory(std::unique_ptr<CUndoAction>* action);
  void RestoreHoleOffsetHistory(const COffsetHistory& saved);

  // Used by undo.
  void RestoreContent(const CHoleSnapshot& snapshot);
  void UndoAddMarker(std::int32_t markerId, MarkerType type, const CTargetState& targets);
  void ReinsertMarker(MarkerType type, const CTargetState& targets, std::int32_t previousId,
                      CMarker marker, DisplayMode mode, bool closed, std::int32_t nextId);
  void UndoMoveMarker(std::int32_t markerId, const CMarker& oldValues, const CTargetState& targets);
  // The markers back at their old values, the last first, and the targets as they were.
  void UndoMoveMarkers(std::span<const CMarker> oldValues, const CTargetState& targets);
  void RestoreLayout(MarkerType type, const std::vector<SSetLayout>& layout);
  void RestoreTargets(const CTargetState& targets);

  // The target follows the greens: removes every target and, when there are greens, places
  // one at their centre. `targetSet` stays false.
  void PlaceAutomaticTarget();
  void RemoveTargets();
  // The automatic target as placing it after each of `changes` changes of the greens, one after
  // another, leaves it; `greensBetween` tells whether greens were left after the first change.
  void FollowGreens(std::size_t changes, bool greensBetween = true);

 private:
  // The moves of markers since a revision, kept while nothing else changes.
  struct SMoveNotes {
    std::uint64_t since = 0;
    SHoleMoves moves;
  };
  // The markers moved, or the targets were put anew: a new revision that views can follow.
  void NoteMoved(std::span<const std::int32_t> markerIds, bool targetsReplaced = false);

  std::uint64_t revision;
  // Made with the first move after any other change, dropped at the next one.
  std::unique_ptr<SMoveNotes> moveNotes;
  // Lookups by identity; it checks each answer against the lists, so it needs no upkeep.
  mutable CMarkerIndex markerIndex;
};
