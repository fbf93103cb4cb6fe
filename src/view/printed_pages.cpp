/*
 * Builds printed pages as data, with title, comment and yardage text, and draws the picture that
 * belongs to such a page. A page names its hole by zero-based index, so the course must still hold
 * its holes in the same order when the picture is drawn. Print and the hole book use the same page
 * builders, so with the same units a hole gets the same page from both.
 */
#include "view/printed_pages.h"

#include <algorithm>

#include "check/hole_yardage.h"
#include "check/problem_text.h"
#include "model/course.h"
#include "view/comments_dlg.h"
#include "view/course_drawing.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

SPrintedPage CoursePage(const CCourse& course) {
  return {.wholeCourse = true,
          .title = course.name.empty() ? "Whole course" : course.name,
          .comment = CommentForField(course.comment)};
}

// The index must be in range, since the hole is dereferenced unchecked; the callers see to that.
// Index 0 with the name Dell gives the title "Hole 1: Dell".
SPrintedPage HolePage(const CCourse& course, int index, const std::optional<CUnits>& yardages) {
  const CHole& hole = *course.GetHole(index);
  std::string title = "Hole " + std::to_string(index + 1);
  if (!hole.name.empty()) title += ": " + hole.name;
  SPrintedPage page{.hole = index, .title = title, .comment = CommentForField(hole.comment)};
  if (yardages) {
    // A hole that yields no measurement keeps its page, only without the yardage line.
    if (const auto measured = MeasureHoleYardage(hole, index + 1)) {
      page.yardages = YardageLine(*measured, *yardages);
    }
  }
  return page;
}

}  // namespace

std::string YardageLine(const SHoleYardage& yardage, const CUnits& units) {
  const std::string unit = std::string(" ") + units.DistanceUnitName();
  std::string line = "Length " + DistanceNumber(yardage.length, units) + unit;
  if (yardage.greenFront && yardage.greenCentre && yardage.greenBack) {
    line += " \u00b7 green " + DistanceNumber(*yardage.greenFront, units) + " / " +
            DistanceNumber(*yardage.greenCentre, units) + " / " +
            DistanceNumber(*yardage.greenBack, units) + unit;
  }
  return line;
}

std::vector<SPrintedPage> PrintPages(const CCourse& course, bool wholeCourse,
                                     const std::optional<CUnits>& yardages) {
  if (course.GetHoleCount() == 0) return {};
  if (wholeCourse) return {CoursePage(course)};
  // An index out of range falls to the nearest hole: with 18 holes, -1 becomes 0 and 20 becomes
  // 17. The clamp needs at least one hole, which the return for an empty course ensures.
  const int current = std::clamp(course.currentHole, 0, course.GetHoleCount() - 1);
  return {HolePage(course, current, yardages)};
}

std::vector<SPrintedPage> HoleBookPages(const CCourse& course,
                                        const std::optional<CUnits>& yardages) {
  if (course.GetHoleCount() == 0) return {};
  std::vector<SPrintedPage> pages{CoursePage(course)};
  for (int i = 0; i < course.GetHoleCount(); ++i) pages.push_back(HolePage(course, i, yardages));
  return pages;
}

void DrawPagePicture(CDrawSurface& surface, CCourse& course, const SPrintedPage& page,
                     const SDrawLayout& layout, const SDisplayPreferences& preferences) {
  // A fresh zoom state and a local transform keep the page independent of the zoom in the view.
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
