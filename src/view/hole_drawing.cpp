/*
 * Paints one hole onto a drawing surface in layers: background, underlay, marker sets, then scale
 * bars. DrawHolePicture first has FitHoleFrame set up the shared transform, which the later steps
 * use for places, symbol size and scale, so a fit must come before any other drawing call.
 * DrawHole walks the fitted places type by type and passes each set to the point or area routine,
 * which share the symbol size and the pixel cover it prepared. Selection boxes and alongside marks
 * are separate calls that project their markers themselves.
 */
#include "view/hole_drawing.h"

#include <cmath>
#include <string>

#include "model/course.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/plan_underlay.h"
#include "view/units.h"
#include "view/zoom_state.h"

namespace {
void DrawLine(CDrawSurface& surface, SPoint from, SPoint to) {
  surface.MoveTo(from);
  surface.LineTo(to);
}

// A unit a scale bar can be counted in.
struct SScaleUnit {
  // perMetre and metres are reciprocals: the first turns a bar's length into the number on its
  // label, the second gives the unit's size for the search.
  double perMetre;
  double metres;
  const char* name;
};

constexpr double kInchesPerFoot = 12;
constexpr double kCentimetresPerMetre = 100;
constexpr SScaleUnit kMetres{1, 1, "m"};
constexpr SScaleUnit kCentimetres{kCentimetresPerMetre, 1 / kCentimetresPerMetre, "cm"};
constexpr SScaleUnit kYards{kMetresToYards, kYardsToMetres, "yd"};
constexpr SScaleUnit kFeet{kMetresToFeet, kFeetToMetres, "ft"};
constexpr SScaleUnit kInches{kMetresToFeet * kInchesPerFoot, kFeetToMetres / kInchesPerFoot, "in"};

// The bar in the first unit that gives at least one whole unit, else in the last one.
SScaleBar ScaleBarIn(std::initializer_list<SScaleUnit> units, double limit) {
  // A bar of exactly one unit may come out a hair below it.
  constexpr double kWholeUnit = 1 - 1e-9;
  SScaleBar bar;
  for (const SScaleUnit& unit : units) {
    // With a limit of 0.7 m the metre search gives 0.5, less than one whole unit, so the loop goes
    // on to centimetres, where the same 0.5 m bar counts as 50.
    const double length = ScaleBarLength(unit.metres * 10, limit);
    if (length == 0) return {};
    const double value = length * unit.perMetre;
    bar = {length, ScaleLabel(value, unit.name)};
    if (value >= kWholeUnit) break;
  }
  return bar;
}
}  // namespace

SScaleBar DistanceScaleBar(const CUnits& units, double limit) {
  return units.metric ? ScaleBarIn({kMetres, kCentimetres}, limit)
                      : ScaleBarIn({kYards, kFeet, kInches}, limit);
}

SScaleBar HeightScaleBar(const CUnits& units, double limit) {
  return units.metric ? ScaleBarIn({kMetres, kCentimetres}, limit)
                      : ScaleBarIn({kFeet, kInches}, limit);
}

CHoleDrawing::CHoleDrawing(CDrawSurface& surface, const SDrawLayout& layout,
                           const SDisplayPreferences& preferences, CHoleTransform& transform)
    : surface(surface), layout(layout), preferences(preferences), transform(transform) {}

std::optional<SOffsetTexts> CHoleDrawing::DrawHolePicture(CCourse& course, const CZoomState& zoom,
                                                          bool withScale,
                                                          bool withReferenceAndTarget) {
  return DrawHolePicture(course, course.GetCurrentHole(), zoom, withScale,
                         withReferenceAndTarget);
}

std::optional<SOffsetTexts> CHoleDrawing::DrawHolePicture(CCourse& course, CHole* hole,
                                                          const CZoomState& zoom,
                                                          bool withScale,
                                                          bool withReferenceAndTarget) {
  // Filled before the test for a hole, so that a course without one still clears the window. A
  // recorded image gets no background.
  if (!surface.IsRecordedImage()) surface.FillRect(layout.client, kBackgroundColour);
  if (!hole) return std::nullopt;
  // Must precede all drawing below, which reads the transform fitted here.
  frame = FitHoleFrame(transform, *hole, &course, preferences.underlay, preferences.emptyHoles,
                       zoom.ZoomedRect(layout.client));
  if (transform.IsValid()) {
    if (preferences.underlay) preferences.underlay->DrawUnder(surface, transform, layout.client);
    DrawHole(*hole, withReferenceAndTarget);
    if (withScale) DrawScaleBars();
  }
  if (frame.kind != HoleFrameKind::Reference) {
    // Without its own reference the hole has no offsets, and the plan says how it is framed.
    surface.CentredText(layout.client, HoleFrameNote(frame), TextPlacement::TopCentre,
                        kDefaultTextStyle);
    // Empty texts, not nullopt: there is a hole, only no offsets to show for it.
    return SOffsetTexts{};
  }
  const CUnits units(preferences.imperialUnits);
  return SOffsetTexts{CourseOffsetText(course, hole, units), HoleOffsetText(hole, units)};
}

void CHoleDrawing::DrawHole(const CHole& hole, bool includeReferenceAndTarget) {
  // The places the fit worked out for the hole: its markers are not projected again.
  if (&hole != transform.OriginHole()) return;
  const std::vector<SPlaced>& places = transform.Places();
  symbolSize = transform.SymbolSize();
  const SRect clip = ClipAround(layout.client);
  surface.SetClip(clip);
  const bool showMarkers = preferences.showMarkers;
  const bool showHeights = preferences.showHeightLines && transform.HeightRange(false) > 0;
  // Crosses and height lines are black over the markers' colour, so only a picture of squares
  // and lines of one colour at a time can leave out what lands on pixels drawn already.
  const bool dense = !surface.IsRecordedImage() && !showMarkers && !showHeights &&
                     CPixelCover::IsDense(places.size(), clip);
  cover = dense ? &pixelCover : nullptr;
  for (const MarkerType type : kMarkerDrawOrder) {
    if (!includeReferenceAndTarget && (type == MarkerType::Ref || type == MarkerType::Tgt))
      continue;
    const SRgb colour = MarkerTypeInfo(type).colour;
    surface.SelectPen(colour);
    surface.SelectBrush(colour);
    // Each type starts with an empty cover, since its colour must still paint over pixels that an
    // earlier type took.
    if (cover) cover->Reset(clip);
    std::size_t at = transform.FirstPlaceOfType(type);
    for (const auto& set : hole.GetTypeList(type)->sets) {
      const std::size_t count = set->markers.size();
      // The places must run in step with the sets. If fewer are left than the set has markers, the
      // type ends here, before the span could reach past the end.
      if (at + count > places.size()) break;
      const std::span<const SPlaced> placed(places.data() + at, count);
      // Advanced for sets whose display mode draws nothing too, or the sets after them would get
      // the wrong places.
      at += count;
      if (set->displayMode == DisplayMode::Individual || set->displayMode == DisplayMode::Joined) {
        DrawPointSet(*set, placed, colour, showMarkers, showHeights);
      } else if (set->displayMode == DisplayMode::FloodFilled) {
        DrawAreaSet(placed, colour, showMarkers, showHeights);
      }
    }
  }
  surface.RemoveClip();
}

void CHoleDrawing::DrawPointSet(const CMarkerSet& set, std::span<const SPlaced> placed, SRgb colour,
                                bool showMarkers, bool showHeights) {
  const std::int32_t s = symbolSize;
  const bool joined = set.displayMode != DisplayMode::Individual;
  SPoint previous;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const SPoint p = transform.PixelOf(placed[i]);
    // On the pixel of the marker before: its square is there, and a line between them is none.
    if (cover && i > 0 && p == previous) continue;
    // A line of a pixel's step draws its first pixel, which the square there covers.
    if (joined && i > 0 && !(cover && IsWithinAPixel(previous, p))) DrawLine(surface, previous, p);
    if (!cover || cover->Cover(p)) surface.Rectangle({p.x - s, p.y - s, p.x + s + 1, p.y + s + 1});
    previous = p;
    if (showMarkers) DrawCross(p);
    if (showHeights) DrawHeightLine(placed[i].height, p);
    // Crosses and height lines leave the pen black; the next line and square need the type's
    // colour again.
    if (showMarkers || showHeights) surface.SelectPen(colour);
  }
  if (set.IsClosedRing() && !placed.empty()) {
    DrawLine(surface, previous, transform.PixelOf(placed.front()));
  }
}

void CHoleDrawing::DrawAreaSet(std::span<const SPlaced> placed, SRgb colour, bool showMarkers,
                               bool showHeights) {
  // The member vector is reused from set to set, which keeps its memory.
  points.clear();
  for (const SPlaced& place : placed) {
    const SPoint p = transform.PixelOf(place);
    // Corners on one pixel make an edge of no length, which neither fills nor outlines.
    if (cover && !points.empty() && points.back() == p) continue;
    points.push_back(p);
  }
  surface.Polygon(points);
  if (!showMarkers && !showHeights) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (showMarkers) DrawCross(points[i]);
    // Index i fits both lists here: corners are skipped only while cover is set, and DrawHole sets
    // it only when neither crosses nor height lines are shown.
    if (showHeights) DrawHeightLine(placed[i].height, points[i]);
  }
  surface.SelectPen(colour);
}

void CHoleDrawing::DrawCross(SPoint p) {
  const std::int32_t s = symbolSize;
  surface.SelectPen(kBlack);
  // The far end is one pixel further because a line leaves out its last pixel; so both arms reach
  // s pixels to each side of p.
  DrawLine(surface, {p.x - s, p.y}, {p.x + s + 1, p.y});
  DrawLine(surface, {p.x, p.y - s}, {p.x, p.y + s + 1});
}

void CHoleDrawing::DrawHeightLine(double height, SPoint p) {
  const std::int32_t b = transform.PixelsForHeight(height);
  if (b == 0) return;
  surface.SelectPen(kBlack);
  DrawHeightLineFigure(surface, p, b, symbolSize);
}

void DrawHeightLineFigure(CDrawSurface& surface, SPoint p, std::int32_t length, std::int32_t s) {
  if (length == 0) return;
  // Integer division drops the fraction towards 0, so lines up and down mirror each other: from
  // (100, 50) a length of 9 ends at (104, 59), a length of -9 at (96, 41).
  const std::int32_t k = length / 2;
  // Higher markers lean down to the right, lower ones up to the left, ending in a tick.
  DrawLine(surface, p, {p.x + k, p.y + length});
  DrawLine(surface, {p.x + k - s, p.y + length}, {p.x + k + s + 1, p.y + length});
}

double ScaleBarLength(double start, double limit) {
  // Written as a negation so that NaN fails too. An infinite limit would keep the second loop
  // running for ever, as would a start of 0 the first.
  if (!(limit > 0) || !std::isfinite(limit)) return 0;
  // Factors from 1 to 2, 2 to 5 and 5 to 10 units; the start of 10 units begins a decade.
  constexpr double kUp[3] = {2, 2.5, 2};
  double c = start;
  // k is the factor that leads up from c. Going down it is stepped back before dividing, to undo
  // the factor that led to c.
  int k = 0;
  while (c < limit) {
    c *= kUp[k];
    k = (k + 1) % 3;
  }
  // A length equal to the limit is stepped down as well. From 10 with limit 73 the search climbs
  // 20, 50, 100 and returns to 50; with limit 50 it stops at 50 and returns to 20.
  while (c >= limit) {
    k = (k + 2) % 3;
    c /= kUp[k];
  }
  return c;
}

void CHoleDrawing::DrawScaleBars() {
  surface.SelectPen(kBlack);
  DrawDistanceScale();
  if (preferences.showHeightLines) DrawHeightScale();
}

void CHoleDrawing::DrawDistanceScale() {
  const CUnits units(preferences.imperialUnits);
  const SRect& r = layout.scale;
  const double m = transform.PixelsPerMetre();
  const SScaleBar bar = DistanceScaleBar(units, (r.right - r.left) / m);
  if (bar.metres == 0) return;
  const double c = bar.metres;
  // Rounded to the nearest pixel. A box 90 pixels wide at 1.25 pixels per metre spans 72 m, which
  // gives a metric bar of 50 m: 62.5 + 0.5 makes 63 pixels, measured back from the right edge.
  const std::int32_t n = TruncatePixel(c * m + 0.5);
  const std::int32_t left = r.right - n;
  const std::int32_t mid = (r.top + r.bottom) / 2;
  surface.MoveTo({left, mid});
  surface.LineTo({left, r.bottom});
  surface.LineTo({r.right, r.bottom});
  // One pixel above mid, as the line leaves out its end; both uprights then reach the same height.
  surface.LineTo({r.right, mid - 1});
  const auto length = static_cast<std::int32_t>(bar.label.size());
  // Centred by the layout's character width, not the measured text: four characters of 7 pixels
  // start 14 pixels left of the middle.
  surface.TextOut({(left + r.right) / 2 - (length * layout.charWidth) / 2, r.top}, bar.label,
                  kTransparentBlackText);
}

void CHoleDrawing::DrawHeightScale() {
  const CUnits units(preferences.imperialUnits);
  SRect r = layout.height;
  const double l = transform.HeightForPixels(r.bottom - r.top);
  const SScaleBar bar = HeightScaleBar(units, l);
  if (bar.metres == 0) return;
  // The bottom edge stays and the top moves down to the bar's height, in a copy of the layout's
  // rectangle. The bracket is open to the left, where the label goes.
  r.top = r.bottom - transform.PixelsForHeight(bar.metres);
  surface.MoveTo({r.left, r.top});
  surface.LineTo({r.right, r.top});
  surface.LineTo({r.right, r.bottom});
  surface.LineTo({r.left, r.bottom});
  // The label ends half a character short of the bracket's open end, however wide its letters.
  const std::int32_t x = r.left - layout.charWidth / 2 - surface.TextWidth(bar.label);
  surface.TextOut({x, (r.top + r.bottom) / 2 - layout.lineHeight / 2}, bar.label,
                  kTransparentBlackText);
}

void CHoleDrawing::DrawSelectionBoxes(const CHole& hole,
                                      const std::vector<std::int32_t>& selection) {
  surface.SetInvertMode(true);
  surface.SelectPen(kBlack);
  // Taken from the transform, not from the member that DrawHole sets, so the boxes can be drawn
  // without drawing the hole first.
  const std::int32_t s = transform.SymbolSize();
  // An id listed twice would invert its box back and leave no mark.
  for (const std::int32_t id : selection) {
    const CMarker* marker = hole.FindMarker(id);
    if (!marker) continue;
    DrawBoxOutline(surface, transform.ToPixel(*marker), s);
  }
  // Turned off again, or whatever is drawn next on this surface would be inverted too.
  surface.SetInvertMode(false);
}

void CHoleDrawing::DrawAlongsideMarks(const CHole& hole, const std::vector<std::int32_t>& markers) {
  if (markers.empty()) return;
  surface.SelectPen(kAlongsideMarkColour);
  const std::int32_t s = transform.SymbolSize() + 1;
  for (const std::int32_t id : markers) {
    if (const CMarker* marker = hole.FindMarker(id)) {
      DrawBoxOutline(surface, transform.ToPixel(*marker), s);
    }
  }
}

// Four lines in one closed path, each starting where the last one ended. As a line leaves out its
// end pixel, each corner is drawn once, which matters in invert mode: a corner drawn twice would
// vanish.
void DrawBoxOutline(CDrawSurface& surface, SPoint p, std::int32_t s) {
  surface.MoveTo({p.x - s, p.y - s});
  surface.LineTo({p.x + s + 1, p.y - s});
  surface.LineTo({p.x + s + 1, p.y + s + 1});
  surface.LineTo({p.x - s, p.y + s + 1});
  surface.LineTo({p.x - s, p.y - s});
}
