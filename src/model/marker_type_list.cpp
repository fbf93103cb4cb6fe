/*
 * Keeps the ordered marker sets of one type list: finds markers by identity or flat position,
 * moves sets and markers in and out, and restores the list's normal form. Lookups scan the sets in
 * order, so their cost grows with the number of markers held. Edits set the modified flag of the
 * list or of the sets they touch. AppendSet finishes with Normalise, whereas CreateSet, DetachSet
 * and MoveMarkerBetweenSets leave that to the caller, who can then keep set pointers until a
 * multi-step edit is done.
 */
#include "model/marker_type_list.h"

#include <algorithm>
#include <utility>

void CMarkerTypeList::ClearModified() {
  // The qualified name is needed: a plain ClearModified() here would call this function again
  // without end.
  CModifiedFlag::ClearModified();
  for (auto& s : sets) s->ClearModified();
}

bool CMarkerTypeList::IsModifiedDeep() const {
  if (IsModified()) return true;
  return std::any_of(sets.begin(), sets.end(), [](const auto& s) { return s->IsModifiedDeep(); });
}

CMarkerSet* CMarkerTypeList::CreateSet(DisplayMode mode) {
  sets.push_back(std::make_unique<CMarkerSet>(mode));
  SetModified();
  return sets.back().get();
}

CMarkerSet* CMarkerTypeList::FindLastSetOfMode(std::optional<DisplayMode> mode, bool create) {
  for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
    if (!mode || (*it)->displayMode == *mode) return it->get();
  }
  if (create && mode) return CreateSet(*mode);
  return nullptr;
}

int CMarkerTypeList::MarkerCount() const {
  int count = 0;
  for (const auto& s : sets) count += s->GetCount();
  return count;
}

const CMarkerSet* CMarkerTypeList::FindSetOf(std::int32_t markerId) const {
  for (const auto& s : sets) {
    if (s->FindMarker(markerId)) return s.get();
  }
  return nullptr;
}

CMarkerSet* CMarkerTypeList::FindSetOf(std::int32_t markerId) {
  // The const overload does the search; casting const away is valid because this list is itself
  // not const here.
  return const_cast<CMarkerSet*>(std::as_const(*this).FindSetOf(markerId));
}

CMarker* CMarkerTypeList::FindMarker(std::int32_t markerId) {
  for (const auto& s : sets) {
    if (CMarker* m = s->FindMarker(markerId)) return m;
  }
  return nullptr;
}

const CMarker* CMarkerTypeList::FindMarker(std::int32_t markerId) const {
  for (const auto& s : sets) {
    if (const CMarker* m = std::as_const(*s).FindMarker(markerId)) return m;
  }
  return nullptr;
}

const CMarker* CMarkerTypeList::MarkerAt(PositionCode position) const {
  if (position == PosFirst || position == PosLast) {
    for (const auto& s : sets) {
      if (s->GetCount() > 0) return s->GetAt(position);
    }
    return nullptr;
  }
  if (position < 0) return nullptr;
  // Counts down through the sets: with sets of 3 and 4 markers, position 5 passes the first,
  // leaving k = 2, the third marker of the second set.
  int k = position;
  for (const auto& s : sets) {
    if (k < s->GetCount()) return &s->markers[static_cast<std::size_t>(k)];
    k -= s->GetCount();
  }
  return nullptr;
}

CMarker* CMarkerTypeList::MarkerAt(PositionCode position) {
  return const_cast<CMarker*>(std::as_const(*this).MarkerAt(position));
}

// Compares identities, not addresses, so a copy that kept its identity is found too.
int CMarkerTypeList::FlatIndexOf(const CMarker* marker) const {
  if (!marker) return PosNone;
  int before = 0;
  for (const auto& s : sets) {
    for (int i = 0; i < s->GetCount(); ++i) {
      if (s->markers[static_cast<std::size_t>(i)].markerId == marker->markerId) return before + i;
    }
    before += s->GetCount();
  }
  return PosNone;
}

// The pointers lead into the sets' own storage, so they last only until a set is next edited.
void CMarkerTypeList::CollectMarkers(std::vector<CMarker*>& out) const {
  out.clear();
  for (const auto& s : sets) {
    for (auto& m : s->markers) out.push_back(&m);
  }
}

// Ownership passes to the caller; a null set, or one not in this list, gives null and changes
// nothing.
std::unique_ptr<CMarkerSet> CMarkerTypeList::DetachSet(const CMarkerSet* set) {
  auto it = std::find_if(sets.begin(), sets.end(), [set](const auto& s) { return s.get() == set; });
  if (!set || it == sets.end()) return nullptr;
  std::unique_ptr<CMarkerSet> detached = std::move(*it);
  sets.erase(it);
  SetModified();
  return detached;
}

std::unique_ptr<CMarkerSet> CMarkerTypeList::DetachSetOf(std::int32_t markerId) {
  return DetachSet(FindSetOf(markerId));
}

// Normalise may delete the set just added, if it is empty or its points merge into an earlier set,
// so don't keep a pointer to it across this call.
bool CMarkerTypeList::AppendSet(std::unique_ptr<CMarkerSet> set) {
  if (!set) return false;
  sets.push_back(std::move(set));
  SetModified();
  Normalise();
  return true;
}

// The other list must not be this one, since appending would invalidate the loop over its sets.
void CMarkerTypeList::AppendCopiesOf(const CMarkerTypeList& other, bool keepIdentity) {
  for (const auto& s : other.sets) {
    auto copy = std::make_unique<CMarkerSet>();
    copy->CopyFrom(*s, keepIdentity);
    AppendSet(std::move(copy));
  }
}

bool CMarkerTypeList::MoveMarkerBetweenSets(std::int32_t markerId, CMarkerSet& from,
                                            CMarkerSet& to, PositionCode position) {
  // IndexOf can answer with an end code, so it is resolved to a real index before the comparison
  // and cast below.
  const PositionCode at = from.ResolvePosition(from.IndexOf(markerId));
  if (at == PosNone) return false;
  // Where the marker goes in "to" as it is now, before the marker leaves "from".
  std::size_t insertIndex = 0;
  const std::size_t count = to.markers.size();
  if (position == PosFirst) {
    insertIndex = 0;
  } else if (position == PosLast) {
    insertIndex = count;
  } else if (position >= 0 && static_cast<std::size_t>(position) <= count) {
    insertIndex = static_cast<std::size_t>(position);
  } else {
    return false;
  }
  std::optional<CMarker> marker = from.DetachAt(at);
  // Within one set, the detach shifts later markers down by one: moving index 1 to position 3
  // inserts at 2.
  if (&from == &to && static_cast<std::size_t>(at) < insertIndex) --insertIndex;
  return to.InsertAt(std::move(*marker), static_cast<PositionCode>(insertIndex)) != 0;
}

// Sets are added directly rather than through AppendSet, so the copy keeps the source's sets one
// for one, without normalising.
void CMarkerTypeList::CopyFrom(const CMarkerTypeList& other, bool keepIdentity) {
  sets.clear();
  sets.reserve(other.sets.size());
  for (const auto& s : other.sets) {
    auto copy = std::make_unique<CMarkerSet>();
    copy->CopyFrom(*s, keepIdentity);
    sets.push_back(std::move(copy));
  }
  if (other.IsModified()) {
    SetModified();
  } else {
    ClearModified();
  }
}

// The order of the passes matters: a line cut to one marker must become points before point sets
// are merged. Points {A}, line {B} and line {C, D} end as one point set with A and B, and line {C,
// D}. Set pointers taken earlier may dangle afterwards.
void CMarkerTypeList::Normalise() {
  const auto oldSize = sets.size();
  std::erase_if(sets, [](const auto& s) { return s->markers.empty(); });
  if (sets.size() != oldSize) SetModified();

  for (auto& s : sets) {
    if (s->GetCount() < 2 && s->displayMode != DisplayMode::Individual) {
      s->displayMode = DisplayMode::Individual;
      s->SetModified();
    }
  }

  CMarkerSet* first = nullptr;
  for (auto it = sets.begin(); it != sets.end();) {
    if ((*it)->displayMode != DisplayMode::Individual) {
      ++it;
    } else if (!first) {
      // Stays valid through the erases below, which move the owning pointers but not the sets
      // themselves.
      first = it->get();
      ++it;
    } else {
      first->TakeAllFrom(**it);
      it = sets.erase(it);
      SetModified();
    }
  }
}

// The out parameter is written only when the answer is true; on false it keeps its old value.
bool CMarkerTypeList::IsNormalised(CMarkerSet** points) const {
  CMarkerSet* found = nullptr;
  for (const auto& set : sets) {
    if (set->markers.empty()) return false;
    if (set->displayMode != DisplayMode::Individual) {
      if (set->GetCount() < 2) return false;
    } else if (found) {
      return false;
    } else {
      found = set.get();
    }
  }
  if (points) *points = found;
  return true;
}

void CMarkerTypeList::Clear() {
  sets.clear();
  ClearModified();
}
