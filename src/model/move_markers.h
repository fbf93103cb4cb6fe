#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class CHole;
class CMarker;
class CUndoGroup;

// Turns a copy of a marker's values, its identity kept, into the values the marker takes.
using MarkerChange = std::function<void(CMarker&)>;

// Moves the hole's markers named by the identities, in their order, each to what `change` makes
// of a copy of it, through the hole's MoveMarker, and adds each move's undo action to the group.
// Identities the hole does not hold are passed over. The change of a marker is made just before
// its move, so it sees the moves made before it (a reference moved earlier, say).
void MoveMarkersInto(CUndoGroup& group, CHole& hole, std::span<const std::int32_t> markerIds,
                     const MarkerChange& change);
// The same as one undo step: the group of the moves, empty when nothing moved.
[[nodiscard]] std::unique_ptr<CUndoGroup> MoveMarkers(CHole& hole,
                                                      std::span<const std::int32_t> markerIds,
                                                      const MarkerChange& change);
