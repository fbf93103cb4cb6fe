#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "model/marker_change.h"

class CHole;
class CUndoGroup;

// Moves the hole's markers named by the identities, in their order, each to what `change` makes
// of a copy of it, through the hole's MoveMarkers, and adds the moves' undo action to the group.
// Identities the hole does not hold are passed over. The change of a marker is made just before
// its move, so it sees the moves made before it (a reference moved earlier, say); the automatic
// target follows the moved greens once.
void MoveMarkersInto(CUndoGroup& group, CHole& hole, std::span<const std::int32_t> markerIds,
                     const MarkerChange& change);
// The same as one undo step: the group of the moves, empty when nothing moved.
[[nodiscard]] std::unique_ptr<CUndoGroup> MoveMarkers(CHole& hole,
                                                      std::span<const std::int32_t> markerIds,
                                                      const MarkerChange& change);
