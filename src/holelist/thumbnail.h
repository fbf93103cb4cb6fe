#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/marker_type.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/hole_transform.h"
#include "view/pixel_cover.h"

class CHole;
class CMarkerSet;
class CPlanUnderlay;

inline constexpr SRgb kSelectedFrameColour{0, 255, 0};
inline constexpr SRgb kCurrentNumberColour{255, 0, 0};

// A thumbnail's markers as last drawn into a picture of their own, with what they were drawn
// from: shown again while the hole bears the same revision and the thumbnail keeps its size.
struct SThumbnailPicture {
  std::unique_ptr<CKeptPicture> picture;
  const CHole* hole = nullptr;
  std::uint64_t revision = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// One small picture of a hole in the hole list, with its number.
class CThumbnail {
 public:
  CThumbnail(std::int32_t index, CHole& hole) : index(index), hole(&hole) {
    // Fitted again at every paint, drawn once per change of the hole: no places to keep.
    transform.KeepPlaces(false);
  }

  std::int32_t index;
  SRect rectangle;
  CHole* hole;
  CHoleTransform transform;
  bool selected = false;
  SPoint lastPoint;
  // On surfaces that keep pixels, the markers are drawn once per change of the hole.
  SThumbnailPicture kept;

  // Fits the hole into the rectangle and draws it, the underlay (imagery) inside the frame
  // under the markers; the current hole's number is red. Where the surface keeps pictures, the
  // markers come from the kept one, drawn again (fitted as into a rectangle of the same size at
  // 0, 0) once the hole changed.
  void Draw(CDrawSurface& surface, bool current, const CPlanUnderlay* underlay = nullptr);

 private:
  // Draws the hole's markers as the transform places them, inside the surface's clip around
  // the thumbnail's rectangle there.
  void DrawMarkers(CDrawSurface& surface, const SRect& framed);
  // Shows the kept picture, drawn again first when stale; false when the surface keeps none.
  bool ShowKept(CDrawSurface& surface);
  void DrawPointSet(CDrawSurface& surface, const CMarkerSet& set);
  void DrawAreaSet(CDrawSurface& surface, const CMarkerSet& set);

  std::vector<SPoint> points;
  // The fit's mapping while the markers are drawn.
  SPixelMap toPixel;
  // The pixels the type being drawn has covered, while a dense hole is drawn at the detail of
  // its pixels; null otherwise.
  CPixelCover* cover = nullptr;
  CPixelCover pixelCover;
};

// The strip above thumbnail index (or below the last one), where dragged holes are dropped.
class CThumbnailGap {
 public:
  explicit CThumbnailGap(std::int32_t index) : index(index) {}

  std::int32_t index;
  SRect rectangle;
};
