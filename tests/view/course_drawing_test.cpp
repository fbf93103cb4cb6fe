/*
 * Checks the plan of a whole course by drawing it onto a surface that records each call instead of
 * painting. Tests place markers in metres east and north of a reference, draw, and compare the
 * recorded pens, lines, polygons and texts with expected ones. Drawing also fits the fixture's
 * transform, which the tests then use to turn the same markers into pixels, so expected positions
 * can only be worked out after Draw. The surface keeps adding to its list, so a test that draws
 * twice clears it in between.
 */
#include "view/course_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hole_builder.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

class CourseDrawingTest : public ::testing::Test {
 protected:
  // Three empty holes, enough to tell a hole's index from its number; a test adds the markers it
  // needs.
  CourseDrawingTest() {
    for (int i = 0; i < 3; ++i) course.holes.push_back(std::make_unique<CHole>());
  }

  CHole& Hole(int i) { return *course.holes[static_cast<std::size_t>(i)]; }

  // Builds a new drawing each time, so changes to the course, client or zoom count from the next
  // call. The transform belongs to the fixture and keeps its fit after the drawing is gone.
  SOffsetTexts Draw(bool withNumbers = true) {
    CCourseDrawing drawing(surface, MakeDrawLayout(client, CRecordingSurface::kMetrics),
                           preferences, transform);
    return drawing.DrawCoursePicture(course, zoom, withNumbers);
  }

  // Looks at selected pens and brushes only; a colour used in some other call, such as a
  // background fill, does not count.
  bool UsesColour(SRgb colour) const {
    return std::any_of(surface.calls.begin(), surface.calls.end(), [colour](const SDrawCall& c) {
      return (c.op == DrawOp::SelectPen || c.op == DrawOp::SelectBrush) && c.colour == colour;
    });
  }

  CCourse course;
  CRecordingSurface surface;
  SDisplayPreferences preferences;
  CHoleTransform transform;
  CZoomState zoom;
  SRect client{0, 0, 400, 300};
};

TEST_F(CourseDrawingTest, CourseWithoutMarkersSaysSo) {
  EXPECT_EQ(Draw(), SOffsetTexts{});
  // Exactly two calls: the background and the sentence. With no markers there is nothing to fit,
  // so the transform stays invalid.
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].op, DrawOp::FillRect);
  EXPECT_EQ(surface.calls[0].colour, kBackgroundColour);
  EXPECT_EQ(surface.calls[1].op, DrawOp::CentredText);
  EXPECT_EQ(surface.calls[1].text, "This course has no data yet.");
  EXPECT_EQ(surface.calls[1].rect, client);
  EXPECT_EQ(surface.calls[1].style, kDefaultTextStyle);
  EXPECT_FALSE(transform.IsValid());
}

TEST_F(CourseDrawingTest, CourseWithoutReferencesShowsItsMarkersNorthUpAndSaysWhy) {
  // Serves as the zero point for the distances below and is never added to a hole, so the course
  // really has no reference.
  CMarker loose(kTestLatitude, kTestLongitude, 0);
  const CMarker a = AddAt(AddSet(Hole(1), MarkerType::Grn), loose, -40, 0);
  const CMarker b = AddAt(AddSet(Hole(1), MarkerType::Grn), loose, 40, 0);
  const CMarker c = AddAt(AddSet(Hole(2), MarkerType::Tree), loose, 0, 100);
  EXPECT_EQ(Draw(false), SOffsetTexts{});
  ASSERT_TRUE(transform.IsValid());
  EXPECT_TRUE(transform.IsStandIn());
  EXPECT_EQ(transform.Rotation(), 0);
  // Seen from the middle of hole 2's markers: the two greens level, east to the right, and the
  // tree of hole 3 above them.
  const SPoint pa = transform.ToPixel(a), pb = transform.ToPixel(b), pc = transform.ToPixel(c);
  // Pixel y grows downwards, so the tree 100 m to the north must have the smaller y.
  EXPECT_EQ(pa.y, pb.y);
  EXPECT_LT(pa.x, pb.x);
  EXPECT_LT(pc.y, pa.y);
  EXPECT_TRUE(UsesColour(MarkerTypeInfo(MarkerType::Grn).colour));
  EXPECT_TRUE(UsesColour(MarkerTypeInfo(MarkerType::Tree).colour));
  const auto texts = surface.Calls(DrawOp::CentredText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, CCourseDrawing::kNoReferenceInCourse);
  EXPECT_EQ(texts[0].style, kDefaultTextStyle);
}

TEST_F(CourseDrawingTest, MarkersAreSinglePixelsWithoutReferenceOrTarget) {
  const CMarker& ref = AddReference(Hole(0));
  AddAt(AddSet(Hole(0), MarkerType::Tgt), ref, 0, 150);
  const CMarker& a = AddAt(AddSet(Hole(0), MarkerType::Tree), ref, 20, 20);
  const CMarker& b = AddAt(AddSet(Hole(0), MarkerType::Tree), ref, 40, 20);
  Draw(false);
  const SRgb tree = MarkerTypeInfo(MarkerType::Tree).colour;
  const SPoint pa = transform.ToPixel(a);
  const SPoint pb = transform.ToPixel(b);
  // A dot is recorded as a line one pixel long to the right. The comparison covers the full list,
  // so a line for the reference or target would fail it too.
  EXPECT_EQ(surface.Lines(),
            (std::vector<SLine>{{pa, {pa.x + 1, pa.y}, tree}, {pb, {pb.x + 1, pb.y}, tree}}));
  EXPECT_TRUE(surface.Rectangles().empty());
  EXPECT_FALSE(UsesColour(MarkerTypeInfo(MarkerType::Ref).colour));
  EXPECT_FALSE(UsesColour(MarkerTypeInfo(MarkerType::Tgt).colour));
  // Nothing is turned in the course plan, and the zoom does not grow the dots.
  EXPECT_EQ(transform.Rotation(), 0);
  surface.Clear();
  zoom.SetStep(CZoomState::kLastStep);
  Draw(false);
  EXPECT_EQ(surface.Lines().size(), 2u);
  // Still one pixel at the last zoom step: the dots have a fixed size, while the distances between
  // them follow the zoom.
  EXPECT_EQ(surface.Lines()[0].to.x - surface.Lines()[0].from.x, 1);
}

TEST_F(CourseDrawingTest, LinesRingsAndAreas) {
  const CMarker& ref = AddReference(Hole(0));
  CMarkerSet& ring = AddSet(Hole(0), MarkerType::Sand, DisplayMode::Joined, true);
  const CMarker& a = AddAt(ring, ref, 10, 10);
  const CMarker& b = AddAt(ring, ref, 30, 10);
  CMarkerSet& area = AddSet(Hole(1), MarkerType::Wat, DisplayMode::FloodFilled);
  const CMarker& c = AddAt(area, ref, 50, 50);
  const CMarker& d = AddAt(area, ref, 70, 50);
  const CMarker& e = AddAt(area, ref, 60, 70);
  Draw(false);
  const SRgb sand = MarkerTypeInfo(MarkerType::Sand).colour;
  const SPoint pa = transform.ToPixel(a);
  const SPoint pb = transform.ToPixel(b);
  // The order is part of the check: the dot of each marker comes before the line that leaves it,
  // and the line from b back to a closes the ring.
  EXPECT_EQ(surface.Lines(), (std::vector<SLine>{{pa, {pa.x + 1, pa.y}, sand},
                                                 {pa, pb, sand},
                                                 {pb, {pb.x + 1, pb.y}, sand},
                                                 {pb, pa, sand}}));
  const auto polygons = surface.Calls(DrawOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points, (std::vector<SPoint>{transform.ToPixel(c), transform.ToPixel(d),
                                                     transform.ToPixel(e)}));
  EXPECT_EQ(polygons[0].brush, MarkerTypeInfo(MarkerType::Wat).colour);
  EXPECT_TRUE(polygons[0].clipped);
  // One more than the client's right and bottom, 400 and 300.
  EXPECT_EQ(polygons[0].clip, (SRect{0, 0, 401, 301}));
}

TEST_F(CourseDrawingTest, FirstHoleWithoutReferenceIsPlacedFromTheNextOrigin) {
  const CMarker& ref = AddReference(Hole(1));
  const CMarker& early = AddAt(AddSet(Hole(0), MarkerType::Fway), ref, -100, 0);
  Draw(false);
  EXPECT_EQ(transform.OriginHole(), &Hole(1));
  // The markers span -100 to 0 m east, and 10 m of margin on each side makes 120 m by 20 m. The
  // client allows 400 / 120 = 3.33 pixels per metre across and 300 / 20 = 15 down; the smaller one
  // rules, so the marker, 10 m from the left edge, lands at 33.3, cut to 33.
  EXPECT_NEAR(transform.MinX(), -110, 1e-6);
  const SPoint p = transform.ToPixel(early);
  EXPECT_EQ(surface.Lines(),
            (std::vector<SLine>{{p, {p.x + 1, p.y}, MarkerTypeInfo(MarkerType::Fway).colour}}));
  // Left of the origin by 100 m, inside the 10 m margin at 400 / 120 pixels per metre.
  EXPECT_EQ(p.x, 33);
}

TEST_F(CourseDrawingTest, HoleNumbersSitOnTargetOrGreenCentre) {
  const CMarker& ref = AddReference(Hole(0));
  const CMarker& target = AddAt(AddSet(Hole(0), MarkerType::Tgt), ref, 0, 150);
  CMarkerSet& greens = AddSet(Hole(1), MarkerType::Grn);
  AddAt(greens, ref, 100, 100);
  AddAt(greens, ref, 120, 100);
  // The third hole has neither target nor green: no number.
  AddAt(AddSet(Hole(2), MarkerType::Fway), ref, 50, 50);
  // Twelve holes make a two-digit number.
  for (int i = 3; i < 12; ++i) course.holes.push_back(std::make_unique<CHole>());
  // The course holds its holes by unique_ptr, so the holes added above may move the pointers but
  // not the holes; references taken to markers before that stay valid.
  const CMarker& late = AddAt(AddSet(Hole(11), MarkerType::Tgt), ref, -50, 80);
  Draw(true);

  const auto texts = surface.Calls(DrawOp::TextOut);
  // Holes without a target or green are passed over but still counted, which is why the third text
  // reads "12" and not "3".
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_EQ(texts[1].text, "2");
  EXPECT_EQ(texts[2].text, "12");
  const SPoint pt = transform.ToPixel(target);
  // A number starts 3 pixels to the left per digit and 8 pixels above its spot, so "12" further
  // down starts 6 to the left.
  EXPECT_EQ(texts[0].points[0], (SPoint{pt.x - 3, pt.y - 8}));
  CMarker centre;
  CentreOfMarkers({&greens.markers[0], &greens.markers[1]}, centre);
  const SPoint pg = transform.ToPixel(centre);
  EXPECT_EQ(texts[1].points[0], (SPoint{pg.x - 3, pg.y - 8}));
  const SPoint pl = transform.ToPixel(late);
  EXPECT_EQ(texts[2].points[0], (SPoint{pl.x - 6, pl.y - 8}));
  for (const auto& text : texts) {
    EXPECT_EQ(text.style, kTransparentBlackText);
    EXPECT_TRUE(text.clipped);
  }
  EXPECT_EQ(surface.calls.back().op, DrawOp::RemoveClip);

  surface.Clear();
  Draw(false);
  EXPECT_TRUE(surface.Calls(DrawOp::TextOut).empty());
}

TEST_F(CourseDrawingTest, HoleNumbersAtTheEdgesOfThePlanStayInside) {
  // Targets near the plan's edges; the 10 m margin is a few pixels only.
  const CMarker& ref = AddReference(Hole(0));
  // With the margin the plan is 520 m wide and 640 m high, so the height rules: 300 / 640 = 0.47
  // pixels per metre. The margin is then under 5 pixels, less than the 8 a number reaches above
  // its target, so this one would stick out at the top unless held back.
  AddAt(AddSet(Hole(0), MarkerType::Tgt), ref, 0, 600);
  AddAt(AddSet(Hole(1), MarkerType::Tgt), ref, 500, 300);
  AddAt(AddSet(Hole(2), MarkerType::Tgt), ref, 100, -20);
  const std::int32_t h =
      CRecordingSurface::kMetrics.height + CRecordingSurface::kMetrics.externalLeading;
  for (const std::int32_t step : {0, 4}) {
    SCOPED_TRACE(step);
    zoom.SetStep(step);
    surface.Clear();
    Draw(true);
    // The limit is the zoomed plan, not the client: when zoomed in, a number may lie outside the
    // visible part and still be placed correctly.
    const SRect plan = zoom.ZoomedRect(client);
    const auto texts = surface.Calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    for (const auto& text : texts) {
      const SPoint at = text.points[0];
      EXPECT_GE(at.x, plan.left) << text.text;
      EXPECT_GE(at.y, plan.top) << text.text;
      EXPECT_LE(at.y + h, plan.bottom) << text.text;
      EXPECT_LE(at.x + surface.TextWidth(text.text), plan.right) << text.text;
    }
    // Unzoomed, the number of the target at the top edge is pushed down to the edge, no further.
    if (step == 0) {
      EXPECT_EQ(texts[0].points[0].y, plan.top);
    }
  }
}

// Three holes end on one spot, as the ninth and eighteenth greens may by the clubhouse. Each
// later number steps back along its own hole, towards its reference, until it is clear of the
// numbers drawn before it; the first stays on its target.
TEST_F(CourseDrawingTest, NumbersOfHolesEndingSideBySideStandApart) {
  const CMarker& ref = AddReference(Hole(0));
  const CMarker target = AddAt(AddSet(Hole(0), MarkerType::Tgt), ref, 0, 150);
  // Metres east and north of the first hole's reference. The two lie on opposite sides, so the
  // second and third numbers have to step back in different directions.
  const struct { double east, north; } references[] = {{120, 30}, {-120, 30}};
  for (int i = 1; i < 3; ++i) {
    const auto [east, north] = references[i - 1];
    AddAt(AddSet(Hole(i), MarkerType::Ref), ref, east, north);
    // Targets 2 m and 4 m beside the first. The plan is 260 m wide with its margins, about 1.5
    // pixels per metre, so the three spots lie only some 3 pixels apart and the numbers would
    // overlap.
    AddAt(AddSet(Hole(i), MarkerType::Tgt), ref, 2.0 * i, 150);
  }
  Draw(true);

  const auto texts = surface.Calls(DrawOp::TextOut);
  ASSERT_EQ(texts.size(), 3u);
  const std::int32_t h =
      CRecordingSurface::kMetrics.height + CRecordingSurface::kMetrics.externalLeading;
  std::vector<SRect> boxes;
  for (const auto& text : texts) {
    const SPoint at = text.points[0];
    boxes.push_back({at.x, at.y, at.x + surface.TextWidth(text.text), at.y + h});
  }
  const SPoint first = transform.ToPixel(target);
  EXPECT_EQ(texts[0].points[0], (SPoint{first.x - 3, first.y - 8}));
  // Compares every pair once; checking neighbours alone would miss the third number landing on the
  // first.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_TRUE(boxes[i].Intersect(boxes[j]).IsEmpty()) << texts[i].text << " " << texts[j].text;
    }
  }
  // The second hole's reference lies down to the right, the third's down to the left.
  for (int i = 1; i < 3; ++i) {
    const SPoint own = transform.ToPixel(Hole(i).GetTargetMarker());
    // Takes the 3 and 8 pixel shift of a one-digit number off again, which gives the spot the
    // number was centred on after it moved.
    const SPoint moved{boxes[static_cast<std::size_t>(i)].left + 3,
                       boxes[static_cast<std::size_t>(i)].top + 8};
    const SPoint toReference = transform.ToPixel(Hole(i).GetReferenceMarker());
    EXPECT_GT(moved.y, own.y) << i;
    EXPECT_EQ(moved.x > own.x, toReference.x > own.x) << i;
    // On the line from the target to the reference, to the pixel.
    const double cross = static_cast<double>(moved.x - own.x) * (toReference.y - own.y) -
                         static_cast<double>(moved.y - own.y) * (toReference.x - own.x);
    // The cross product divided by this length is the distance in pixels between the moved spot
    // and the line; up to one pixel is allowed for rounding.
    const double length = std::hypot(toReference.x - own.x, toReference.y - own.y);
    EXPECT_LE(std::fabs(cross) / length, 1.0) << i;
  }
}

TEST_F(CourseDrawingTest, OffsetOfTheOriginHoleAndNoHoleOffset) {
  AddReference(Hole(1));
  // The origin hole gets an offset of its own so that the empty hole text below means it was left
  // out, not that there was none.
  Hole(1).GetOffset().SetOffsetValues(0.001, 0, 3);
  course.GetOffset().SetOffsetValues(0.0001, 0, 0);
  const SOffsetTexts offsets = Draw();
  EXPECT_EQ(offsets.course.substr(0, 17), "Course offset: N=");
  // The figure for north between the two parts is left unchecked. The text must have at least 17
  // characters, or the subtraction wraps and substr throws.
  EXPECT_EQ(offsets.course.substr(offsets.course.size() - 17), "m, E=0m, Alt=0.0m");
  EXPECT_TRUE(offsets.hole.empty());
}

TEST_F(CourseDrawingTest, RecordedImageKeepsItsBackground) {
  // Passing true makes the surface a recorded image. The sentence is still drawn, but no
  // background is filled behind it.
  CRecordingSurface image(true);
  CCourseDrawing drawing(image, MakeDrawLayout(client, CRecordingSurface::kMetrics), preferences,
                         transform);
  drawing.DrawCoursePicture(course, zoom, true);
  EXPECT_TRUE(image.Calls(DrawOp::FillRect).empty());
  EXPECT_EQ(image.Texts(), std::vector<std::string>{"This course has no data yet."});
}

}  // namespace
