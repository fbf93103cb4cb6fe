#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CCourse;
class CElevationModel;
class CUndoAction;

// Which markers take their heights from an elevation model.
struct SHeightTarget {
  enum class Scope {
    // The listed markers of one hole (the selection).
    Markers,
    // Every marker of one hole.
    Hole,
    // Every marker of every hole.
    Course,
  };
  Scope scope = Scope::Course;
  // The hole's index, for the first two.
  int hole = 0;
  std::vector<std::int32_t> markerIds;

  static SHeightTarget Markers(int hole, std::vector<std::int32_t> ids) {
    return {Scope::Markers, hole, std::move(ids)};
  }
  static SHeightTarget Hole(int hole) { return {Scope::Hole, hole, {}}; }
  static SHeightTarget Course() { return {Scope::Course, 0, {}}; }
};

// How many markers took a height from the model and how many kept theirs (outside the
// model or on its no-data cells).
struct SHeightCounts {
  int set = 0;
  int kept = 0;
};

// Sets the altitude of the target's markers to the ground height the model gives at their
// positions, each a "move marker" of the hole, all gathered in one group handed out through
// `action` (absent: the change is made and the group dropped; nothing changed: no action).
// A target that follows the greens is left to follow them.
SHeightCounts SetHeightsFromElevation(CCourse& course, const SHeightTarget& target,
                                      CElevationModel& model, std::unique_ptr<CUndoAction>* action);
