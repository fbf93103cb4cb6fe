#include "imagery/heights_from_elevation.h"

#include <unordered_set>

#include "history/undo_group.h"
#include "imagery/elevation_model.h"
#include "model/course.h"
#include "model/move_markers.h"

namespace {

// The markers of the hole that take heights, in walking order: the listed ones, or all. A
// target that follows the greens is moved by them, not by the model.
std::vector<std::int32_t> MarkersToSet(CHole& hole, const std::vector<std::int32_t>* only) {
  std::unordered_set<std::int32_t> listed;
  if (only) listed.insert(only->begin(), only->end());
  std::vector<std::int32_t> ids;
  for (const MarkerType type : kMarkerTypes) {
    if (type == MarkerType::Tgt && !hole.targetSet) continue;
    std::vector<CMarker*> markers;
    hole.GetTypeList(type)->CollectMarkers(markers);
    for (const CMarker* marker : markers) {
      if (!only || listed.count(marker->markerId)) ids.push_back(marker->markerId);
    }
  }
  return ids;
}

void SetHeightsInHole(CHole& hole, const std::vector<std::int32_t>* only, CElevationModel& model,
                      CUndoGroup& group, SHeightCounts& counts) {
  // Collected first: moving a green may place the automatic target again.
  const std::vector<std::int32_t> ids = MarkersToSet(hole, only);
  std::vector<SGeoPosition> positions;
  positions.reserve(ids.size());
  for (const std::int32_t id : ids) {
    const CMarker* marker = hole.FindMarker(id);
    positions.push_back({marker->latitude, marker->longitude});
  }
  const std::vector<std::optional<double>> heights = model.HeightsAt(positions);
  std::vector<std::int32_t> lifted;
  std::vector<double> altitudes;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!heights[i]) {
      ++counts.kept;
      continue;
    }
    ++counts.set;
    if (hole.FindMarker(ids[i])->altitude == *heights[i]) continue;
    lifted.push_back(ids[i]);
    altitudes.push_back(*heights[i]);
  }
  // One batch for the hole: the automatic target follows the lifted greens once.
  std::size_t next = 0;
  MoveMarkersInto(group, hole, lifted, [&](CMarker& marker) {
    while (next < lifted.size() && lifted[next] != marker.markerId) ++next;
    if (next < lifted.size()) marker.altitude = altitudes[next++];
  });
}

}  // namespace

SHeightCounts SetHeightsFromElevation(CCourse& course, const SHeightTarget& target,
                                      CElevationModel& model,
                                      std::unique_ptr<CUndoAction>* action) {
  SHeightCounts counts;
  auto group = std::make_unique<CUndoGroup>();
  if (target.scope == SHeightTarget::Scope::Course) {
    for (const auto& hole : course.holes) SetHeightsInHole(*hole, nullptr, model, *group, counts);
  } else if (target.hole >= 0 && target.hole < course.GetHoleCount()) {
    CHole& hole = *course.holes[static_cast<std::size_t>(target.hole)];
    const bool listed = target.scope == SHeightTarget::Scope::Markers;
    SetHeightsInHole(hole, listed ? &target.markerIds : nullptr, model, *group, counts);
  }
  if (action && group->IsWorthKeeping()) *action = std::move(group);
  return counts;
}
