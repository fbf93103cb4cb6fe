// Removing many markers of a hole in one pass. Each type list loses its markers as removing them
// one at a time would leave it (a line cut down to one marker becomes a separate point and joins
// the list's points, an area cut below three corners an open line), but each removal costs a
// few steps and the list is put together once at the end; the automatic target follows the
// removed greens once.
#include <array>
#include <deque>
#include <utility>

#include "model/hole.h"
#include "model/hole_snapshot.h"
#include "model/marker_actions.h"

namespace {

// Where a marker lies in its type list.
struct SLocation {
  std::size_t set = 0;
  std::size_t index = 0;
};

// One normalised type list losing markers. The markers stay where they are until Finish; what
// removing each one at a time would do to the sets is followed in counts and in the order of
// the set of points, which takes in every line cut down to one marker.
class CListRemoval {
 public:
  explicit CListRemoval(CMarkerTypeList& list) : list(list), sets(list.sets.size()) {
    for (std::size_t s = 0; s < sets.size(); ++s) {
      sets[s].live = list.sets[s]->markers.size();
      if (list.sets[s]->displayMode == DisplayMode::Individual) {
        points = s;
        pointsLive = sets[s].live;
      }
    }
  }

  // Takes out the marker at the place it had when the removal began; false when it is out
  // already.
  bool Remove(const SLocation& at) {
    SSet& physical = sets[at.set];
    if (physical.gone.empty()) physical.gone.resize(list.sets[at.set]->markers.size());
    if (physical.gone[at.index]) return false;
    physical.gone[at.index] = true;
    if (at.set == points || physical.merged) {
      RemovePoint();
    } else {
      RemoveFromLine(at.set);
    }
    return true;
  }

  // Whether the marker at the place is out already.
  bool IsOut(const SLocation& at) const {
    const SSet& set = sets[at.set];
    return !set.gone.empty() && set.gone[at.index];
  }

  // Puts the list together: the markers taken out go, and the sets emptied or merged.
  void Finish() {
    if (points != kNone && !pointsOrder.empty()) {
      std::vector<CMarker> gathered;
      gathered.reserve(pointsLive);
      for (const SLocation& at : pointsOrder) {
        if (!IsOut(at)) gathered.push_back(std::move(list.sets[at.set]->markers[at.index]));
      }
      list.sets[points]->markers = std::move(gathered);
      sets[points].gone.clear();
    }
    std::vector<std::unique_ptr<CMarkerSet>> kept;
    kept.reserve(list.sets.size());
    for (std::size_t s = 0; s < sets.size(); ++s) {
      if (sets[s].erased) continue;
      const std::vector<bool>& gone = sets[s].gone;
      if (!gone.empty()) {
        std::size_t i = 0;
        std::erase_if(list.sets[s]->markers, [&gone, &i](const CMarker&) { return gone[i++]; });
      }
      kept.push_back(std::move(list.sets[s]));
    }
    list.sets = std::move(kept);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct SSet {
    // Markers left, for a line or an area.
    std::size_t live = 0;
    // Out of the list: emptied, or merged into the set of points.
    bool erased = false;
    // Its markers belong to the set of points now.
    bool merged = false;
    // The markers taken out, by their index; empty until one is.
    std::vector<bool> gone;
  };

  void RemovePoint() {
    list.sets[points]->SetModified();
    if (--pointsLive > 0) return;
    // The set of points emptied: it goes.
    sets[points].erased = true;
    points = kNone;
    pointsOrder.clear();
    list.SetModified();
  }

  void RemoveFromLine(std::size_t s) {
    CMarkerSet& set = *list.sets[s];
    set.SetModified();
    const std::size_t live = --sets[s].live;
    // A filled area needs three corners; with fewer it falls back to an open line.
    if (set.displayMode == DisplayMode::FloodFilled && live < 3) {
      set.displayMode = DisplayMode::Joined;
      set.SetModified();
      set.SetClosed(false);
    }
    if (live >= 2) return;
    // One marker left: a separate point, which joins the list's points.
    set.displayMode = DisplayMode::Individual;
    set.SetModified();
    if (points == kNone) {
      points = s;
      pointsLive = 1;
      return;
    }
    if (pointsOrder.empty()) {
      // The points in their order, from now on with other sets' markers among them.
      for (std::size_t i = 0; i < list.sets[points]->markers.size(); ++i) {
        pointsOrder.push_back({points, i});
      }
    }
    list.SetModified();
    if (s < points) {
      // It comes first in the list: the points so far follow its marker.
      for (std::size_t i = set.markers.size(); i-- > 0;) pointsOrder.push_front({s, i});
      sets[points].merged = true;
      sets[points].erased = true;
      list.sets[points]->SetModified();
      points = s;
    } else {
      for (std::size_t i = 0; i < set.markers.size(); ++i) pointsOrder.push_back({s, i});
      sets[s].merged = true;
      sets[s].erased = true;
    }
    list.sets[points]->SetModified();
    ++pointsLive;
  }

  CMarkerTypeList& list;
  std::vector<SSet> sets;
  // The list's one set of points, if it has one.
  std::size_t points = kNone;
  // The points in order once another set's marker joined them; until then they are the set's
  // own markers.
  std::deque<SLocation> pointsOrder;
  std::size_t pointsLive = 0;
};

}  // namespace

bool CHole::RemoveMarkers(const std::vector<std::int32_t>& markerIds,
                          std::unique_ptr<CUndoAction>* action) {
  // A hole without a reference has no removable markers.
  if (!HasReference()) return false;
  std::unique_ptr<CHoleSnapshot> snapshot;
  if (action) snapshot = std::make_unique<CHoleSnapshot>(*this);
  std::vector<std::int32_t> removed;
  // The lists losing markers, each made when its first marker goes. Until they are finished
  // every marker stays where it was, so the index finds each one where the removal met it.
  std::array<std::unique_ptr<CListRemoval>, kMarkerTypeCount> lists;
  const auto finishLists = [&lists, this] {
    bool finished = false;
    for (auto& list : lists) {
      if (!list) continue;
      list->Finish();
      list.reset();
      finished = true;
    }
    if (finished) markerIndex.Clear();
  };
  // Removed greens the automatic target has yet to follow, and whether greens were left after
  // the first of them.
  std::size_t greensDue = 0;
  bool greensBetween = false;
  const auto greenGoes = [&greensDue, &greensBetween, this] {
    // The first since the target last followed: the list still holds every green.
    if (greensDue++ == 0) greensBetween = typeLists[MarkerType::Grn].MarkerCount() > 1;
  };
  for (const std::int32_t id : markerIds) {
    CMarkerIndex::SPlace place;
    const CMarker* marker = markerIndex.Find(typeLists, id, &place);
    // The automatic target's identity: the target it names may be due, or the marker that holds
    // it may leave before the target is placed and would take it.
    const bool targetIdentity = greensDue > 0 && id == automaticTargetId;
    if (!marker && !targetIdentity) continue;
    if (marker && place.type == MarkerType::Ref) {
      // Removing the reference empties the hole.
      finishLists();
      Clear();
      greensDue = 0;
      removed.push_back(id);
      break;
    }
    if (!marker || place.type == MarkerType::Tgt || targetIdentity) {
      // Targets are few: each goes as on its own, once the greens removed before it have moved
      // the automatic target.
      finishLists();
      FollowGreens(std::exchange(greensDue, 0), greensBetween);
      if (RemoveMarker(id, kNoUndo)) removed.push_back(id);
      markerIndex.Clear();
      continue;
    }
    const std::size_t type = TypeIndex(place.type);
    CMarkerTypeList& list = typeLists[place.type];
    if (!lists[type]) {
      if (!list.IsNormalised()) {
        // The first removal from an untidy list rearranges all of it; the next ones find the
        // markers where that left them.
        if (place.type == MarkerType::Grn && !targetSet) greenGoes();
        CMarkerTypeList::SRemovedMarker out;
        list.RemoveMarker(id, out);
        markerIndex.Clear();
        removed.push_back(id);
        continue;
      }
      lists[type] = std::make_unique<CListRemoval>(list);
    }
    const bool green = place.type == MarkerType::Grn;
    if (green && !targetSet && !lists[type]->IsOut({place.set, place.index})) {
      greenGoes();
    }
    if (!lists[type]->Remove({place.set, place.index})) continue;
    removed.push_back(id);
  }
  finishLists();
  FollowGreens(greensDue, greensBetween);
  if (removed.empty()) return false;
  SetModified();
  if (action) {
    *action =
        std::make_unique<CRemoveMarkerAction>(this, std::move(removed), std::move(snapshot));
  }
  return true;
}
