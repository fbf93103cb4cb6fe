#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/marker_type.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/hole_transform.h"

class CHole;
class CMarkerSet;
class CPlanUnderlay;

inline constexpr SRgb kSelectedFrameColour{0, 255, 0};
inline constexpr SRgb kCurrentNumberColour{255, 0, 0};

// One small picture of a hole in the hole list, with its number.
class CThumbnail {
 public:
  CThumbnail(std::int32_t index, CHole& hole) : index(index), hole(&hole) {}

  std::int32_t index;
  SRect rectangle;
  CHole* hole;
  CHoleTransform transform;
  bool selected = false;
  SPoint lastPoint;

  // Fits the hole into the rectangle and draws it, the underlay (imagery) inside the frame
  // under the markers; the current hole's number is red.
  void Draw(CDrawSurface& surface, bool current, const CPlanUnderlay* underlay = nullptr);

 private:
  // A set's markers come with the places the fit worked out for them, in the set's order.
  void DrawPointSet(CDrawSurface& surface, const CMarkerSet& set, std::span<const SPlaced> placed);
  void DrawAreaSet(CDrawSurface& surface, std::span<const SPlaced> placed);

  std::vector<SPoint> points;
};

// The strip above thumbnail index (or below the last one), where dragged holes are dropped.
class CThumbnailGap {
 public:
  explicit CThumbnailGap(std::int32_t index) : index(index) {}

  std::int32_t index;
  SRect rectangle;
};
