#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/marker.h"
#include "model/marker_type.h"

class CHole;
struct SHoleMoves;

// A marker of the origin hole as the view places it: its plane position seen from the origin
// and its height above the base altitude.
struct SPlaced {
  std::int32_t markerId = 0;
  double x = 0;
  double y = 0;
  double height = 0;
};

// The box of the places in the plane and the range of their heights, 0 included.
struct SPlanExtent {
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
  double minHeight = 0;
  double maxHeight = 0;
  friend bool operator==(const SPlanExtent&, const SPlanExtent&) = default;
};

// Where the markers of one hole lie in the plane seen from a frame (its reference and the view's
// turn), in walking order (types 0 to 9, sets and markers in order), with their extent. It is
// kept while the hole bears the revision it was made at; after moves of markers it looks again
// only at the markers that moved, and after a turn it turns what it has, so that an edit of a
// large hole does not measure every marker again.
class CHolePlan {
 public:
  // What an update is for: a fit that only maps needs the extent alone, drawing and hit tests
  // the places too.
  enum class Need { Extent, Places };

  // Brings the plan up to the hole as it is now, seen through the frame; `rotation` is the angle
  // of the frame's turn, which tells one turn from another.
  void Update(const CHole& hole, const SLocalFrame& frame, double rotation, Need need);
  // Forgets everything: the next update works the plan out afresh.
  void Clear();

  const std::vector<SPlaced>& Places() const { return places; }
  // How many markers the plan was made from, also when it keeps no places.
  std::size_t Count() const { return count; }
  // Grows whenever the places change.
  std::uint64_t Version() const { return version; }
  // Where the markers of the type begin among the places.
  std::size_t FirstOfType(MarkerType type) const;
  const SPlanExtent& Extent() const { return extent; }

 private:
  // The plan made anew from every marker of the hole, its places kept or only measured.
  void Build(const CHole& hole, Need need);
  // Follows the moves the hole noted; false when they cannot be followed.
  bool Follow(const CHole& hole, const SHoleMoves& moves);
  // The target list made anew with as many markers: their places again. `shrinks` notes a
  // place that bounded the extent.
  bool FollowTargets(const CHole& hole, std::vector<std::size_t>& changed, bool& shrinks);
  // Looks again at the marker that lies at the place.
  void Place(std::size_t at, const CMarker& marker);
  // Every place turned by the frame's rotation, and the extent measured again.
  void TurnAll();
  void MeasureExtent();

  const CHole* hole = nullptr;
  std::uint64_t revision = 0;
  SLocalFrame frame;
  double rotation = 0;
  bool known = false;
  // The places are at hand, not only measured.
  bool placed = false;
  std::size_t count = 0;
  std::vector<SPlaced> places;
  // The east and north metres of each place before the turn.
  struct SOffset {
    double east = 0;
    double north = 0;
  };
  std::vector<SOffset> offsets;
  std::array<std::size_t, kMarkerTypeCount + 1> typeStarts{};
  // For each type, where each of its sets begins among the places of the type.
  std::array<std::vector<std::size_t>, kMarkerTypeCount> setStarts;
  SPlanExtent extent;
  std::uint64_t version = 0;
};
