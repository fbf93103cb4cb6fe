#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/draw_surface.h"
#include "view/draw_layout.h"
#include "view/hole_transform.h"
#include "view/offset_readout.h"

class CCourse;
class CHole;
class CMarkerSet;
class CZoomState;

// Draws the whole course in one plan: every hole's lines, areas and single-pixel markers,
// without reference, target, symbols or scale, and optionally the hole numbers.
class CCourseDrawing {
 public:
  CCourseDrawing(CDrawSurface& surface, const SDrawLayout& layout,
                 const SDisplayPreferences& preferences, CHoleTransform& transform);

  // The line over a course plan whose holes all lack a reference marker.
  static constexpr const char* kNoReferenceInCourse =
      "No hole has a reference marker: the markers are shown north up";

  // Gives the offset read-outs for the main frame. Without a reference in any hole, the plan
  // is seen north up from the middle of the first hole's markers and says so.
  SOffsetTexts DrawCoursePicture(CCourse& course, const CZoomState& zoom, bool withHoleNumbers);

 private:
  // The underlay and the course, once fitted.
  void DrawFittedCourse(const CCourse& course, const SRect* numbersWithin);
  // The hole numbers, when asked for, stay within the given rectangle.
  void DrawCourse(const CCourse& course, const SRect* numbersWithin);
  void DrawPointSet(const CMarkerSet& set);
  void DrawAreaSet(const CMarkerSet& set);
  void DrawHoleNumber(const CHole& hole, int number, const SRect& within);
  // The way from the number's place back along the hole, towards its reference, one pixel
  // long; straight down for a hole without one.
  std::pair<double, double> BackAlongHole(const CHole& hole, SPoint from) const;

  CDrawSurface& surface;
  SDrawLayout layout;
  SDisplayPreferences preferences;
  CHoleTransform& transform;
  // The transform's mapping for the course being drawn.
  SPixelMap toPixel;
  std::vector<SPoint> points;
  // Where the hole numbers drawn so far stand, each as the box of its text.
  std::vector<SRect> numberBoxes;
};

// The first hole, in course order, with a reference marker: the origin of the course plan.
const CHole* FindOriginHole(const CCourse& course);
// The holes of the course plan: the origin hole first, then the others in course order.
std::vector<const CHole*> CoursePlanHoles(const CCourse& course, const CHole& origin);
