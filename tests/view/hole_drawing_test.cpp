/*
 * Checks what CHoleDrawing paints by letting it draw on a recording surface and comparing the
 * recorded calls, pixel by pixel, with worked-out positions. The fixture holds a course with one
 * hole, the preferences, the zoom and the transform; a test fills the hole, sets what it needs and
 * calls Draw. Drawing also fits the shared transform to the hole, so markers are turned into
 * expected pixels only after a Draw. The order of the recorded calls is part of what is tested,
 * since later calls paint over earlier ones. Two plain tests at the end cover the choice of scale
 * bar lengths without any drawing.
 */
#include "view/hole_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "hole_builder.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view/units.h"
#include "view/zoom_state.h"

namespace {

constexpr SRgb kRefColour = MarkerTypeInfo(MarkerType::Ref).colour;
constexpr SRgb kFwayColour = MarkerTypeInfo(MarkerType::Fway).colour;
constexpr SRgb kSandColour = MarkerTypeInfo(MarkerType::Sand).colour;

class HoleDrawingTest : public ::testing::Test {
 protected:
  // The course owns the hole and the raw pointer only looks into it, so a test that clears
  // course.holes must not use hole afterwards.
  HoleDrawingTest() {
    course.holes.push_back(std::make_unique<CHole>());
    hole = course.holes.back().get();
  }

  // The layout is made anew from client on each call, so a test may change client, preferences or
  // zoom between two calls. The recorded calls pile up, which is why tests that draw repeatedly
  // clear the surface in between.
  std::optional<SOffsetTexts> Draw(bool withScale = false, bool withReferenceAndTarget = true) {
    CHoleDrawing drawing(surface, MakeDrawLayout(client, CRecordingSurface::kMetrics), preferences,
                         transform);
    return drawing.DrawHolePicture(course, zoom, withScale, withReferenceAndTarget);
  }

  // The square drawn for a marker at pixel p.
  SRect Square(SPoint p) const {
    // The symbol size is the reach on each side of the middle pixel, and the right and bottom
    // edges lie one past the last pixel. With size 5 and p at (125, 150) this gives {120, 145,
    // 131, 156}, 11 pixels each way.
    const std::int32_t s = transform.SymbolSize();
    return {p.x - s, p.y - s, p.x + s + 1, p.y + s + 1};
  }

  // Picks out the lines of one pen and keeps their drawing order, so results can be compared with
  // an ordered list. Types that shared a colour would be mixed here.
  std::vector<SLine> LinesIn(SRgb pen) const {
    std::vector<SLine> lines = surface.Lines();
    std::erase_if(lines, [pen](const SLine& l) { return !(l.pen == pen); });
    return lines;
  }

  CCourse course;
  CHole* hole = nullptr;
  CRecordingSurface surface;
  SDisplayPreferences preferences;
  CHoleTransform transform;
  CZoomState zoom;
  // A lone reference is fitted into 25 m, so this size gives 10 pixels per metre.
  SRect client{0, 0, 250, 250};
};

TEST_F(HoleDrawingTest, LoneReferenceIsOneSquareOfItsColour) {
  struct Case {
    SRect client;
    SRect square;
  };
  // 10 pixels per metre gives squares of 11 pixels; 2 pixels per metre squares of 3.
  const Case cases[] = {{{0, 0, 250, 250}, {120, 145, 131, 156}},
                        {{0, 0, 50, 50}, {24, 29, 27, 32}}};
  AddReference(*hole);
  for (const Case& c : cases) {
    surface.Clear();
    client = c.client;
    ASSERT_TRUE(Draw());
    ASSERT_EQ(surface.Calls(DrawOp::FillRect).size(), 1u);
    // The background has to be the very first call, or it would cover the picture.
    EXPECT_EQ(surface.calls.front().rect, c.client);
    EXPECT_EQ(surface.calls.front().colour, kBackgroundColour);
    const auto squares = surface.Calls(DrawOp::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].rect, c.square);
    EXPECT_EQ(squares[0].pen, kRefColour);
    EXPECT_EQ(squares[0].brush, kRefColour);
    EXPECT_TRUE(squares[0].clipped);
    // The clip's right and bottom edges are one greater than the client's: a client of 250 x 250
    // is clipped at 251.
    EXPECT_EQ(squares[0].clip, (SRect{0, 0, c.client.right + 1, c.client.bottom + 1}));
    EXPECT_TRUE(surface.Lines().empty());
    // The clip is lifted last, so it does not stay in force for whatever is drawn on the surface
    // next.
    EXPECT_EQ(surface.calls.back().op, DrawOp::RemoveClip);
  }
}

TEST_F(HoleDrawingTest, RecordedImageKeepsItsBackground) {
  CRecordingSurface image(true);
  AddReference(*hole);
  CHoleDrawing drawing(image, MakeDrawLayout(client, CRecordingSurface::kMetrics), preferences,
                       transform);
  drawing.DrawHolePicture(course, zoom, true, true);
  // A surface made with true gets no background fill, even though the picture itself, here the
  // reference's square, is still drawn.
  EXPECT_TRUE(image.Calls(DrawOp::FillRect).empty());
  EXPECT_EQ(image.Rectangles().size(), 1u);
}

TEST_F(HoleDrawingTest, JoinedSetsAreLinedAndClosedRingsReturnToTheStart) {
  const CMarker& ref = AddReference(*hole);
  CMarkerSet& ring = AddSet(*hole, MarkerType::Sand, DisplayMode::Joined, true);
  const CMarker& a = AddAt(ring, ref, 2.05, 2.05);
  const CMarker& b = AddAt(ring, ref, 6.05, 2.05);
  const CMarker& c = AddAt(ring, ref, 6.05, 6.05);
  Draw();
  const SPoint pa = transform.ToPixel(a);
  const SPoint pb = transform.ToPixel(b);
  const SPoint pc = transform.ToPixel(c);
  // Three markers give three lines because the set is closed: the last one runs from c back to a.
  EXPECT_EQ(
      LinesIn(kSandColour),
      (std::vector<SLine>{{pa, pb, kSandColour}, {pb, pc, kSandColour}, {pc, pa, kSandColour}}));
  const std::vector<SRect> squares = surface.Rectangles();
  EXPECT_NE(std::find(squares.begin(), squares.end(), Square(pa)), squares.end());
  EXPECT_NE(std::find(squares.begin(), squares.end(), Square(pc)), squares.end());
  // Three corners and the reference. Returning to the start adds a line but no second square for
  // a.
  EXPECT_EQ(squares.size(), 4u);
}

TEST_F(HoleDrawingTest, OpenLinesAndSinglesDrawNoClosingLine) {
  const CMarker& ref = AddReference(*hole);
  CMarkerSet& open = AddSet(*hole, MarkerType::Sand, DisplayMode::Joined, false);
  AddAt(open, ref, 2.05, 2.05);
  AddAt(open, ref, 6.05, 2.05);
  // The set is flagged as closed, but Individual mode takes precedence: its markers get no lines
  // at all.
  CMarkerSet& loose = AddSet(*hole, MarkerType::Fway, DisplayMode::Individual, true);
  AddAt(loose, ref, -2.05, 2.05);
  AddAt(loose, ref, -6.05, 2.05);
  const CMarker& lone =
      AddAt(AddSet(*hole, MarkerType::Wat, DisplayMode::Joined, true), ref, 0, 8.05);
  Draw();
  EXPECT_EQ(LinesIn(kSandColour).size(), 1u);
  EXPECT_TRUE(LinesIn(kFwayColour).empty());
  // A ring of one marker closes onto itself: nothing shows.
  const SPoint p = transform.ToPixel(lone);
  // Passes both when no line is drawn and when one of zero length is; only a line that leads
  // elsewhere would fail.
  for (const SLine& line : LinesIn(MarkerTypeInfo(MarkerType::Wat).colour)) {
    EXPECT_EQ(line.from, p);
    EXPECT_EQ(line.to, p);
  }
}

TEST_F(HoleDrawingTest, FilledAreasAreAPolygonWithoutSquares) {
  const CMarker& ref = AddReference(*hole);
  CMarkerSet& area = AddSet(*hole, MarkerType::Wat, DisplayMode::FloodFilled);
  const CMarker& a = AddAt(area, ref, 2.05, 2.05);
  const CMarker& b = AddAt(area, ref, 6.05, 2.05);
  const CMarker& c = AddAt(area, ref, 4.05, 6.05);
  preferences.showMarkers = true;
  Draw();
  const auto polygons = surface.Calls(DrawOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  // The polygon lists each corner once, in set order, without repeating the first one to close it.
  EXPECT_EQ(polygons[0].points, (std::vector<SPoint>{transform.ToPixel(a), transform.ToPixel(b),
                                                     transform.ToPixel(c)}));
  EXPECT_EQ(polygons[0].brush, MarkerTypeInfo(MarkerType::Wat).colour);
  EXPECT_EQ(polygons[0].pen, MarkerTypeInfo(MarkerType::Wat).colour);
  // Only the reference has a square; every corner has a cross.
  EXPECT_EQ(surface.Rectangles().size(), 1u);
  // Three corners and the reference make four crosses of two strokes each. Filled areas lose their
  // squares but not their crosses.
  EXPECT_EQ(LinesIn(kBlack).size(), 2u * 4u);
}

TEST_F(HoleDrawingTest, CrossesAreBlackAndSymmetric) {
  const CMarker& ref = AddReference(*hole);
  CMarkerSet& line = AddSet(*hole, MarkerType::Fway, DisplayMode::Joined);
  const CMarker& a = AddAt(line, ref, 2.05, 2.05);
  const CMarker& b = AddAt(line, ref, 6.05, 2.05);
  preferences.showMarkers = true;
  Draw();
  ASSERT_EQ(transform.SymbolSize(), 5);
  const SPoint pa = transform.ToPixel(a);
  const SPoint pb = transform.ToPixel(b);
  const SPoint pr = transform.ToPixel(ref);
  // A stroke from -5 to +6 looks lopsided, but its end pixel is not painted: it covers -5 to +5,
  // the same 11 pixels as a marker's square. The reference's cross comes after those of the
  // fairway because the reference is drawn later.
  const std::vector<SLine> expected = {
      {{pa.x - 5, pa.y}, {pa.x + 6, pa.y}, kBlack}, {{pa.x, pa.y - 5}, {pa.x, pa.y + 6}, kBlack},
      {{pb.x - 5, pb.y}, {pb.x + 6, pb.y}, kBlack}, {{pb.x, pb.y - 5}, {pb.x, pb.y + 6}, kBlack},
      {{pr.x - 5, pr.y}, {pr.x + 6, pr.y}, kBlack}, {{pr.x, pr.y - 5}, {pr.x, pr.y + 6}, kBlack},
  };
  EXPECT_EQ(LinesIn(kBlack), expected);
  // The fairway line goes on in its own colour after the first cross.
  EXPECT_EQ(LinesIn(kFwayColour), (std::vector<SLine>{{pa, pb, kFwayColour}}));
}

TEST_F(HoleDrawingTest, HeightLinesLeanByHeightAndEndInATick) {
  const CMarker& ref = AddReference(*hole);
  CMarkerSet& set = AddSet(*hole, MarkerType::Tee);
  const CMarker& high = AddAt(set, ref, 3.05, 3.05, 6);
  const CMarker& low = AddAt(set, ref, -3.05, 3.05, -4);
  preferences.showHeightLines = true;
  Draw();
  ASSERT_EQ(transform.SymbolSize(), 5);
  // Each line leans sideways by half its vertical length, so 90 pixels down go with 45 to the
  // right and 60 up with 30 to the left. The tick is centred on the line's end: 45 - 5 = 40 to 45
  // + 6 = 51. The reference, at height 0, gets no line.
  const SPoint h = transform.ToPixel(high);
  const SPoint l = transform.ToPixel(low);
  // 150 pixels span the 10 m range: +6 m is 90 pixels down, -4 m is 60 pixels up.
  const std::vector<SLine> expected = {
      {h, {h.x + 45, h.y + 90}, kBlack},
      {{h.x + 40, h.y + 90}, {h.x + 51, h.y + 90}, kBlack},
      {l, {l.x - 30, l.y - 60}, kBlack},
      {{l.x - 35, l.y - 60}, {l.x - 24, l.y - 60}, kBlack},
  };
  EXPECT_EQ(LinesIn(kBlack), expected);
}

TEST_F(HoleDrawingTest, LevelHoleHasNoHeightLines) {
  const CMarker& ref = AddReference(*hole);
  AddAt(AddSet(*hole, MarkerType::Tee), ref, 3.05, 3.05);
  preferences.showHeightLines = true;
  Draw();
  // With no difference in height there is no range to scale by, so the preference alone draws
  // nothing.
  EXPECT_TRUE(LinesIn(kBlack).empty());
}

TEST_F(HoleDrawingTest, TypesAreDrawnAreasFirstReferenceAndTargetLast) {
  const CMarker& ref = AddReference(*hole);
  for (const MarkerType type : kMarkerTypes) {
    // The reference is already there, so only types from Tgt on are added. The type's number
    // serves as the distance east, which keeps the markers apart.
    if (type >= MarkerType::Tgt) AddAt(AddSet(*hole, type), ref, NumberOfMarkerType(type), 3.05);
  }
  auto brushes = [this] {
    std::vector<SRgb> colours;
    for (const SDrawCall& call : surface.Calls(DrawOp::Rectangle)) colours.push_back(call.brush);
    return colours;
  };
  std::vector<SRgb> expected;
  for (const MarkerType type :
       {MarkerType::Fway, MarkerType::Othr, MarkerType::Tree, MarkerType::Wat, MarkerType::Sand,
        MarkerType::OOB, MarkerType::Grn, MarkerType::Tee, MarkerType::Ref, MarkerType::Tgt}) {
    expected.push_back(MarkerTypeInfo(type).colour);
  }
  Draw(false, true);
  EXPECT_EQ(brushes(), expected);

  surface.Clear();
  Draw(false, false);
  // Cuts off the last two entries, Ref and Tgt, which are the ones the second Draw leaves out; the
  // order of the other eight must not change.
  expected.resize(8);
  EXPECT_EQ(brushes(), expected);
}

TEST_F(HoleDrawingTest, HoleWithNothingToPlaceItBySaysSoAndDrawsNothingElse) {
  // The scale is asked for on purpose: without a fit there is no scale to show, so no bar may
  // appear beside the message.
  const auto offsets = Draw(true);
  ASSERT_TRUE(offsets);
  // A hole without data still yields a result, with empty texts; only a course without holes
  // yields none.
  EXPECT_EQ(*offsets, SOffsetTexts{});
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].op, DrawOp::FillRect);
  const SDrawCall& text = surface.calls[1];
  EXPECT_EQ(text.op, DrawOp::CentredText);
  EXPECT_EQ(text.text, "This hole has no data yet.");
  EXPECT_EQ(text.rect, client);
  EXPECT_EQ(text.placement, TextPlacement::TopCentre);
  EXPECT_EQ(text.style, kDefaultTextStyle);
}

TEST_F(HoleDrawingTest, CourseWithoutHolesDrawsOnlyTheBackground) {
  course.holes.clear();
  EXPECT_FALSE(Draw(true));
  EXPECT_EQ(surface.calls.size(), 1u);
}

TEST_F(HoleDrawingTest, OffsetReadOutsComeWithThePicture) {
  AddReference(*hole);
  course.GetOffset().SetOffsetValues(0, 0, 2.5);
  hole->GetOffset().SetOffsetValues(0, 0, -1);
  const auto offsets = Draw();
  ASSERT_TRUE(offsets);
  // A zero is written without decimals, other values with one: 0 becomes "0m" and -1 becomes
  // "-1.0m".
  EXPECT_EQ(offsets->course, "Course offset: N=0m, E=0m, Alt=2.5m");
  EXPECT_EQ(offsets->hole, "Hole offset: N=0m, E=0m, Alt=-1.0m");
}

// A hole 200 m wide east to west fills a 400 x 300 window at 2 pixels per metre.
class ScaleBarTest : public HoleDrawingTest {
 protected:
  ScaleBarTest() {
    client = {0, 0, 400, 300};
    const CMarker& ref = AddReference(*hole);
    // The 180 m between the two markers and 20 m of margin make up the 200 m.
    AddAt(AddSet(*hole, MarkerType::Fway), ref, 180, 0);
  }
};

TEST_F(ScaleBarTest, DistanceBarInBothUnitSystems) {
  struct Case {
    bool imperial;
    // The bar ends at x 399 and grows to the left. 50 m are 100 pixels, giving 299; 100 yd are
    // about 91.4 m or 183 pixels, giving 216.
    std::int32_t left;
    const char* label;
    // The label is centred over the bar at 7 pixels a character: 349 - 14 = 335 for "50 m" and 307
    // - 21 = 286 for "100 yd".
    std::int32_t labelX;
  };
  // The scale rectangle runs from x 200 to 399 and y 283 to 299: 99.5 m.
  const Case cases[] = {{false, 299, "50 m", 335}, {true, 216, "100 yd", 286}};
  for (const Case& c : cases) {
    surface.Clear();
    preferences.imperialUnits = c.imperial;
    Draw(true);
    ASSERT_NEAR(transform.PixelsPerMetre(), 2, 1e-9);
    // One stroke down, one across, one up. The last ends at 290 rather than 291 because its end
    // pixel is not painted, which makes both uprights equally tall.
    EXPECT_EQ(LinesIn(kBlack), (std::vector<SLine>{{{c.left, 291}, {c.left, 299}, kBlack},
                                                   {{c.left, 299}, {399, 299}, kBlack},
                                                   {{399, 299}, {399, 290}, kBlack}}))
        << c.label;
    const auto texts = surface.Calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_EQ(texts[0].points[0], (SPoint{c.labelX, 283}));
    EXPECT_EQ(texts[0].style, kTransparentBlackText);
  }
}

TEST_F(ScaleBarTest, HeightBarOnlyWithHeightLines) {
  Draw(true);
  EXPECT_EQ(LinesIn(kBlack).size(), 3u);

  struct Case {
    bool imperial;
    // The bar stands on y 268 at 3 pixels per metre: 10 m reach up 30 pixels to 238, and 20 ft,
    // about 6.1 m, reach up 18 pixels to 250.
    std::int32_t top;
    const char* label;
    SPoint labelAt;
  };
  // The height rectangle spans x 392 to 399 and y 231 to 268; one symbol size is one pixel,
  // so its 37 pixels stand for 12.3 m of the fallback 10 m range.
  // Each label ends half a character (3 pixels) short of the bracket's open end at x 392.
  const Case cases[] = {{false, 238, "10 m", {361, 245}}, {true, 250, "20 ft", {354, 251}}};
  preferences.showHeightLines = true;
  for (const Case& c : cases) {
    surface.Clear();
    preferences.imperialUnits = c.imperial;
    Draw(true);
    ASSERT_EQ(transform.SymbolSize(), 1);
    const std::vector<SLine> lines = LinesIn(kBlack);
    ASSERT_EQ(lines.size(), 6u);
    // The first three lines belong to the distance bar, which is drawn before the height bar; the
    // texts follow the same order.
    EXPECT_EQ(std::vector<SLine>(lines.begin() + 3, lines.end()),
              (std::vector<SLine>{{{392, c.top}, {399, c.top}, kBlack},
                                  {{399, c.top}, {399, 268}, kBlack},
                                  {{399, 268}, {392, 268}, kBlack}}))
        << c.label;
    const auto texts = surface.Calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, c.label);
    EXPECT_EQ(texts[1].points[0], c.labelAt);
  }
}

TEST_F(HoleDrawingTest, ShortBarCarriesOnInTheNextSmallerUnit) {
  // A lone reference at the greatest zoom: the scale rectangle is under a metre wide, and far
  // less once a small area of it is zoomed into.
  client = {0, 0, 200, 800};
  AddReference(*hole);
  zoom.SetStep(CZoomState::kLastStep);
  struct Case {
    bool imperial;
    bool zoomedIntoArea;
    const char* label;
  };
  const Case cases[] = {{false, false, "50 cm"},
                        {true, false, "2 ft"},
                        {false, true, "0.5 cm"},
                        {true, true, "0.2 in"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The zoom outlives a case, so each one passes through step 0 and returns to the last step
    // before it picks an area.
    zoom.SetStep(0);
    zoom.SetStep(CZoomState::kLastStep);
    if (c.zoomedIntoArea) {
      // The area has the 1:4 shape of the window and is a hundredth of its size each way, so 50 cm
      // turns into 0.5 cm.
      ASSERT_TRUE(zoom.ZoomToArea(client, {0, 0, 2, 8}));
    }
    surface.Clear();
    preferences.imperialUnits = c.imperial;
    Draw(true);
    const auto texts = surface.Calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    // The bar is as long as its label says.
    const std::vector<SLine> lines = LinesIn(kBlack);
    ASSERT_EQ(lines.size(), 3u);
    // The scale rectangle runs from x 100 to 199 in this window, hence 99 pixels.
    const SScaleBar bar = DistanceScaleBar(CUnits(c.imperial), 99.0 / transform.PixelsPerMetre());
    EXPECT_EQ(bar.label, c.label);
    // Adding a half before truncating rounds the length to the nearest pixel.
    EXPECT_EQ(lines[1].to.x - lines[1].from.x,
              TruncatePixel(bar.metres * transform.PixelsPerMetre() + 0.5));
  }
}

TEST(ScaleBar, BelowOneUnitTheSequenceGoesOnInSmallerUnits) {
  struct Case {
    bool imperial;
    double limit;
    const char* distance;
    const char* height;
  };
  // Imperial distances begin in yards and heights in feet, so they can differ for one limit: 1.5 m
  // is 1.64 yd, which gives 1 yd, but 4.92 ft, which gives 2 ft. Below one yard both go on in
  // feet, and below one foot in inches: 0.2 m is 7.9 in, which gives 5 in.
  const Case cases[] = {
      {false, 99.5, "50 m", "50 m"},
      {true, 99.5, "100 yd", "200 ft"},
      {false, 1.5, "1 m", "1 m"},
      {true, 1.5, "1 yd", "2 ft"},
      {false, 0.7, "50 cm", "50 cm"},
      {true, 0.7, "2 ft", "2 ft"},
      {false, 0.15, "10 cm", "10 cm"},
      {true, 0.2, "5 in", "5 in"},
      {false, 0.004, "0.2 cm", "0.2 cm"},
      {true, 0.01, "0.2 in", "0.2 in"},
      {false, 0.0004, "0.02 cm", "0.02 cm"},
      {false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    const CUnits units(c.imperial);
    const SScaleBar distance = DistanceScaleBar(units, c.limit);
    const SScaleBar height = HeightScaleBar(units, c.limit);
    EXPECT_EQ(distance.label, c.distance);
    EXPECT_EQ(height.label, c.height);
    for (const SScaleBar* bar : {&distance, &height}) {
      // With no room the bar has no length and no label, and the strict comparisons below could
      // not hold for zero.
      if (c.limit == 0) {
        EXPECT_EQ(bar->metres, 0) << "no bar at all";
        continue;
      }
      EXPECT_LT(bar->metres, c.limit);
      // The steps 1, 2, 5 lie at most a factor of 2.5 apart, so the longest one that fits is more
      // than a third of the limit.
      EXPECT_GT(bar->metres, c.limit / 3) << "the longest that fits";
    }
  }
}

TEST(ScaleBarLength, LargestOneTwoFiveStepBelowTheLimit) {
  struct Case {
    double limit;
    double length;
  };
  // The length must stay strictly below the limit: 100 gives 50, and only 100.001 gives 100. From
  // the starting length of 10 the steps go both up and down. Limits that are zero, negative,
  // infinite or not a number give 0, meaning no bar.
  const Case cases[] = {
      {99.5, 50},
      {100, 50},
      {100.001, 100},
      {10, 5},
      {10.5, 10},
      {25, 20},
      {0.7, 0.5},
      {0.15, 0.1},
      {1e6, 5e5},
      {3, 2},
      {0, 0},
      {-4, 0},
      {std::numeric_limits<double>::infinity(), 0},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(ScaleBarLength(10, c.limit), c.length, 1e-9) << c.limit;
  // Ten yards in metres starts the imperial sequence.
  EXPECT_NEAR(ScaleBarLength(9.143832484988876, 99.5), 91.43832484988876, 1e-9);
}

TEST_F(HoleDrawingTest, SelectionBoxesAreInvertedOutlines) {
  const CMarker& ref = AddReference(*hole);
  const CMarker& a = AddAt(AddSet(*hole, MarkerType::Fway), ref, 2.05, 2.05);
  // This drawing only fits the transform, which DrawSelectionBoxes then relies on; its calls are
  // cleared so that just the boxes are left to compare.
  Draw();
  surface.Clear();
  CHoleDrawing drawing(surface, MakeDrawLayout(client, CRecordingSurface::kMetrics), preferences,
                       transform);
  // The second id belongs to no marker of the hole and must simply produce no box.
  drawing.DrawSelectionBoxes(*hole, {a.markerId, 999999});
  const SPoint p = transform.ToPixel(a);
  // Each side starts where the one before it ended. As end pixels are not painted, every corner is
  // inverted exactly once; inverting it twice would make it vanish.
  const std::vector<SLine> box = {
      {{p.x - 5, p.y - 5}, {p.x + 6, p.y - 5}, kBlack},
      {{p.x + 6, p.y - 5}, {p.x + 6, p.y + 6}, kBlack},
      {{p.x + 6, p.y + 6}, {p.x - 5, p.y + 6}, kBlack},
      {{p.x - 5, p.y + 6}, {p.x - 5, p.y - 5}, kBlack},
  };
  EXPECT_EQ(surface.Lines(), box);
  for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) EXPECT_TRUE(call.invert);
  // The mode is back to normal afterwards.
  EXPECT_EQ(surface.calls.back().op, DrawOp::InvertMode);
  EXPECT_FALSE(surface.calls.back().invert);
}

}  // namespace
