/*
 * Keeps a hole's content, its modified state and a revision by which a view can tell whether what
 * it saw still holds. SetModified takes a new revision and drops the move notes, while NoteMoved
 * takes one and adds to them, so MovesSince answers only when nothing but noted moves happened in
 * between. Lookups by marker id go through markerIndex, which gives the type, set and index where
 * the marker stands.
 */
#include "model/hole.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Revisions of every hole of the run, never handed out twice: a hole made where a deleted one
// was never bears a revision a view saw of the old one.
std::atomic<std::uint64_t> lastRevision{0};

// fetch_add returns the value before the addition, so the first revision is 1. Relaxed order is
// enough, as the numbers only have to differ and guard no other data.
std::uint64_t NextRevision() {
  return lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

// More moves than this since a view last looked make it look at every marker again anyway.
constexpr std::size_t kMovesNoted = std::size_t{1} << 18;

}  // namespace

CHole::CHole() {
  Clear();
}

// The base starts fresh instead of being copied; CopyContentFrom then sets the modified flag from
// the source.
CHole::CHole(const CHole& source) : CModifiedFlag() {
  Clear();
  CopyContentFrom(source, true);
}

void CHole::ClearModified() {
  CModifiedFlag::ClearModified();
  typeLists.ForEachExisting([](CMarkerTypeList& list) { list.ClearModified(); });
  offset.ClearModified();
}

bool CHole::IsModifiedDeep() const {
  if (IsModified()) return true;
  const CTypeListArray& lists = typeLists;
  if (std::any_of(lists.begin(), lists.end(),
                  [](const auto& list) { return list.IsModifiedDeep(); })) {
    return true;
  }
  return offset.IsModified();
}

// A change of any kind cannot be told as a list of moved markers, so the notes go and MovesSince
// returns null for views that saw an earlier revision.
void CHole::SetModified() {
  CModifiedFlag::SetModified();
  revision = NextRevision();
  moveNotes.reset();
}

// With notes begun at revision 10 and the hole now at 12, a view that saw 11 gets all moves since
// 10, some of which it may know already. One that saw 9 gets null, because the change leading to
// 10 is not in the notes. The result belongs to the notes and ends when they are dropped.
const SHoleMoves* CHole::MovesSince(std::uint64_t earlier) const {
  if (!moveNotes || earlier < moveNotes->since || earlier > revision) return nullptr;
  return &moveNotes->moves;
}

void CHole::NoteMoved(std::span<const std::int32_t> markerIds, bool targetsReplaced) {
  // Calls the base on purpose: this class's own SetModified would drop the notes that are being
  // added to.
  CModifiedFlag::SetModified();
  // The notes start from the revision the first move was made on, so a view that saw exactly that
  // one can still use them.
  const std::uint64_t before = revision;
  revision = NextRevision();
  if (!moveNotes) {
    moveNotes = std::make_unique<SMoveNotes>();
    moveNotes->since = before;
  }
  SHoleMoves& moves = moveNotes->moves;
  // Ids are added without looking for repeats, so one marker dragged for long fills the notes too.
  // Past the limit they are dropped but the new revision stays, which sends views back to looking
  // at everything; the next move begins new notes.
  if (moves.moved.size() + markerIds.size() > kMovesNoted) {
    moveNotes.reset();
    return;
  }
  moves.moved.insert(moves.moved.end(), markerIds.begin(), markerIds.end());
  // Once set, it stays set until the notes are dropped.
  moves.targetsReplaced = moves.targetsReplaced || targetsReplaced;
}

// The hole ends unmodified yet with a new revision, so the modified flag alone does not tell a
// view that the content went.
void CHole::Clear() {
  revision = NextRevision();
  moveNotes.reset();
  markerIndex.Clear();
  name.clear();
  typeLists.ForEachExisting([](CMarkerTypeList& list) { list.Clear(); });
  targetSet = false;
  offset.ZeroOffset();
  ClearModified();
}

// Clear runs before anything is read, so the source must be another hole; given itself, the hole
// would end up empty.
void CHole::CopyContentFrom(const CHole& source, bool keepIdentity) {
  Clear();
  name = source.name;
  for (const MarkerType type : kMarkerTypes) {
    // Lists that neither hole has stay unmade.
    if (source.typeLists.Exists(type) || typeLists.Exists(type)) {
      typeLists[type].CopyFrom(source.typeLists[type], keepIdentity);
    }
  }
  targetSet = source.targetSet;
  // Goes by the source's own flag, not by those of its lists or offset. Either branch also settles
  // this hole's flag after the copying.
  if (source.IsModified()) {
    SetModified();
  } else {
    ClearModified();
  }
}

bool CHole::SetName(const std::string& text) {
  if (text == name) return false;
  name = text;
  SetModified();
  return true;
}

bool CHole::SetComment(const std::string& text) {
  if (text == comment) return false;
  comment = text;
  SetModified();
  return true;
}

CMarkerTypeList* CHole::GetTypeList(MarkerType type) {
  return IsMarkerType(type) ? &typeLists[type] : nullptr;
}

const CMarkerTypeList* CHole::GetTypeList(MarkerType type) const {
  return IsMarkerType(type) ? &typeLists[type] : nullptr;
}

const CMarkerSet* CHole::GetSet(MarkerType type, int index) const {
  const CMarkerTypeList* list = GetTypeList(type);
  if (!list || index < 0 || index >= static_cast<int>(list->sets.size())) return nullptr;
  return list->sets[static_cast<std::size_t>(index)].get();
}

// The const lookup does the work, and the cast only gives back the write access this non-const
// hole already had. Null passes through.
CMarkerSet* CHole::GetSet(MarkerType type, int index) {
  return const_cast<CMarkerSet*>(std::as_const(*this).GetSet(type, index));
}

const CMarker* CHole::GetMarker(MarkerType type, PositionCode position) const {
  const CMarkerTypeList* list = GetTypeList(type);
  return list ? list->MarkerAt(position) : nullptr;
}

CMarker* CHole::GetMarker(MarkerType type, PositionCode position) {
  return const_cast<CMarker*>(std::as_const(*this).GetMarker(type, position));
}

CMarker* CHole::FindMarker(std::int32_t markerId) {
  return markerIndex.Find(typeLists, markerId);
}

const CMarker* CHole::FindMarker(std::int32_t markerId) const {
  return markerIndex.Find(typeLists, markerId);
}

// Goes by the marker's id, not its address, so a copy bearing the same id finds the set in this
// hole.
const CMarkerSet* CHole::FindSetOf(const CMarker* marker) const {
  return marker ? FindSetOf(marker->markerId) : nullptr;
}

CMarkerSet* CHole::FindSetOf(const CMarker* marker) {
  return marker ? FindSetOf(marker->markerId) : nullptr;
}

const CMarkerSet* CHole::FindSetOf(std::int32_t markerId) const {
  CMarkerIndex::SPlace place;
  if (!markerIndex.Find(typeLists, markerId, &place)) return nullptr;
  return typeLists[place.type].sets[place.set].get();
}

CMarkerSet* CHole::FindSetOf(std::int32_t markerId) {
  return const_cast<CMarkerSet*>(std::as_const(*this).FindSetOf(markerId));
}

CMarkerTypeList* CHole::FindTypeListOf(const CMarker* marker) {
  CMarkerIndex::SPlace place;
  if (!marker || !markerIndex.Find(typeLists, marker->markerId, &place)) return nullptr;
  return &typeLists[place.type];
}

MarkerType CHole::FindTypeOf(const CMarker* marker, int& position) const {
  position = 0;
  return marker ? FindTypeOf(marker->markerId, position) : MarkerType::None;
}

// Position is 0 both for a marker not found and for the first one of a list; only the returned
// type tells them apart.
MarkerType CHole::FindTypeOf(std::int32_t markerId, int& position) const {
  position = 0;
  CMarkerIndex::SPlace place;
  if (!markerIndex.Find(typeLists, markerId, &place)) return MarkerType::None;
  // The place counted through the list: the markers of the sets before, then the index.
  const auto& sets = typeLists[place.type].sets;
  // For index 1 in the third set, after sets of 3 and 2 markers, the position is 1 + 3 + 2 = 6.
  std::size_t flat = place.index;
  for (std::size_t s = 0; s < place.set; ++s) flat += sets[s]->markers.size();
  position = static_cast<int>(flat);
  return place.type;
}

// A hole without a reference marker yields fallbackMarker, so callers need no null check but
// cannot see from the result that it is missing; GetMarker returns null in that case.
const CMarker& CHole::GetReferenceMarker() const {
  const CMarker* m = typeLists[MarkerType::Ref].MarkerAt(PosFirst);
  return m ? *m : fallbackMarker;
}

const CMarker& CHole::GetTargetMarker() const {
  const CMarker* m = typeLists[MarkerType::Tgt].MarkerAt(PosFirst);
  return m ? *m : fallbackMarker;
}
