/*
 * Chooses between the whole-course and the single-hole drawing and hands both the same surface,
 * layout and transform. PrepareViewSurface comes first, since the layout it measures is an
 * argument of DrawCoursePicture.
 */
#include "view/course_picture.h"

#include "model/course.h"
#include "view/course_drawing.h"
#include "view/hole_drawing.h"

SDrawLayout PrepareViewSurface(CDrawSurface& surface, const SRect& client) {
  surface.SelectFont(TenPointBoldFont(surface.PixelsPerInchY()));
  return MakeDrawLayout(client, surface.TextMetrics());
}

std::optional<SOffsetTexts> DrawCoursePicture(CDrawSurface& surface, CCourse* course,
                                              bool wholeCourse, const SDrawLayout& layout,
                                              const CZoomState& zoom,
                                              const SDisplayPreferences& preferences,
                                              const SPictureOptions& options,
                                              CHoleTransform& transform) {
  // A null course and a course without a current hole both end here, before the background is
  // filled.
  if (!course || !course->GetCurrentHole()) return std::nullopt;
  if (wholeCourse) {
    CCourseDrawing drawing(surface, layout, preferences, transform);
    return drawing.DrawCoursePicture(*course, zoom, options.withHoleNumbers);
  }
  CHoleDrawing drawing(surface, layout, preferences, transform);
  // The hole is known to exist, so an empty result becomes blank texts, not nullopt.
  return drawing.DrawHolePicture(*course, zoom, options.withScale, options.withTargetAndReference)
      .value_or(SOffsetTexts{});
}
