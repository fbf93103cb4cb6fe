#pragma once

#include <array>
#include <cstdint>

#include "model/marker_type.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"

// The pale green behind the course view and the thumbnails.
inline constexpr SRgb kBackgroundColour{235, 255, 235};
inline constexpr SRgb kBlack{0, 0, 0};

// Later types are drawn over earlier ones: areas first, then the reference and target.
inline constexpr std::array<MarkerType, kMarkerTypeCount> kMarkerDrawOrder = {
    MarkerType::Fway, MarkerType::Othr, MarkerType::Tree, MarkerType::Wat, MarkerType::Sand,
    MarkerType::OOB,  MarkerType::Grn,  MarkerType::Tee,  MarkerType::Ref, MarkerType::Tgt};

class CPlanUnderlay;

// How a plan frames a hole that has nothing of its own to be placed by: no reference, no marker.
enum class EmptyHoleFraming {
  // Not at all: the plan only says that the hole has no data yet, as pages and pictures do.
  NotFitted,
  // In the frame of a hole nearby, or over the imagery, as the editor shows it: the first marker
  // lands where the user clicks.
  Borrowed,
};

// Display preferences the drawing reads; the first three are switched in the View menu.
struct SDisplayPreferences {
  bool showMarkers = false;
  bool showHeightLines = false;
  bool imperialUnits = false;
  // Drawn under the markers once the plan is fitted (imagery); nothing by default.
  const CPlanUnderlay* underlay = nullptr;
  EmptyHoleFraming emptyHoles = EmptyHoleFraming::NotFitted;
};

// Where the parts of the course view go for one paint.
struct SDrawLayout {
  SRect client;
  // The horizontal distance scale, along the bottom right.
  SRect scale;
  // The vertical height scale, at the right edge above the distance scale.
  SRect height;
  std::int32_t charWidth = 0;
  std::int32_t lineHeight = 0;
};

SDrawLayout MakeDrawLayout(const SRect& client, const STextMetrics& metrics);

// The bold 10-point font of the course view and the thumbnails.
SFontSpec TenPointBoldFont(std::int32_t pixelsPerInchY);

// The drawing clip: the client rectangle and the pixel just beyond its right and bottom edges.
inline SRect ClipAround(const SRect& rect) {
  return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}
