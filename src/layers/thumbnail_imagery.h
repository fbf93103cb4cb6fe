#pragma once

#include <cstdint>
#include <vector>

#include "imagery/imagery_layer.h"
#include "view/plan_underlay.h"

class CImageryLayerStack;

// The imagery under the hole list's thumbnails: the stack's shown layers, each thumbnail's
// picture asked for beside the course view's so that neither drops what the other wants, and
// kept while nothing new came in. Pictures do not depend on where the list is scrolled.
class CThumbnailImagery : public CPlanUnderlay {
 public:
  // Pictures kept at most, the one used longest ago going first.
  static constexpr std::size_t kKeptPictures = 64;

  explicit CThumbnailImagery(CImageryLayerStack& stack);

  void DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                 const SRect& client) const override;

 private:
  struct SKept {
    const CImageryLayer* layer = nullptr;
    // The thumbnail's mapping, moved so that its picture's corner is pixel (0, 0).
    SViewMapping mapping;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t arrivals = 0;
    std::uint64_t used = 0;
    SImageryPicture picture;
  };
  const SImageryPicture& PictureOf(CImageryLayer& layer, const SViewMapping& mapping,
                                   std::int32_t width, std::int32_t height) const;

  CImageryLayerStack& stack;
  mutable std::vector<SKept> kept;
  mutable std::uint64_t uses = 0;
};
