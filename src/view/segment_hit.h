#pragma once

#include <cstdint>
#include <optional>

#include "model/marker_type.h"
#include "platform/pixel_geometry.h"

class CHole;
class CHoleTransform;

// A press on a segment of a line or area: the marker it runs from, the place in that set where
// a marker goes to lie between the segment's two ends, the point of the segment nearest the
// press in the plane and the height there, interpolated between the two ends.
struct SSegmentHit {
  std::int32_t fromId = 0;
  PositionCode position = PosNone;
  double x = 0;
  double y = 0;
  double altitude = 0;
};

// How near a segment a press catches it, in pixels.
inline constexpr double kSegmentTolerance = 4;

// The segment of the type's lines and areas in the hole that passes nearest p, no farther than
// the tolerance, the closing segment of rings and areas among them; the first in walking order
// of equally near ones. None without one, or when the transform's last fit was of another hole.
std::optional<SSegmentHit> HitSegment(const CHoleTransform& transform, const CHole& hole,
                                      MarkerType type, SPoint p);
