/*
 * Keeps the plane positions, heights and extent of one hole's markers in step with the hole at the
 * least cost. Update picks the cheapest way that still holds: do nothing, turn the stored offsets,
 * follow the noted moves, or build anew. Places, offsets and the type and set starts share one
 * walking order, so a marker's type, set and index give its slot in both lists. Whatever path
 * changes the places also raises the version.
 */
#include "view/hole_plan.h"

#include <algorithm>
#include <limits>

#include "model/hole.h"

namespace {

// The turn is left out on purpose: offsets are taken before it, so they stay good when only the
// rotation differs.
bool SameOrigin(const SLocalFrame& a, const SLocalFrame& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude &&
         a.radius == b.radius;
}

// Whether a value of the place bounds the extent, so that moving it may shrink the extent.
bool Bounds(const SPlaced& place, const SPlanExtent& extent) {
  // Exact comparison works because the extent holds copies of these same values, not recomputed
  // ones.
  return place.x == extent.minX || place.x == extent.maxX || place.y == extent.minY ||
         place.y == extent.maxY || place.height == extent.minHeight ||
         place.height == extent.maxHeight;
}

void Widen(SPlanExtent& extent, const SPlaced& place) {
  extent.minX = std::min(extent.minX, place.x);
  extent.maxX = std::max(extent.maxX, place.x);
  extent.minY = std::min(extent.minY, place.y);
  extent.maxY = std::max(extent.maxY, place.y);
  extent.minHeight = std::min(extent.minHeight, place.height);
  extent.maxHeight = std::max(extent.maxHeight, place.height);
}

}  // namespace

void CHolePlan::Update(const CHole& of, const SLocalFrame& through, double turn, Need need) {
  if (known && hole == &of && SameOrigin(frame, through)) {
    const bool turned = turn != rotation;
    const bool unchanged = revision == of.Revision();
    // A plan that was only measured answers an Extent request, but a request for places falls
    // through to Build.
    if (unchanged && !turned && (placed || need == Need::Extent)) return;
    if (placed) {
      // The new turn must be in the frame before Follow, which projects the moved markers through
      // it.
      frame = through;
      rotation = turn;
      if (unchanged) {
        TurnAll();
        return;
      }
      if (const SHoleMoves* moves = of.MovesSince(revision)) {
        if (Follow(of, *moves)) {
          // The moved markers already have the new turn; this brings the others to it from their
          // offsets.
          if (turned) TurnAll();
          revision = of.Revision();
          ++version;
          return;
        }
      }
    }
  }
  // Build rewrites every place, so it does not matter how far a Follow that gave up had got.
  hole = &of;
  frame = through;
  rotation = turn;
  Build(of, need);
}

void CHolePlan::Clear() {
  // The version goes on from its old value, so a reader comparing versions cannot meet an earlier
  // number again.
  const std::uint64_t changes = version;
  *this = CHolePlan();
  version = changes + 1;
}

std::size_t CHolePlan::FirstOfType(MarkerType type) const {
  return IsMarkerType(type) ? typeStarts[TypeIndex(type)] : places.size();
}

void CHolePlan::Build(const CHole& of, Need need) {
  std::size_t markers = 0;
  for (const auto& list : of.typeLists) markers += static_cast<std::size_t>(list.MarkerCount());
  placed = need == Need::Places;
  if (placed) {
    places.clear();
    offsets.clear();
    places.reserve(markers);
    offsets.reserve(markers);
  } else {
    // Measured only: what was kept before is out of date, and its memory goes.
    places = {};
    offsets = {};
  }
  // The box grows from the first marker, the heights from 0; kept in locals while the markers
  // go by, a large hole is measured at the speed of its memory.
  constexpr double kFar = std::numeric_limits<double>::infinity();
  double minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar, minHeight = 0, maxHeight = 0;
  std::size_t seen = 0;
  for (const MarkerType type : kMarkerTypes) {
    const std::size_t t = TypeIndex(type);
    typeStarts[t] = seen;
    setStarts[t].clear();
    for (const auto& set : of.GetTypeList(type)->sets) {
      // Set starts count from the start of their type. If a type begins at place 10 with sets of
      // 3, 0 and 2 markers, they are 0, 3 and 3, and the second marker of the third set is place
      // 10 + 3 + 1 = 14.
      if (placed) setStarts[t].push_back(seen - typeStarts[t]);
      seen += set->markers.size();
      for (const auto& marker : set->markers) {
        double east = 0, north = 0, x = 0, y = 0;
        PlanOffset(frame, marker, east, north);
        TurnOffset(frame, east, north, x, y);
        const double height = marker.altitude - frame.altitude;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minHeight = std::min(minHeight, height);
        maxHeight = std::max(maxHeight, height);
        if (placed) {
          offsets.push_back({east, north});
          places.push_back({marker.markerId, x, y, height});
        }
      }
    }
  }
  // Without markers the box would still be infinite, so the zero extent is used.
  extent = seen > 0 ? SPlanExtent{minX, maxX, minY, maxY, minHeight, maxHeight} : SPlanExtent{};
  // The extra entry closes the last type, so typeStarts[type + 1] is the end of every type.
  typeStarts[kMarkerTypeCount] = seen;
  count = seen;
  revision = of.Revision();
  known = true;
  ++version;
}

bool CHolePlan::Follow(const CHole& of, const SHoleMoves& moves) {
  std::vector<std::size_t> changed;
  // A place that bounded the extent before it moved may leave it smaller.
  bool shrinks = false;
  if (moves.targetsReplaced && !FollowTargets(of, changed, shrinks)) return false;
  for (const std::int32_t id : moves.moved) {
    CMarkerIndex::SPlace at;
    if (!of.Locate(id, at)) {
      // A target that was put anew: its places were taken again above.
      if (moves.targetsReplaced) continue;
      return false;
    }
    if (at.type == MarkerType::Tgt && moves.targetsReplaced) continue;
    const std::size_t type = TypeIndex(at.type);
    if (at.set >= setStarts[type].size()) return false;
    const std::size_t index = typeStarts[type] + setStarts[type][at.set] + at.index;
    // A slot outside the type or holding another id means the layout is no longer the one
    // recorded, so the caller must build anew.
    if (index >= typeStarts[type + 1] || places[index].markerId != id) return false;
    // This has to look at the old place, before Place overwrites it.
    shrinks = shrinks || Bounds(places[index], extent);
    Place(index, of.GetTypeList(at.type)->sets[at.set]->markers[at.index]);
    changed.push_back(index);
  }
  if (shrinks) {
    MeasureExtent();
  } else {
    // Widening alone can only grow the box: had the marker at maxX 200 moved to 150, 200 would
    // remain, hence the full measure above.
    for (const std::size_t index : changed) Widen(extent, places[index]);
  }
  return true;
}

bool CHolePlan::FollowTargets(const CHole& of, std::vector<std::size_t>& changed,
                              bool& shrinks) {
  const auto& sets = of.GetTypeList(MarkerType::Tgt)->sets;
  std::size_t targets = 0;
  for (const auto& set : sets) targets += set->markers.size();
  const std::size_t type = TypeIndex(MarkerType::Tgt);
  const std::size_t first = typeStarts[type];
  // Another number of targets would shift the places of the types after them, so nothing is
  // touched and the plan is rebuilt.
  if (targets != typeStarts[type + 1] - first) return false;
  std::vector<std::size_t>& starts = setStarts[type];
  // The same total may be split into sets differently, so the set starts are taken again.
  starts.clear();
  std::size_t at = first;
  for (const auto& set : sets) {
    starts.push_back(at - first);
    for (const CMarker& marker : set->markers) {
      shrinks = shrinks || Bounds(places[at], extent);
      places[at].markerId = marker.markerId;
      Place(at, marker);
      changed.push_back(at++);
    }
  }
  return true;
}

void CHolePlan::Place(std::size_t at, const CMarker& marker) {
  SOffset& offset = offsets[at];
  PlanOffset(frame, marker, offset.east, offset.north);
  SPlaced& place = places[at];
  place.height = marker.altitude - frame.altitude;
  TurnOffset(frame, offset.east, offset.north, place.x, place.y);
}

void CHolePlan::TurnAll() {
  ++version;
  // Turning from the stored offsets, not from the last x and y, keeps rounding from adding up over
  // many turns. Heights do not depend on the turn.
  for (std::size_t i = 0; i < places.size(); ++i) {
    TurnOffset(frame, offsets[i].east, offsets[i].north, places[i].x, places[i].y);
  }
  MeasureExtent();
}

void CHolePlan::MeasureExtent() {
  extent = {};
  if (places.empty()) return;
  // Only the box starts at the first place; the heights start at 0 as in Build, so heights of 3 to
  // 8 give a range of 0 to 8.
  extent.minX = extent.maxX = places.front().x;
  extent.minY = extent.maxY = places.front().y;
  for (const SPlaced& place : places) Widen(extent, place);
}
