#include "view/view_drag.h"

#include "view/zoom_navigation.h"

CViewDrag::CViewDrag(CZoomState& zoom, const SRect& client, CZoomHost& host, SPoint pressPoint)
    : zoom(zoom),
      client(client),
      host(host),
      before(zoom),
      anchor(pressPoint),
      lastPoint(pressPoint),
      origin(ZoomedOrigin(zoom, client)),
      anchorZoom(zoom.zoom) {}

void CViewDrag::Preview(SPoint p, SPointerKeys, CDrawSurface&) {
  if (zoom.zoom != anchorZoom) {
    // The wheel zoomed meanwhile: the drag goes on from the picture as it is now.
    anchorZoom = zoom.zoom;
    anchor = lastPoint;
    origin = ZoomedOrigin(zoom, client);
  }
  lastPoint = p;
  // From the anchor, not from the last move, so that the pixels of a long drag add up exactly.
  const SPoint moved{origin.x + (p.x - anchor.x), origin.y + (p.y - anchor.y)};
  if (MoveZoomedOrigin(zoom, client, moved)) host.ZoomChanged();
}

SGestureEnd CViewDrag::Finish(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  Preview(p, keys, feedback);
  return {};
}

void CViewDrag::Cancel(CDrawSurface*) {
  if (zoom.scrollX == before.scrollX && zoom.scrollY == before.scrollY) return;
  zoom.SetScrollX(before.scrollX);
  zoom.SetScrollY(before.scrollY);
  host.ZoomChanged();
}
