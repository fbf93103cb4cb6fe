#pragma once

#include <optional>

#include "platform/draw_surface.h"
#include "view/draw_layout.h"
#include "view/offset_readout.h"

class CCourse;
class CHoleTransform;
class CZoomState;

// What a picture of the course view includes; on the screen all three are on.
struct SPictureOptions {
  bool withScale = true;
  bool withTargetAndReference = true;
  bool withHoleNumbers = true;
};

// Selects the view font on the surface and lays out the client rectangle.
SDrawLayout PrepareViewSurface(CDrawSurface& surface, const SRect& client);

// Draws what the course view shows, the current hole or the whole course, fitted into the
// zoomed client rectangle: the screen's drawing without selection boxes. A recorded surface
// gets no background fill. Nothing is drawn without a course or holes.
std::optional<SOffsetTexts> DrawCoursePicture(CDrawSurface& surface, CCourse* course,
                                              bool wholeCourse, const SDrawLayout& layout,
                                              const CZoomState& zoom,
                                              const SDisplayPreferences& preferences,
                                              const SPictureOptions& options,
                                              CHoleTransform& transform);
