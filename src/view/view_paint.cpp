#include "view/view_paint.h"

#include "model/course.h"
#include "view/course_drawing.h"
#include "view/hole_drawing.h"

std::optional<SViewPaint> PaintCourseView(CDrawSurface& surface, CCourse* course, bool wholeCourse,
                                          const SRect& client, const CZoomState& zoom,
                                          const SDisplayPreferences& preferences,
                                          CHoleTransform& transform,
                                          const std::vector<std::int32_t>& selection) {
  if (!course || !course->GetCurrentHole()) return std::nullopt;
  surface.SelectFont(TenPointBoldFont(surface.PixelsPerInchY()));
  SViewPaint paint;
  paint.layout = MakeDrawLayout(client, surface.TextMetrics());
  if (wholeCourse) {
    CCourseDrawing drawing(surface, paint.layout, preferences, transform);
    paint.offsets = drawing.DrawCoursePicture(*course, zoom, true);
  } else {
    CHoleDrawing drawing(surface, paint.layout, preferences, transform);
    paint.offsets = drawing.DrawHolePicture(*course, zoom, true, true).value_or(SOffsetTexts{});
    drawing.DrawSelectionBoxes(*course->GetCurrentHole(), selection);
  }
  return paint;
}
