#pragma once

#include "view/pointer_tool.h"
#include "view/zoom_state.h"

class CZoomHost;

// The view dragged by the middle button, or by the left one while Space is held: the picture
// follows the pointer, pixel for pixel, as far as the zoomed rectangle reaches. Every move
// scrolls through the zoom state, so the scroll bars show where the view is; Escape puts the
// view back where the press found it.
class CViewDrag final : public CPointerGesture {
 public:
  // The zoom state and client rectangle are the view's, of its last paint.
  CViewDrag(CZoomState& zoom, const SRect& client, CZoomHost& host, SPoint pressPoint);

  void Preview(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // Nothing is drawn on the picture; the drag goes on.
  bool Repainted() override { return true; }
  SGestureEnd Finish(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void Cancel(CDrawSurface* feedback) override;

 private:
  CZoomState& zoom;
  const SRect& client;
  CZoomHost& host;
  // Where the view was at the press, for Escape.
  CZoomState before;
  // The pointer and the zoomed rectangle's corner the drag is measured from: those of the
  // press, or of the last move before the wheel changed the zoom.
  SPoint anchor;
  SPoint lastPoint;
  SPoint origin;
  double anchorZoom;
};
