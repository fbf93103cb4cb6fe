/*
 * Turns a render request into a picture file. RenderCourse first rejects requests that cannot be
 * met, so nothing is drawn or written for them. A PDF then goes through RenderPdf, which gathers
 * printed pages, while PNG and SVG are drawn from one picture description. Both ways end alike:
 * the finished bytes are held in memory and handed to WriteFileSafely in one piece.
 */
#include "cli/render_command.h"

#include <filesystem>
#include <optional>

#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "paint/course_render.h"
#include "paint/page_painter.h"
#include "view/printed_pages.h"
#include "view/zoom_state.h"

namespace {

RenderResult RenderPdf(CCourse& course, const SRenderRequest& request, std::string* reason) {
  std::vector<SPrintedPage> pages;
  std::optional<CUnits> yardages;
  // Left empty when no yardages were asked for; the units matter only when they are.
  if (request.yardages) yardages = CUnits(request.imperial);
  if (request.book) {
    pages = HoleBookPages(course, yardages);
  } else {
    // The request counts holes from 1 and the course from 0, so hole 3 becomes currentHole 2. The
    // caller's course is changed, and nothing here puts the earlier value back.
    course.currentHole = request.wholeCourse ? 0 : request.hole - 1;
    pages = PrintPages(course, request.wholeCourse, yardages);
  }
  SDisplayPreferences preferences;
  preferences.imperialUnits = request.imperial;
  preferences.underlay = request.underlay;
  const QByteArray bytes =
      PagesToPdf(course, pages, preferences, QString::fromStdString(course.name));
  if (bytes.isEmpty()) return RenderResult::WriteFailed;
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return WriteFileSafely(request.output, data, nullptr, reason) ? RenderResult::Written
                                                                : RenderResult::WriteFailed;
}

}  // namespace

RenderResult RenderCourse(CCourse& course, const SRenderRequest& request, std::string* reason) {
  if (course.GetHoleCount() == 0) return RenderResult::NoHoles;
  // With 18 holes, 0 and 19 are refused. For a whole course the hole number is ignored, whatever
  // it holds.
  if (!request.wholeCourse && (request.hole < 1 || request.hole > course.GetHoleCount())) {
    return RenderResult::NoSuchHole;
  }
  const std::string type = ExtensionOf(request.output);
  if (type != "png" && type != "svg" && type != "pdf") return RenderResult::UnknownPictureType;
  // The order decides the answer: a book with yardages sent to a "png" reports BookNeedsPdf.
  if (request.book && type != "pdf") return RenderResult::BookNeedsPdf;
  if (request.yardages && type != "pdf") return RenderResult::YardagesNeedPdf;
  if (type == "pdf") return RenderPdf(course, request, reason);

  course.currentHole = request.wholeCourse ? 0 : request.hole - 1;
  const CZoomState zoom;
  SPictureRequest picture;
  // The picture holds pointers to the course and to the local zoom, so both must outlive the
  // drawing call below.
  picture.course = &course;
  picture.wholeCourse = request.wholeCourse;
  picture.client = {0, 0, request.width, request.height};
  picture.zoom = &zoom;
  picture.preferences.imperialUnits = request.imperial;
  picture.preferences.underlay = request.underlay;
  picture.options = {request.withScale, request.withReferenceAndTarget, request.withHoleNumbers};
  picture.fillBackground = true;
  // A PNG is painted straight into pixels: no picture recorded and read back on the way.
  const QByteArray bytes = type == "png" ? RenderPng(picture) : RenderSvg(picture);
  if (bytes.isEmpty()) return RenderResult::WriteFailed;
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return WriteFileSafely(request.output, data, nullptr, reason) ? RenderResult::Written
                                                                : RenderResult::WriteFailed;
}
