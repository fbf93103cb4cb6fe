#pragma once

#include <cstdint>
#include <optional>

#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"

// The mark around the marker the pointer has snapped to: a square drawn inverted around it,
// wider than a selection box, so that drawing it again erases it like the other feedback.
class CSnapMark {
 public:
  // Half the side of the square around a marker drawn with the symbol size.
  static std::int32_t HalfSizeFor(std::int32_t symbolSize);

  // Moves the mark to the pixel with the half size, or takes it away for none: the mark drawn
  // before is erased first; nothing is drawn when it stays where it is.
  void Show(std::optional<SPoint> at, std::int32_t halfSize, CDrawSurface& feedback);
  void Erase(CDrawSurface& feedback) { Show(std::nullopt, 0, feedback); }
  // The picture was painted again and took the mark with it.
  void Forget() { shown.reset(); }
  bool IsShown() const { return shown.has_value(); }

 private:
  void Draw(SPoint at, std::int32_t half, CDrawSurface& feedback) const;

  std::optional<SPoint> shown;
  std::int32_t shownHalf = 0;
};
