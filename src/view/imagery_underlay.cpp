/*
 * Draws a stack of imagery layers beneath a plan and reports the ground area that the view can be
 * framed on. DrawUnder turns the view's transform into a pixel mapping once, then asks each layer
 * for a picture and paints it in list order, so later layers cover earlier ones.
 */
#include "view/imagery_underlay.h"

#include <algorithm>

#include "imagery/imagery_layer.h"
#include "view/hole_transform.h"

SViewMapping ImageryMappingOf(const CHoleTransform& transform) {
  const SPixelMap map = transform.PixelMap();
  return {.frame = map.frame,
          .scaleX = map.scaleX,
          .offsetX = map.offsetX,
          .scaleY = map.scaleY,
          .offsetY = map.offsetY};
}

std::optional<SGroundArea> CImageryUnderlay::GroundToFrame() const {
  for (const SShownLayer& shown : layers) {
    SGeoPosition centre;
    double halfWidth = 0;
    if (!shown.layer || !shown.layer->Footprint(centre, halfWidth)) continue;
    // The reach is capped: a half width of 300 stays 300, while 50000 becomes 1000.
    return SGroundArea{.latitude = centre.latitude,
                       .longitude = centre.longitude,
                       .halfWidth = std::min(halfWidth, kFramedHalfWidth)};
  }
  return std::nullopt;
}

void CImageryUnderlay::DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                                 const SRect& client) const {
  if (!transform.IsValid() || client.IsEmpty()) return;
  const SViewMapping mapping = ImageryMappingOf(transform);
  // The picture is held by reference until DrawImage has read it, so the lock must span fetching
  // and drawing.
  std::lock_guard lock(turns);
  for (const SShownLayer& shown : layers) {
    if (!shown.layer) continue;
    const SImageryPicture& picture = deadline
                                         ? shown.layer->CompletePicture(mapping, client, *deadline)
                                         : shown.layer->Picture(mapping, client);
    surface.DrawImage({picture.image.width, picture.image.height, picture.image.pixels.data()},
                      SImageTransform::Translation(picture.rect.left, picture.rect.top),
                      shown.opacity);
  }
}
