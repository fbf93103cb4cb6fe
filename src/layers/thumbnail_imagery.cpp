/*
 * Draws the stack's shown layers under a thumbnail, using pictures kept from earlier draws.
 * DrawUnder moves the mapping to the thumbnail's own corner and asks PictureOf for each shown
 * layer, which returns a kept picture, renews it or makes a new one. Entries are matched by layer
 * address, so a Layers change empties them all.
 */
#include "layers/thumbnail_imagery.h"

#include <algorithm>

#include "layers/imagery_layer_stack.h"
#include "view/hole_transform.h"
#include "view/imagery_underlay.h"

CThumbnailImagery::CThumbnailImagery(CImageryLayerStack& stack) : stack(stack) {
  // A layer that went may leave its address to a new one.
  stack.Listen([this](ImageryChange change) {
    if (change == ImageryChange::Layers) kept.clear();
  });
}

// The returned reference points into `kept` and holds only until the next call, which may erase or
// move entries.
const SImageryPicture& CThumbnailImagery::PictureOf(CImageryLayer& layer,
                                                    const SViewMapping& mapping, std::int32_t width,
                                                    std::int32_t height) const {
  ++uses;
  // Read before the picture is asked for: pieces arriving meanwhile make the count differ next
  // time, so an incomplete picture is then renewed.
  const std::uint64_t arrivals = layer.Arrivals();
  const auto same = std::find_if(kept.begin(), kept.end(), [&](const SKept& k) {
    return k.layer == &layer && k.width == width && k.height == height && k.mapping == mapping;
  });
  if (same != kept.end()) {
    same->used = uses;
    // Nothing came in since, or nothing was missing: the picture is the best there is.
    if (same->picture.complete || same->arrivals == arrivals) return same->picture;
    same->picture = layer.PictureAside(mapping, {0, 0, width, height});
    same->arrivals = arrivals;
    return same->picture;
  }
  // `used` grows with each call, so the smallest one marks the entry unused for longest. Erasing
  // before adding keeps the list at 64 or fewer.
  if (kept.size() >= kKeptPictures) {
    kept.erase(std::min_element(kept.begin(), kept.end(),
                                [](const SKept& a, const SKept& b) { return a.used < b.used; }));
  }
  kept.push_back({.layer = &layer,
                  .mapping = mapping,
                  .width = width,
                  .height = height,
                  .arrivals = arrivals,
                  .used = uses,
                  .picture = layer.PictureAside(mapping, {0, 0, width, height})});
  return kept.back().picture;
}

void CThumbnailImagery::DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                                  const SRect& client) const {
  if (!transform.IsValid() || client.IsEmpty()) return;
  SViewMapping mapping = ImageryMappingOf(transform);
  // For a client corner at (10, 200), what fell on (15, 230) now falls on (5, 30) of the picture,
  // and the translation below puts it back.
  mapping.offsetX -= client.left;
  mapping.offsetY -= client.top;
  for (const CImageryUnderlay::SShownLayer& shown : stack.Shown()) {
    const SImageryPicture& picture =
        PictureOf(*shown.layer, mapping, client.Width(), client.Height());
    surface.DrawImage({picture.image.width, picture.image.height, picture.image.pixels.data()},
                      SImageTransform::Translation(client.left, client.top), shown.opacity);
  }
}
