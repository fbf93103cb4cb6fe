#include "view/printed_pages.h"

#include <algorithm>

#include "model/course.h"
#include "view/comments_dlg.h"
#include "view/course_drawing.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

SPrintedPage CoursePage(const CCourse& course) {
  return {true, 0, course.name.empty() ? "Whole course" : course.name,
          CommentForField(course.comment)};
}

SPrintedPage HolePage(const CCourse& course, int index) {
  const CHole& hole = *course.GetHole(index);
  std::string title = "Hole " + std::to_string(index + 1);
  if (!hole.name.empty()) title += ": " + hole.name;
  return {false, index, title, CommentForField(hole.comment)};
}

}  // namespace

std::vector<SPrintedPage> PrintPages(const CCourse& course, bool wholeCourse) {
  if (course.GetHoleCount() == 0) return {};
  if (wholeCourse) return {CoursePage(course)};
  const int current = std::clamp(course.currentHole, 0, course.GetHoleCount() - 1);
  return {HolePage(course, current)};
}

std::vector<SPrintedPage> HoleBookPages(const CCourse& course) {
  if (course.GetHoleCount() == 0) return {};
  std::vector<SPrintedPage> pages{CoursePage(course)};
  for (int i = 0; i < course.GetHoleCount(); ++i) pages.push_back(HolePage(course, i));
  return pages;
}

void DrawPagePicture(CDrawSurface& surface, CCourse& course, const SPrintedPage& page,
                     const SDrawLayout& layout, const SDisplayPreferences& preferences) {
  const CZoomState unzoomed;
  CHoleTransform transform;
  if (page.wholeCourse) {
    CCourseDrawing(surface, layout, preferences, transform)
        .DrawCoursePicture(course, unzoomed, true);
    return;
  }
  CHole* hole =
      page.hole >= 0 && page.hole < course.GetHoleCount() ? course.GetHole(page.hole) : nullptr;
  CHoleDrawing(surface, layout, preferences, transform)
      .DrawHolePicture(course, hole, unzoomed, true, true);
}
