#pragma once

#include "platform/draw_surface.h"

class CHoleTransform;

// What is drawn under the markers of a plan once it is fitted: imagery, say. The hole and
// the course pictures call it after the background and before any marker.
class CPlanUnderlay {
 public:
  virtual ~CPlanUnderlay() = default;
  // Draws on the surface for the fitted transform, within the client rectangle.
  virtual void DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                         const SRect& client) const = 0;
};
