/*
 * Turns a drag into a zoom: the press creates a gesture, whose end passes the drawn rectangle to
 * the shared zoom state.
 */
#include "view/zoom_area_tool.h"

#include <memory>

#include "view/rubber_figure.h"
#include "view/zoom_state.h"

namespace {

// The rectangle to zoom into.
class CZoomRectangle final : public CRubberGesture<CRubberRect> {
 public:
  CZoomRectangle(CZoomState& zoom, const SRect& client, SPoint start)
      : CRubberGesture(start), zoom(zoom), client(client) {}

  SGestureEnd Finish(SPoint, SPointerKeys, CDrawSurface& feedback) override {
    figure.Finish(feedback, client);
    // An area that is empty, or covers the whole zoomed rectangle, leaves the zoom alone and
    // reports false.
    return {.zoomChanged = zoom.ZoomToArea(client, figure.Result())};
  }

 private:
  CZoomState& zoom;
  const SRect& client;
};

}  // namespace

SPress CZoomAreaTool::Press(SPoint p, SPointerKeys, CDrawSurface&) {
  return SPress::Gesture(std::make_unique<CZoomRectangle>(zoom, client, p));
}
