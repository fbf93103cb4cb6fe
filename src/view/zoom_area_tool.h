#pragma once

#include "view/pointer_tool.h"
#include "view/rubber_figure.h"

class CZoomState;

// Zooms into the rectangle dragged on the view, then hands over to the measure tool.
class CZoomAreaTool : public CPointerTool {
 public:
  // The client rectangle is the one of the last paint.
  CZoomAreaTool(CZoomState& zoom, const SRect& client) : zoom(zoom), client(client) {}

  void Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void Move(SPoint p, CDrawSurface& feedback) override;
  SToolOutcome Release(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  bool Escape(CDrawSurface& feedback) override;
  void Repainted() override { rectangle.Forget(); }
  void Cancel() override { rectangle.Forget(); }

 private:
  CZoomState& zoom;
  const SRect& client;
  CRubberRect rectangle;
};
