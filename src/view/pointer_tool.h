#pragma once

#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"

// The modifier keys held during a mouse event.
struct SPointerKeys {
  bool shift = false;
  bool ctrl = false;
};

// What the view does once a tool's gesture has ended.
struct SToolOutcome {
  // The zoom changed: the scroll bars follow and the picture is painted again.
  bool zoomChanged = false;
  // The tool has done its one job and the measure tool takes over.
  bool measureNext = false;
};

// One way the left button and the pointer act on the course view. Feedback is drawn inverted
// on the surface each event hands in, so that drawing it again erases it.
class CPointerTool {
 public:
  virtual ~CPointerTool() = default;

  virtual void Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) = 0;
  virtual void Move(SPoint p, CDrawSurface& feedback) = 0;
  virtual SToolOutcome Release(SPoint p, SPointerKeys keys, CDrawSurface& feedback) = 0;
  // Escape: the gesture in progress is abandoned and its feedback erased, nothing committed.
  // False when no gesture was in progress.
  virtual bool Escape(CDrawSurface& feedback) = 0;
  // The picture was painted again and took the feedback with it.
  virtual void Repainted() = 0;
  // The hole changed under the gesture: it is dropped without drawing anything.
  virtual void Cancel() = 0;
};
