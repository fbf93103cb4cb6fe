/*
 * Runs one paint of the course view from start to end. It prepares the surface, lets the picture
 * drawing return the offset texts, and puts the marks of a single hole on top. The layout made
 * first is used by each later step and also goes back to the caller.
 */
#include "view/view_paint.h"

#include "model/course.h"
#include "view/course_drawing.h"
#include "view/course_picture.h"
#include "view/hole_drawing.h"

std::optional<SViewPaint> PaintCourseView(CDrawSurface& surface, CCourse* course, bool wholeCourse,
                                          const SRect& client, const CZoomState& zoom,
                                          const SDisplayPreferences& preferences,
                                          CHoleTransform& transform,
                                          const std::vector<std::int32_t>& selection,
                                          const std::vector<std::int32_t>& alongside) {
  if (!course) return std::nullopt;
  SViewPaint paint;
  paint.layout = PrepareViewSurface(surface, client);
  if (!course->GetCurrentHole()) {
    // Whatever the mode, a course without holes says so rather than leaving the view blank.
    paint.offsets = CCourseDrawing(surface, paint.layout, preferences, transform)
                        .DrawCoursePicture(*course, zoom, false);
    return paint;
  }
  // The result is dereferenced untested: the null course and the missing current hole have both
  // returned above.
  paint.offsets = *DrawCoursePicture(surface, course, wholeCourse, paint.layout, zoom, preferences,
                                     SPictureOptions{}, transform);
  // Drawn after the picture so that the marks lie over it, with the same layout and transform.
  if (!wholeCourse) {
    CHoleDrawing drawing(surface, paint.layout, preferences, transform);
    drawing.DrawAlongsideMarks(*course->GetCurrentHole(), alongside);
    drawing.DrawSelectionBoxes(*course->GetCurrentHole(), selection);
  }
  return paint;
}
