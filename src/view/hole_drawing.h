#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include "platform/draw_surface.h"
#include "view/draw_layout.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/offset_readout.h"
#include "view/pixel_cover.h"

class CCourse;
class CHole;
class CHoleTransform;
class CMarker;
class CMarkerSet;
class CUnits;
class CZoomState;

// Draws the current hole in plan: its marker sets with squares, lines and areas, the optional
// crosses and height lines, the scale bars and the boxes around selected markers.
class CHoleDrawing {
 public:
  CHoleDrawing(CDrawSurface& surface, const SDrawLayout& layout,
               const SDisplayPreferences& preferences, CHoleTransform& transform);

  // Background, current hole and scale, fitted into the zoomed client rectangle. Gives the
  // offset read-outs for the main frame, or nothing when the course has no hole.
  std::optional<SOffsetTexts> DrawHolePicture(CCourse& course, const CZoomState& zoom,
                                              bool withScale, bool withReferenceAndTarget);
  // The same for a hole of the course that need not be the current one, as on a printed page.
  std::optional<SOffsetTexts> DrawHolePicture(CCourse& course, CHole* hole,
                                              const CZoomState& zoom, bool withScale,
                                              bool withReferenceAndTarget);
  void DrawHole(const CHole& hole, bool includeReferenceAndTarget);
  // How the last hole picture was framed.
  const SHoleFrame& Frame() const { return frame; }
  void DrawScaleBars();
  // Inverts the box around each selected marker; drawing them twice restores the picture.
  // Identities not found in the hole are passed over.
  void DrawSelectionBoxes(const CHole& hole, const std::vector<std::int32_t>& selection);
  // A grey box, a pixel wider than a selection box, around each of the markers that go with the
  // selection's lines and areas; drawn over the picture, not inverted.
  void DrawAlongsideMarks(const CHole& hole, const std::vector<std::int32_t>& markers);

 private:
  // A set's markers come with their places, in the set's order.
  void DrawPointSet(const CMarkerSet& set, std::span<const SPlaced> placed, SRgb colour,
                    bool showMarkers, bool showHeights);
  void DrawAreaSet(std::span<const SPlaced> placed, SRgb colour, bool showMarkers,
                   bool showHeights);
  void DrawCross(SPoint p);
  void DrawHeightLine(double height, SPoint p);
  void DrawDistanceScale();
  void DrawHeightScale();

  CDrawSurface& surface;
  SDrawLayout layout;
  SDisplayPreferences preferences;
  CHoleTransform& transform;
  std::int32_t symbolSize = 1;
  std::vector<SPoint> points;
  SHoleFrame frame;
  // The pixels the type being drawn has covered, while a dense hole is drawn at the detail of
  // its pixels; null otherwise.
  CPixelCover* cover = nullptr;
  CPixelCover pixelCover;
};

// The colour of the marks on the markers that go with the selection.
inline constexpr SRgb kAlongsideMarkColour{128, 128, 128};

// The outline of a selection box of half-size s around p; pen and mode are the caller's.
void DrawBoxOutline(CDrawSurface& surface, SPoint p, std::int32_t s);
// The height line of a marker at p, `length` pixels of height long: down and to the right for a
// marker above the base altitude, up and to the left below it, ending in a tick of half-size s.
// Nothing for a length of 0. Pen and mode are the caller's.
void DrawHeightLineFigure(CDrawSurface& surface, SPoint p, std::int32_t length, std::int32_t s);

// The longest scale bar, in metres, of 1, 2 or 5 times a power of ten display units that is
// shorter than limit; start is 10 display units in metres. 0 when limit is not above 0.
double ScaleBarLength(double start, double limit);

// A scale bar: its length in metres and its label.
struct SScaleBar {
  double metres = 0;
  std::string label;
  friend bool operator==(const SScaleBar&, const SScaleBar&) = default;
};
// The distance and the height bar shorter than limit metres. Below one display unit the
// sequence carries on in the next smaller unit (yards to feet to inches, feet to inches,
// metres to centimetres), so that a deep zoom never labels its bar with 0. No bar (length 0)
// when limit is not above 0.
SScaleBar DistanceScaleBar(const CUnits& units, double limit);
SScaleBar HeightScaleBar(const CUnits& units, double limit);
