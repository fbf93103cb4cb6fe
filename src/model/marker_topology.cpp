// How markers enter and leave the sets of one type list, and how sets are joined, cut and
// closed. These operations know nothing of undo; the hole's edits build on them.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "model/marker_type_list.h"

namespace {

bool AreEnds(PositionCode a, PositionCode b) {
  return (a == PosFirst && b == PosLast) || (a == PosLast && b == PosFirst);
}

// A rebuilt line or area takes back the mode and closed flag it had.
void GiveModeAndFlag(CMarkerSet& set, DisplayMode mode, bool closed) {
  set.SetDisplayMode(mode);
  set.SetClosed(closed);
}

}  // namespace

std::int32_t CMarkerTypeList::AddMarker(const CMarker& source, bool joinToLast) {
  // Copied first: the source may be a marker of this list, which the edit below can move.
  const CMarker marker = CMarker::CopyWithSameIdentity(source);
  if (!joinToLast) {
    auto points = std::find_if(sets.rbegin(), sets.rend(), [](const auto& s) {
      return s->displayMode == DisplayMode::Individual;
    });
    if (points == sets.rend()) {
      CreateSet(DisplayMode::Individual)->AppendCopy(marker);
    } else {
      (*points)->AppendCopy(marker);
      // The set that took the point goes last, so that a following join continues from it.
      auto it = std::prev(points.base());
      if (std::next(it) != sets.end()) {
        std::rotate(it, std::next(it), sets.end());
        SetModified();
      }
    }
    Normalise();
    return marker.markerId;
  }

  if (sets.empty()) return 0;
  CMarkerSet* last = sets.back().get();
  if (last->displayMode == DisplayMode::FloodFilled) return 0;
  if (last->displayMode == DisplayMode::Joined) {
    last->AppendCopy(marker);
  } else {
    // The last point placed and the new marker start a new line.
    CMarkerSet* line = CreateSet(DisplayMode::Joined);
    last->MoveAtTo(PosLast, *line);
    line->AppendCopy(marker);
  }
  Normalise();
  return marker.markerId;
}

bool CMarkerTypeList::RemoveMarker(std::int32_t markerId, SRemovedMarker& removed) {
  CMarkerSet* set = FindSetOf(markerId);
  if (!set) return false;
  const PositionCode index = set->ResolvePosition(set->IndexOf(markerId));
  removed.previousId = 0;
  removed.nextId = 0;
  if (set->displayMode != DisplayMode::Individual) {
    if (index > 0) removed.previousId = set->markers[static_cast<std::size_t>(index) - 1].markerId;
    if (index + 1 < set->GetCount()) {
      removed.nextId = set->markers[static_cast<std::size_t>(index) + 1].markerId;
    }
  }
  removed.displayMode = set->displayMode;
  removed.closed = set->closed;
  removed.marker = set->DetachAt(index);
  Normalise();
  return true;
}

bool CMarkerTypeList::ReinsertMarker(std::int32_t previousId, CMarker marker, DisplayMode mode,
                                     bool closed, std::int32_t nextId) {
  if (mode == DisplayMode::Individual) {
    FindLastSetOfMode(DisplayMode::Individual, true)->Append(std::move(marker));
    Normalise();
    return true;
  }

  CMarkerSet* previous = previousId != 0 ? FindSetOf(previousId) : nullptr;
  CMarkerSet* next = nextId != 0 ? FindSetOf(nextId) : nullptr;
  if (!previous && !next) return false;
  const bool previousIsPoint = previous && previous->displayMode == DisplayMode::Individual;
  const bool nextIsPoint = next && next->displayMode == DisplayMode::Individual;

  CMarkerSet* target = nullptr;
  if (previous == next && !nextIsPoint) {
    // Back between its neighbours in the same line.
    target = next;
    target->InsertAt(std::move(marker), next->ResolvePosition(next->IndexOf(nextId)));
  } else if (!previous) {
    if (!nextIsPoint) {
      target = next;
      target->InsertAt(std::move(marker), PosFirst);
    } else {
      target = CreateSet(mode);
      target->Append(std::move(marker));
      MoveMarkerBetweenSets(nextId, *next, *target, PosLast);
    }
  } else if (!next) {
    if (!previousIsPoint) {
      target = previous;
      target->Append(std::move(marker));
    } else {
      target = CreateSet(mode);
      MoveMarkerBetweenSets(previousId, *previous, *target, PosLast);
      target->Append(std::move(marker));
    }
  } else if (previousIsPoint && nextIsPoint) {
    // Both neighbours became separate points (also when they share the point set).
    target = CreateSet(mode);
    MoveMarkerBetweenSets(previousId, *previous, *target, PosLast);
    target->Append(std::move(marker));
    MoveMarkerBetweenSets(nextId, *next, *target, PosLast);
  } else if (previousIsPoint) {
    target = next;
    target->InsertAt(std::move(marker), PosFirst);
  } else if (nextIsPoint) {
    target = previous;
    target->Append(std::move(marker));
  } else {
    target = previous;
    target->Append(std::move(marker));
    target->TakeAllFrom(*next);
  }
  GiveModeAndFlag(*target, mode, closed);
  Normalise();
  return true;
}

bool CMarkerTypeList::Link(std::int32_t idA, std::int32_t idB) {
  if (idA == idB) return false;
  CMarkerSet* p = FindSetOf(idA);
  CMarkerSet* q = FindSetOf(idB);
  if (!p || !q || p->displayMode == DisplayMode::FloodFilled ||
      q->displayMode == DisplayMode::FloodFilled)
    return false;
  const PositionCode a = p->IndexOf(idA);
  const PositionCode b = q->IndexOf(idB);

  if (p == q && p->displayMode == DisplayMode::Joined) {
    // Closing a line into a ring.
    if (!AreEnds(a, b) || p->IsClosedRing()) return false;
    p->SetClosed(true);
  } else if (p->displayMode == DisplayMode::Joined && q->displayMode == DisplayMode::Joined) {
    // Two lines joined end to end.
    if (a == PosLast) {
      if (b == PosLast) {
        q->Reverse();
      } else if (b != PosFirst) {
        return false;
      }
      p->TakeAllFrom(*q);
    } else if (a == PosFirst) {
      if (b == PosFirst) {
        q->Reverse();
      } else if (b != PosLast) {
        return false;
      }
      q->TakeAllFrom(*p);
    } else {
      return false;
    }
  } else if (p->displayMode == DisplayMode::Joined) {
    // A line extended by a point.
    if (a == PosFirst) {
      p->Reverse();
    } else if (a != PosLast) {
      return false;
    }
    q->MoveAtTo(b, *p);
  } else if (q->displayMode == DisplayMode::Joined) {
    // A point joins a line.
    if (b == PosFirst) {
      q->Reverse();
    } else if (b != PosLast) {
      return false;
    }
    p->MoveAtTo(a, *q);
  } else {
    // Two points make a new line.
    CMarkerSet* line = CreateSet(DisplayMode::Joined);
    p->MoveAtTo(p->IndexOf(idA), *line);
    q->MoveAtTo(q->IndexOf(idB), *line);
  }
  Normalise();
  return true;
}

bool CMarkerTypeList::Unlink(std::int32_t idA, std::int32_t idB) {
  CMarkerSet* set = FindSetOf(idA);
  if (!set || set != FindSetOf(idB) || set->displayMode != DisplayMode::Joined) return false;
  const PositionCode a = set->IndexOf(idA);
  const PositionCode b = set->IndexOf(idB);
  if (AreEnds(a, b) && set->closed) {
    // A ring opens between its two ends.
    set->SetClosed(false);
    return true;
  }
  const int indexA = set->ResolvePosition(a);
  const int indexB = set->ResolvePosition(b);
  if (std::abs(indexA - indexB) != 1) return false;
  // The line is cut between them: the second part becomes a new line at the end of the list.
  CMarkerSet* tail = CreateSet(DisplayMode::Joined);
  // Moved in one go, not marker by marker: the tail of a long line is long too.
  const auto cut = set->markers.begin() + std::max(indexA, indexB);
  tail->markers.assign(std::make_move_iterator(cut), std::make_move_iterator(set->markers.end()));
  set->markers.erase(cut, set->markers.end());
  set->SetModified();
  tail->SetModified();
  Normalise();
  return true;
}

std::vector<SSetLayout> CMarkerTypeList::GetLayout() const {
  std::vector<SSetLayout> layout;
  layout.reserve(sets.size());
  for (const auto& s : sets) {
    SSetLayout& entry = layout.emplace_back();
    entry.displayMode = s->displayMode;
    entry.closed = s->closed;
    for (const auto& m : s->markers) entry.markerIds.push_back(m.markerId);
  }
  return layout;
}

bool CMarkerTypeList::RestoreLayout(const std::vector<SSetLayout>& layout) {
  std::vector<std::int32_t> held;
  std::vector<std::int32_t> wanted;
  for (const auto& s : sets) {
    for (const auto& m : s->markers) held.push_back(m.markerId);
  }
  for (const auto& entry : layout)
    wanted.insert(wanted.end(), entry.markerIds.begin(), entry.markerIds.end());
  std::sort(held.begin(), held.end());
  std::sort(wanted.begin(), wanted.end());
  if (held != wanted) return false;
  if (GetLayout() == layout) return true;

  std::multimap<std::int32_t, CMarker> pool;
  for (auto& s : sets) {
    for (auto& m : s->markers) {
      const std::int32_t id = m.markerId;
      pool.emplace(id, std::move(m));
    }
  }
  std::vector<std::unique_ptr<CMarkerSet>> rebuilt;
  rebuilt.reserve(layout.size());
  for (const auto& entry : layout) {
    auto set = std::make_unique<CMarkerSet>();
    set->displayMode = entry.displayMode;
    set->closed = entry.closed;
    for (const std::int32_t id : entry.markerIds) {
      auto it = pool.find(id);
      set->markers.push_back(std::move(it->second));
      pool.erase(it);
    }
    set->SetModified();
    rebuilt.push_back(std::move(set));
  }
  sets = std::move(rebuilt);
  SetModified();
  return true;
}
