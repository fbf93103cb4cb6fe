#pragma once

#include "platform/pixel_geometry.h"
#include "view/hole_transform.h"

class CZoomState;

// The factor one notch of the mouse wheel zooms by: the ratio of neighbouring steps of the zoom
// table, so that a notch is about one press of "Zoom in".
inline constexpr double kWheelZoomRatio = 1.25;
// The platforms count a wheel's turn in eighths of a degree; a notch of an ordinary wheel is 15
// degrees. Touchpads and fine wheels send parts of a notch.
inline constexpr double kWheelNotch = 120;

// The view's side of a zoom or scroll made by the pointer or the keys: the scroll bars follow
// and the picture is painted again.
class CZoomHost {
 public:
  virtual ~CZoomHost() = default;
  virtual void ZoomChanged() = 0;
};

// Where the zoomed rectangle's top left corner lies in client coordinates: the picture is drawn
// from there.
SPoint ZoomedOrigin(const CZoomState& zoom, const SRect& client);
// Scrolls so that the zoomed rectangle's top left corner lies at `origin`, or as near as the
// rectangle reaches: the picture moves with it, pixel for pixel. True when the scroll position
// changed; at zoom 1 there is nothing to scroll.
bool MoveZoomedOrigin(CZoomState& zoom, const SRect& client, SPoint origin);

// Multiplies the zoom by the factor, from 1 up to the end of the zoom table (or up to a deeper
// zoom a rectangle chose). A zoom between the table's factors has the step of a zoom to an
// area, from which "Zoom in" and "Zoom out" go on to the neighbouring factors. True when the
// zoom changed.
bool ScaleZoom(CZoomState& zoom, double factor);

// The ground under the middle of pixel p, as `fit`'s holes lie in the zoomed rectangle of the
// zoom state and client.
SPlanePoint GroundUnder(SPoint p, const CHoleTransform& fit, const CZoomState& zoom,
                        const SRect& client);
// Scrolls so that the ground lies under the middle of pixel p, within half a pixel, in the
// picture the next paint fits into the client; as far as the zoomed rectangle reaches. Nothing
// moves while nothing is fitted.
void BringGroundUnder(SPlanePoint ground, SPoint p, const CHoleTransform& fit, CZoomState& zoom,
                      const SRect& client);
