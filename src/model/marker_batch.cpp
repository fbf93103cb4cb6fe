// Adding runs of markers in one pass. The identities of every run are checked against the hole
// once, and each run goes straight where adding its markers one at a time would put them, with
// the automatic target placed once: a run costs in proportion to its own length, however many
// markers the hole holds or how many sets its type list has.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "model/hole.h"
#include "model/hole_snapshot.h"
#include "model/marker_actions.h"

namespace {

bool IsDisplayMode(DisplayMode mode) {
  return mode == DisplayMode::Individual || mode == DisplayMode::Joined ||
         mode == DisplayMode::FloodFilled;
}

// How many markers of the run come before the first missing one.
std::size_t PresentCount(const SMarkerBatch& batch) {
  const auto missing = std::find(batch.markers.begin(), batch.markers.end(), nullptr);
  return static_cast<std::size_t>(missing - batch.markers.begin());
}

bool IsAddable(const SMarkerBatch& batch) {
  return IsMarkerType(batch.type) && IsDisplayMode(batch.mode);
}

// What holds an identity that a run brings, as the runs go into the hole: one marker at most
// may carry an identity, and the targets leave whenever the automatic target is placed again.
enum class Holder : std::uint8_t { Nobody, Marker, Target };

class CIdentityHolders {
 public:
  // Notes every identity the runs bring and which of them the hole holds already.
  CIdentityHolders(const CHole& hole, const std::vector<SMarkerBatch>& batches) {
    std::size_t count = 0;
    for (const SMarkerBatch& batch : batches) count += IsAddable(batch) ? PresentCount(batch) : 0;
    holders.reserve(count);
    for (const SMarkerBatch& batch : batches) {
      if (!IsAddable(batch)) continue;
      for (std::size_t i = 0, n = PresentCount(batch); i < n; ++i) {
        const std::int32_t id = batch.markers[i]->markerId;
        holders.try_emplace(id, Holder::Nobody);
        lowest = std::min(lowest, id);
        highest = std::max(highest, id);
      }
    }
    const CTypeListArray& lists = hole.typeLists;
    for (const MarkerType type : kMarkerTypes) {
      if (holders.empty()) break;
      if (!lists.Exists(type)) continue;
      for (const auto& set : lists[type].sets) {
        for (const CMarker& m : set->markers) {
          if (m.markerId < lowest || m.markerId > highest) continue;
          const auto known = holders.find(m.markerId);
          if (known == holders.end()) continue;
          if (type != MarkerType::Tgt) {
            known->second = Holder::Marker;
          } else if (known->second == Holder::Nobody) {
            Hold(m.markerId, Holder::Target);
          }
        }
      }
    }
  }

  bool IsFree(std::int32_t id) const {
    const auto known = holders.find(id);
    return known == holders.end() || known->second == Holder::Nobody;
  }
  void Hold(std::int32_t id, Holder holder) {
    holders[id] = holder;
    if (holder == Holder::Target) targets.push_back(id);
  }
  void Free(std::int32_t id) { holders[id] = Holder::Nobody; }

  // The targets went and the automatic one came under its identity, unless a marker holds that.
  void AutomaticTargetPlaced(std::int32_t automaticId) {
    for (const std::int32_t id : targets) {
      auto known = holders.find(id);
      if (known->second == Holder::Target) known->second = Holder::Nobody;
    }
    targets.clear();
    const auto known = holders.find(automaticId);
    if (known != holders.end() && known->second == Holder::Nobody) {
      Hold(automaticId, Holder::Target);
    }
  }

 private:
  std::unordered_map<std::int32_t, Holder> holders;
  // The identities whose holder is a target.
  std::vector<std::int32_t> targets;
  std::int32_t lowest = INT32_MAX;
  std::int32_t highest = INT32_MIN;
};

// Puts the set last in its list, as the set that last took a point always is.
void MoveToEnd(CMarkerTypeList& list, const CMarkerSet* set) {
  auto at = std::find_if(list.sets.rbegin(), list.sets.rend(),
                         [set](const auto& s) { return s.get() == set; });
  if (at == list.sets.rbegin()) return;
  const auto it = std::prev(at.base());
  std::rotate(it, std::next(it), list.sets.end());
  list.SetModified();
}

class CRunPlacer {
 public:
  CRunPlacer(CHole& hole, const std::vector<SMarkerBatch>& batches)
      : hole(hole), holders(hole, batches) {}

  // Adds the run; gives how many of its markers the hole took (0: the run was refused).
  std::size_t Add(const SMarkerBatch& batch) {
    if (!IsAddable(batch)) return 0;
    const std::size_t count = PresentCount(batch);
    if (count == 0) return 0;
    return batch.type == MarkerType::Ref || batch.type == MarkerType::Tgt
               ? AddReferenceOrTarget(batch, count)
               : AddToList(batch, count);
  }

  // The automatic target follows the greens once all of them are in.
  void PlaceDueTarget() {
    hole.FollowGreens(greensFollowed);
    greensFollowed = 0;
  }

 private:
  // What is known of a type list while the runs go in: whether it was normalised when first
  // met (after the first point every list is), and its set of points.
  struct SListState {
    bool known = false;
    CMarkerSet* points = nullptr;
  };

  // One reference, one target: the first marker is added when there is none yet, and the one
  // there moves to each later marker in turn.
  std::size_t AddReferenceOrTarget(const SMarkerBatch& batch, std::size_t count) {
    // The moves below find the marker by its identity, which a target that is due to go may
    // share with it meanwhile.
    PlaceDueTarget();
    CMarkerTypeList& list = hole.typeLists[batch.type];
    std::size_t done = 0;
    std::int32_t kept = 0;
    if (list.MarkerCount() == 0) {
      const CMarker& first = *batch.markers[0];
      if (!holders.IsFree(first.markerId)) return 0;
      holders.Hold(first.markerId, batch.type == MarkerType::Tgt ? Holder::Target : Holder::Marker);
      kept = list.AddMarker(first, false);
      if (batch.type == MarkerType::Tgt) hole.targetSet = true;
      done = 1;
    } else {
      kept = list.MarkerAt(PosFirst)->markerId;
    }
    for (; done < count; ++done) hole.MoveMarker(*batch.markers[done], kept, kNoUndo);
    if (count > 1 && batch.mode != DisplayMode::Individual) {
      // A file may hold a reference line; the run's mode then goes to it.
      CMarkerSet* set = hole.FindSetOf(kept);
      if (set && set->displayMode != DisplayMode::Individual) {
        set->SetDisplayMode(batch.mode);
        set->SetClosed(batch.closed);
      }
    }
    hole.SetModified();
    return count;
  }

  std::size_t AddToList(const SMarkerBatch& batch, std::size_t count) {
    const CMarker& first = *batch.markers[0];
    if (!holders.IsFree(first.markerId)) return 0;
    holders.Hold(first.markerId, Holder::Marker);
    // While the target follows the greens, it is placed again after every green.
    const bool targetFollows = batch.type == MarkerType::Grn && !hole.targetSet;
    if (targetFollows) holders.AutomaticTargetPlaced(hole.automaticTargetId);
    std::size_t taken = 1;
    while (taken < count && holders.IsFree(batch.markers[taken]->markerId)) {
      holders.Hold(batch.markers[taken++]->markerId, Holder::Marker);
    }

    CMarkerTypeList& list = hole.typeLists[batch.type];
    SListState& state = lists[batch.type];
    PlaceFirst(list, state, first);
    // The first marker is now the last point of the one set of points, and the list is
    // normalised.
    CMarkerSet* points = state.points;
    CMarkerSet* last = list.sets.back().get();
    const bool joins = batch.mode != DisplayMode::Individual;
    if (taken > 1 && joins && last->displayMode == DisplayMode::FloodFilled) {
      // A filled area takes no continuation: the run ends after its first marker.
      for (std::size_t i = 1; i < taken; ++i) holders.Free(batch.markers[i]->markerId);
      taken = 1;
    }
    if (taken > 1) {
      CMarkerSet* line = last;
      if (!joins) {
        MoveToEnd(list, points);
        line = points;
      } else if (last->displayMode == DisplayMode::Individual) {
        // The first marker and the rest start a new line.
        line = list.CreateSet(DisplayMode::Joined);
        points->MoveAtTo(PosLast, *line);
        if (points->markers.empty()) {
          // It stands just before the new line.
          list.sets.erase(list.sets.end() - 2);
          list.SetModified();
          state.points = nullptr;
        }
      }
      // Room for the run at once, still growing by doubling when many runs fill the points.
      const std::size_t needed = line->markers.size() + taken - 1;
      if (line->markers.capacity() < needed) {
        line->markers.reserve(std::max(needed, 2 * line->markers.capacity()));
      }
      for (std::size_t i = 1; i < taken; ++i) line->AppendCopy(*batch.markers[i]);
      if (joins) {
        line->SetDisplayMode(batch.mode);
        line->SetClosed(batch.closed);
      }
    }
    if (targetFollows) greensFollowed += taken;
    hole.SetModified();
    return taken;
  }

  // The first marker of a run goes in as a separate point.
  void PlaceFirst(CMarkerTypeList& list, SListState& state, const CMarker& first) {
    if (!state.known) {
      state.known = true;
      if (!list.IsNormalised(&state.points)) {
        // Normalising an untidy list also rearranges it: the list's own add does exactly that.
        list.AddMarker(first, false);
        list.IsNormalised(&state.points);
        return;
      }
    }
    if (state.points) {
      state.points->AppendCopy(first);
      MoveToEnd(list, state.points);
    } else {
      state.points = list.CreateSet(DisplayMode::Individual);
      state.points->AppendCopy(first);
    }
  }

  CHole& hole;
  CIdentityHolders holders;
  SByMarkerType<SListState> lists;
  // Greens added since the automatic target was last placed.
  std::size_t greensFollowed = 0;
};

}  // namespace

int CHole::AddMarkerSets(const std::vector<SMarkerBatch>& batches,
                         std::unique_ptr<CUndoAction>* action) {
  std::unique_ptr<CHoleSnapshot> snapshot;
  if (action) snapshot = std::make_unique<CHoleSnapshot>(*this);
  std::vector<SAddedRun> runs;
  CRunPlacer placer(*this, batches);
  int added = 0;
  for (const SMarkerBatch& batch : batches) {
    const std::size_t taken = placer.Add(batch);
    if (taken == 0) continue;
    ++added;
    if (!action) continue;
    SAddedRun& run = runs.emplace_back(
        SAddedRun{.type = batch.type, .markers = {}, .mode = batch.mode, .closed = batch.closed});
    run.markers.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i) {
      run.markers.push_back(CMarker::CopyWithSameIdentity(*batch.markers[i]));
    }
  }
  placer.PlaceDueTarget();
  if (added > 0 && action) {
    *action = std::make_unique<CAddMarkerAction>(this, std::move(runs), std::move(snapshot));
  }
  return added;
}
