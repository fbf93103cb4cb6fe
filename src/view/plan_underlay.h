#pragma once

#include <optional>

#include "platform/draw_surface.h"

class CHoleTransform;

// A patch of ground: its middle (radians) and half its width (metres).
struct SGroundArea {
  double latitude = 0;
  double longitude = 0;
  double halfWidth = 0;
};

// What is drawn under the markers of a plan once it is fitted: imagery, say. The hole and
// the course pictures call it after the background and before any marker.
class CPlanUnderlay {
 public:
  virtual ~CPlanUnderlay() = default;
  // Draws on the surface for the fitted transform, within the client rectangle.
  virtual void DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                         const SRect& client) const = 0;
  // The ground to show a hole over that has nothing else to be placed by (no markers, no hole
  // with a reference): the middle of the imagery, say. Nothing by default.
  virtual std::optional<SGroundArea> GroundToFrame() const { return std::nullopt; }
};
