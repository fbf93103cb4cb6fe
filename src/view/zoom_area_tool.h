#pragma once

#include "view/pointer_tool.h"

class CZoomState;

// Zooms into the rectangle dragged on the view, then hands over to the measure tool.
class CZoomAreaTool : public CPointerTool {
 public:
  // The client rectangle is the one of the last paint.
  CZoomAreaTool(CZoomState& zoom, const SRect& client) : zoom(zoom), client(client) {}

  // The rectangle from the press point.
  SPress Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // One rectangle per choice of the tool, whether it zoomed or not; also after a paint ended the
  // drag and nothing changed.
  AfterRelease Released() override { return AfterRelease::Measure; }

 private:
  CZoomState& zoom;
  const SRect& client;
};
