/*
 * Draws the plan of a whole course. DrawCoursePicture picks the hole that orients the plan, fits
 * the transform to the zoomed rectangle, and hands over to DrawFittedCourse, which puts the
 * underlay below the markers. DrawCourse then draws the marker sets hole by hole and, when asked,
 * the hole numbers on top. The fit must come first, since DrawCourse takes its pixel map from the
 * transform, and the set drawing relies on that map. The boxes of numbers already placed are kept
 * during one drawing so that later ones can avoid them.
 */
#include "view/course_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/course.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/plan_underlay.h"
#include "view/units.h"
#include "view/zoom_state.h"

CCourseDrawing::CCourseDrawing(CDrawSurface& surface, const SDrawLayout& layout,
                               const SDisplayPreferences& preferences, CHoleTransform& transform)
    : surface(surface), layout(layout), preferences(preferences), transform(transform) {}

const CHole* FindOriginHole(const CCourse& course) {
  for (const auto& hole : course.holes) {
    if (hole->HasReference()) return hole.get();
  }
  return nullptr;
}

// The origin comes first and is not repeated; the others keep their course order. With the second
// of three holes as origin the result is 2, 1, 3.
std::vector<const CHole*> CoursePlanHoles(const CCourse& course, const CHole& origin) {
  std::vector<const CHole*> holes{&origin};
  for (const auto& hole : course.holes) {
    if (hole.get() != &origin) holes.push_back(hole.get());
  }
  return holes;
}

SOffsetTexts CCourseDrawing::DrawCoursePicture(CCourse& course, const CZoomState& zoom,
                                               bool withHoleNumbers) {
  if (!surface.IsRecordedImage()) surface.FillRect(layout.client, kBackgroundColour);
  const SRect plan = zoom.ZoomedRect(layout.client);
  if (const CHole* origin = FindOriginHole(course)) {
    transform.Fit(CoursePlanHoles(course, *origin), plan);
    // A null rectangle means no numbers. They are held within the zoomed plan, not the client
    // area, so they stay with their holes when the plan is larger than the window.
    DrawFittedCourse(course, withHoleNumbers ? &plan : nullptr);
    return {CourseOffsetText(course, origin, CUnits(preferences.imperialUnits)), {}};
  }
  // No reference anywhere: the markers still show, north up around the first hole's that has.
  for (const auto& hole : course.holes) {
    const auto centre = MarkersCentreFrame(*hole);
    if (!centre) continue;
    transform.FitStandIn(CoursePlanHoles(course, *hole), *centre, plan);
    DrawFittedCourse(course, withHoleNumbers ? &plan : nullptr);
    surface.CentredText(layout.client, kNoReferenceInCourse, TextPlacement::TopCentre,
                        kDefaultTextStyle);
    return {};
  }
  surface.CentredText(layout.client, "This course has no data yet.", TextPlacement::TopCentre,
                      kDefaultTextStyle);
  return {};
}

void CCourseDrawing::DrawFittedCourse(const CCourse& course, const SRect* numbersWithin) {
  // Without a valid fit neither underlay nor markers are drawn, but the caller still writes its
  // message or returns its offset text.
  if (!transform.IsValid()) return;
  if (preferences.underlay) preferences.underlay->DrawUnder(surface, transform, layout.client);
  DrawCourse(course, numbersWithin);
}

void CCourseDrawing::DrawCourse(const CCourse& course, const SRect* numbersWithin) {
  // Set before any set is drawn, because DrawPointSet and DrawAreaSet convert their markers with
  // it.
  toPixel = transform.PixelMap();
  surface.SetClip(ClipAround(layout.client));
  for (const auto& hole : course.holes) {
    for (const MarkerType type : kMarkerDrawOrder) {
      if (type == MarkerType::Ref || type == MarkerType::Tgt) continue;
      const SRgb colour = MarkerTypeInfo(type).colour;
      surface.SelectPen(colour);
      surface.SelectBrush(colour);
      for (const auto& set : hole->GetTypeList(type)->sets) {
        if (set->displayMode == DisplayMode::Individual ||
            set->displayMode == DisplayMode::Joined) {
          DrawPointSet(*set);
        } else if (set->displayMode == DisplayMode::FloodFilled) {
          DrawAreaSet(*set);
        }
      }
    }
  }
  // A second pass over the holes, so that no hole's markers cover a number. Boxes left from an
  // earlier drawing would push numbers aside for nothing.
  if (numbersWithin) {
    numberBoxes.clear();
    for (std::size_t i = 0; i < course.holes.size(); ++i) {
      DrawHoleNumber(*course.holes[i], static_cast<int>(i) + 1, *numbersWithin);
    }
  }
  surface.RemoveClip();
}

void CCourseDrawing::DrawPointSet(const CMarkerSet& set) {
  const bool joined = set.displayMode != DisplayMode::Individual;
  SPoint previous;
  for (std::size_t i = 0; i < set.markers.size(); ++i) {
    const SPoint p = toPixel(set.markers[i]);
    if (joined && i > 0) {
      surface.MoveTo(previous);
      surface.LineTo(p);
    }
    // A stroke one pixel to the right gives each marker a mark of its own, also where no segment
    // joins it to another.
    surface.MoveTo(p);
    surface.LineTo({p.x + 1, p.y});
    previous = p;
  }
  // Here previous holds the last marker's pixel; the check for an empty set guards front().
  if (set.IsClosedRing() && !set.markers.empty()) {
    surface.MoveTo(previous);
    surface.LineTo(toPixel(set.markers.front()));
  }
}

void CCourseDrawing::DrawAreaSet(const CMarkerSet& set) {
  points.clear();
  for (const auto& marker : set.markers) points.push_back(toPixel(marker));
  surface.Polygon(points);
}

void CCourseDrawing::DrawHoleNumber(const CHole& hole, int number, const SRect& within) {
  // The number sits on the target, or on the middle of the greens when there is none. The
  // label copies keep their identity so that drawing uses up no marker numbers.
  SPoint p;
  if (hole.HasTarget()) {
    CMarker label = CMarker::CopyWithSameIdentity(hole.GetTargetMarker());
    p = transform.ToPixel(label);
  } else {
    std::vector<CMarker*> greens;
    hole.GetTypeList(MarkerType::Grn)->CollectMarkers(greens);
    // A hole with neither target nor greens goes unnumbered; the others keep their numbers, which
    // come from their place in the course.
    if (greens.empty()) return;
    CMarker label = CMarker::CopyWithSameIdentity(*greens.front());
    CentreOfMarkers({greens.begin(), greens.end()}, label);
    p = transform.ToPixel(label);
  }
  const std::string text = std::to_string(number);
  const auto n = static_cast<std::int32_t>(text.size());
  const std::int32_t width = surface.TextWidth(text);
  // A green at the edge of the plan would cut its number in half: the number moves inside.
  const auto inside = [](std::int32_t at, std::int32_t low, std::int32_t high) {
    // The low limit is applied last, so a number wider than the plan starts at its left edge: with
    // low 0 and high -4, 10 becomes 0.
    return std::max(low, std::min(at, high));
  };
  const auto boxAt = [&](SPoint at) {
    const std::int32_t x =
        inside(at.x - (layout.charWidth / 2) * n, within.left, within.right - width);
    const std::int32_t y =
        inside(at.y - layout.lineHeight / 2, within.top, within.bottom - layout.lineHeight);
    return SRect{x, y, x + width, y + layout.lineHeight};
  };
  const auto clear = [this](const SRect& box) {
    return std::none_of(numberBoxes.begin(), numberBoxes.end(),
                        [&box](const SRect& drawn) { return !drawn.Intersect(box).IsEmpty(); });
  };
  // Holes that end side by side, as a ninth and an eighteenth green by the clubhouse, would run
  // their numbers together: a later number steps back along its own hole, half a line at a
  // time, until it stands clear of those drawn before it. Where none is clear within a few
  // lines it stays on its place.
  constexpr int kSteps = 8;
  const auto [backX, backY] = BackAlongHole(hole, p);
  // At least one pixel, or a tiny line height would leave each step on the same spot. A line
  // height of 16 gives 8, so eight steps reach 64 pixels, four lines.
  const double stride = std::max(1, layout.lineHeight / 2);
  SRect box = boxAt(p);
  for (int step = 1; step <= kSteps && !clear(box); ++step) {
    // Each step is measured from the original place, not from the last try, so rounding does not
    // add up. The plan's edges still hold the box inside.
    const SRect next = boxAt({p.x + TruncatePixel(std::round(backX * stride * step)),
                              p.y + TruncatePixel(std::round(backY * stride * step))});
    if (clear(next)) box = next;
  }
  // The final box is recorded even if it overlaps another, so later numbers avoid where this one
  // really stands.
  numberBoxes.push_back(box);
  surface.TextOut({box.left, box.top}, text, kTransparentBlackText);
}

// Gives a unit vector in pixels from the number towards the hole's reference: one 30 to the right
// and 40 below gives 0.6, 0.8. Without a reference, or with one less than a pixel away, where
// dividing by the length could fail, the number moves straight down.
std::pair<double, double> CCourseDrawing::BackAlongHole(const CHole& hole, SPoint from) const {
  if (hole.HasReference()) {
    const SPoint reference = transform.ToPixel(hole.GetReferenceMarker());
    const double dx = static_cast<double>(reference.x) - from.x;
    const double dy = static_cast<double>(reference.y) - from.y;
    const double length = std::hypot(dx, dy);
    if (length >= 1) return {dx / length, dy / length};
  }
  return {0, 1};
}
