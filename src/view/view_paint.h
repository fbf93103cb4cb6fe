#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw_surface.h"
#include "view/draw_layout.h"
#include "view/offset_readout.h"

class CCourse;
class CHoleTransform;
class CZoomState;

// What the course view keeps from one paint: the layout for the pointer tools and the texts
// for the main frame's offset read-outs.
struct SViewPaint {
  SDrawLayout layout;
  SOffsetTexts offsets;
};

// Paints the course view: the whole course or the current hole with its scale and selection
// boxes, and the marks on the markers that go with the selection (`alongside`), fitted into the
// zoomed client rectangle; a course without holes shows that it has no data yet. Draws nothing
// at all, and gives nothing, without a course. The view ends any rubber band of its pointer
// tools before it paints.
std::optional<SViewPaint> PaintCourseView(CDrawSurface& surface, CCourse* course, bool wholeCourse,
                                          const SRect& client, const CZoomState& zoom,
                                          const SDisplayPreferences& preferences,
                                          CHoleTransform& transform,
                                          const std::vector<std::int32_t>& selection,
                                          const std::vector<std::int32_t>& alongside = {});
