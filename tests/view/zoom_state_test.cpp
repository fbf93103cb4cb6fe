/*
 * Checks the arithmetic behind zooming and scrolling the view. The state is a zoom factor, the
 * table step it came from, and two scroll fractions from 0 to 1 that say how the overhang of the
 * enlarged picture is shared between its two sides. Stepping, drawing an area and scroll codes
 * change that state and report whether the view has to follow; the zoomed rectangle and the scroll
 * bar positions are then worked out from it.
 */
#include "view/zoom_state.h"

#include <gtest/gtest.h>

namespace {

// Four to three in shape; the expected zooms and fractions of the area tests depend on this.
constexpr SRect kClient{0, 0, 400, 300};

TEST(ZoomState, StartsWholeAndCentred) {
  CZoomState z;
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.scrollX, 0.5);
  EXPECT_EQ(z.scrollY, 0.5);
  EXPECT_EQ(z.step, 0);
  EXPECT_FALSE(z.IsZoomed());
  z.zoom = 3;
  z.step = 13;
  z.scrollX = 0.1;
  z.Reset();
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.scrollX, 0.5);
  EXPECT_EQ(z.step, 0);
}

TEST(ZoomState, StepZoomWalksTheTableAndStopsAtItsEnds) {
  CZoomState z;
  EXPECT_TRUE(z.StepZoom(true));
  EXPECT_EQ(z.zoom, 1.25);
  EXPECT_TRUE(z.StepZoom(true));
  EXPECT_EQ(z.zoom, 1.56);
  // More steps than the table has left, to show that the step stops at 12.
  for (int i = 0; i < 20; ++i) z.StepZoom(true);
  EXPECT_EQ(z.step, 12);
  EXPECT_EQ(z.zoom, 14.55);
  // At the ends nothing moves, yet the view still redraws.
  EXPECT_TRUE(z.StepZoom(true));
  EXPECT_EQ(z.zoom, 14.55);
  // Exactly 1.0 comes back because each factor is read from the table, not divided out step by
  // step.
  for (int i = 0; i < 12; ++i) z.StepZoom(false);
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_TRUE(z.StepZoom(false));
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.step, 0);
}

// The zoom before the step, the direction, and the expected return value, step and zoom.
struct AreaStepCase {
  double zoom;
  bool in;
  bool changed;
  std::int32_t step;
  double result;
};

// A zoom from a drawn area lies between table entries, so the step goes to the nearest entry
// strictly above or below it: 3.0 goes in to 3.05, while 3.05 goes in to 3.82. A zoom of 20,
// beyond the table, lands on 14.55 in both directions. Here the result is false when the zoom
// stays the same, although the step still becomes a table step.
TEST(ZoomState, StepZoomFromADrawnAreaFindsItsPlaceInTheTable) {
  const AreaStepCase cases[] = {
      {3.0, true, true, 5, 3.05},    {3.0, false, true, 4, 2.44},   {3.05, true, true, 6, 3.82},
      {3.05, false, true, 4, 2.44},  {20.0, true, true, 12, 14.55}, {20.0, false, true, 12, 14.55},
      {1.0, false, false, 0, 1.0},   {1.1, false, true, 0, 1.0},    {14.55, true, false, 12, 14.55},
      {14.0, true, true, 12, 14.55},
  };
  for (const AreaStepCase& c : cases) {
    CZoomState z;
    z.zoom = c.zoom;
    z.step = CZoomState::kAreaStep;
    EXPECT_EQ(z.StepZoom(c.in), c.changed) << c.zoom << (c.in ? " in" : " out");
    EXPECT_EQ(z.step, c.step) << c.zoom << (c.in ? " in" : " out");
    EXPECT_EQ(z.zoom, c.result) << c.zoom << (c.in ? " in" : " out");
  }
}

// Valid steps run from 0 to 12. Changing the step leaves the scroll fractions alone, even on the
// way back to the whole view.
TEST(ZoomState, SetStepRefusesTheSameOrAnUnknownStep) {
  CZoomState z;
  EXPECT_FALSE(z.SetStep(0));
  EXPECT_FALSE(z.SetStep(13));
  EXPECT_FALSE(z.SetStep(-1));
  z.scrollX = 0.2;
  EXPECT_TRUE(z.SetStep(5));
  EXPECT_EQ(z.zoom, 3.05);
  EXPECT_TRUE(z.SetStep(0));
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_FALSE(z.IsZoomed());
  EXPECT_EQ(z.scrollX, 0.2);
}

TEST(ZoomState, ZoomedRectFollowsTheScrollFractions) {
  CZoomState z;
  z.scrollX = 0.1;
  EXPECT_EQ(z.ZoomedRect(kClient), kClient);
  z.zoom = 2;
  z.scrollX = 0;
  z.scrollY = 0;
  EXPECT_EQ(z.ZoomedRect(kClient), (SRect{0, 0, 800, 600}));
  z.scrollX = 1;
  z.scrollY = 1;
  // At zoom 2 the picture is 400 pixels wider than the client, and the left edge moves out by that
  // overhang times the fraction. A fraction of 1 therefore lines up the right edges.
  EXPECT_EQ(z.ZoomedRect(kClient), (SRect{-400, -300, 400, 300}));
  z.scrollX = 0.5;
  z.scrollY = 0.25;
  EXPECT_EQ(z.ZoomedRect(kClient), (SRect{-200, -75, 600, 525}));
  z.zoom = 1.25;
  // The size 101 * 1.25 is cut to 126, an overhang of 25. The corner rounds down, also below zero:
  // 10 - 12.5 gives -3, and 20 - 6.25 gives 13.
  EXPECT_EQ(z.ZoomedRect({10, 20, 111, 121}), (SRect{-3, 13, 123, 139}));
}

// Refused are areas covering the whole client, outside it or without width, and an empty client. A
// refusal leaves the state as it was.
TEST(ZoomState, ZoomToAreaRefusesAreasItCannotEnlarge) {
  CZoomState z;
  EXPECT_FALSE(z.ZoomToArea(kClient, kClient));
  EXPECT_FALSE(z.ZoomToArea(kClient, {-50, -50, 450, 350}));
  EXPECT_FALSE(z.ZoomToArea(kClient, {500, 10, 600, 100}));
  EXPECT_FALSE(z.ZoomToArea(kClient, {100, 100, 100, 200}));
  EXPECT_FALSE(z.ZoomToArea({0, 0, 0, 0}, {0, 0, 10, 10}));
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.step, 0);
  EXPECT_EQ(z.scrollX, 0.5);
}

TEST(ZoomState, ZoomToAWideAreaKeepsItsWidth) {
  CZoomState z;
  // Drawn from bottom right to top left: 200 x 20 pixels.
  ASSERT_TRUE(z.ZoomToArea(kClient, {300, 120, 100, 100}));
  EXPECT_EQ(z.step, CZoomState::kAreaStep);
  EXPECT_EQ(z.zoom, 2.0);
  // Heightened to 150 pixels around its centre: top 35.
  EXPECT_EQ(z.scrollX, 0.5);
  // The fraction is the area's offset over the room it has to move: 35 / (300 - 150).
  EXPECT_DOUBLE_EQ(z.scrollY, 35.0 / 150);
  // The drawn area now fills the window, give or take the truncation of a pixel.
  const SRect zoomed = z.ZoomedRect(kClient);
  // A client pixel p of the unzoomed view now lies at zoomed.left + 2 * p.
  EXPECT_EQ(zoomed.left + 2 * 100, 0);
  EXPECT_EQ(zoomed.left + 2 * 300, 400);
  EXPECT_NEAR(zoomed.top + 2 * 35, 0, 1);
}

TEST(ZoomState, ZoomToATallAreaKeepsItsHeightAndStaysInside) {
  CZoomState z;
  // 20 x 100 pixels at the right edge: widened to 133 pixels and pushed left.
  ASSERT_TRUE(z.ZoomToArea(kClient, {380, 50, 400, 150}));
  // The height decides, 300 / 100 = 3. Sideways the area ends at the client's edge, so the
  // fraction is exactly 1.
  EXPECT_EQ(z.zoom, 3.0);
  EXPECT_EQ(z.scrollX, 1.0);
  EXPECT_DOUBLE_EQ(z.scrollY, 50.0 / 200);

  CZoomState top;
  ASSERT_TRUE(top.ZoomToArea(kClient, {100, 0, 300, 10}));
  // Grown to 150 pixels around its centre at 5, the area would start at -70; it is pushed down to
  // 0.
  EXPECT_EQ(top.scrollY, 0.0);
}

TEST(ZoomState, ZoomToAreaInsideAZoomedView) {
  CZoomState z;
  z.zoom = 2;
  z.step = 4;
  z.scrollX = 0;
  z.scrollY = 0;
  // The zoomed rectangle is 800 x 600; the window shows its top-left quarter.
  ASSERT_TRUE(z.ZoomToArea(kClient, {0, 0, 200, 150}));
  // The new factor multiplies the old one: 2 * 400 / 200.
  EXPECT_EQ(z.zoom, 4.0);
  EXPECT_EQ(z.scrollX, 0.0);
  EXPECT_EQ(z.scrollY, 0.0);
}

// The call succeeds although the zoom stays 400 / 400 = 1, and the earlier 0.3 is replaced by the
// centre.
TEST(ZoomState, AreaAsWideAsTheViewStaysCentred) {
  CZoomState z;
  z.scrollX = 0.3;
  // No room to move either way: both fractions would be zero over zero.
  ASSERT_TRUE(z.ZoomToArea(kClient, {0, 100, 400, 120}));
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.scrollX, 0.5);
  EXPECT_EQ(z.scrollY, 0.5);
}

TEST(ZoomState, ScrollFractionsAreClamped) {
  CZoomState z;
  EXPECT_FALSE(z.SetScrollX(0.5));
  EXPECT_TRUE(z.SetScrollX(1.7));
  EXPECT_EQ(z.scrollX, 1.0);
  // Compared after clamping: 2 becomes 1.0, which is already set, so nothing changed.
  EXPECT_FALSE(z.SetScrollX(2));
  EXPECT_TRUE(z.SetScrollY(-0.2));
  EXPECT_EQ(z.scrollY, 0.0);
  EXPECT_FALSE(z.SetScrollY(-1));
}

TEST(ScrollBars, ShownOnlyWhileZoomed) {
  CZoomState z;
  EXPECT_EQ(ScrollBarsFor(z), SScrollBarState{});
  z.StepZoom(true);
  z.scrollX = 0.333;
  z.scrollY = 1;
  EXPECT_EQ(ScrollBarsFor(z), (SScrollBarState{true, 33, 100}));
  z.SetStep(0);
  EXPECT_FALSE(ScrollBarsFor(z).visible);
}

TEST(ScrollBars, PositionFollowsTheFractionFromTheLeftOrTopEnd) {
  EXPECT_EQ(ScrollBarPosition(0), 0);
  EXPECT_EQ(ScrollBarPosition(0.257), 25);
  EXPECT_EQ(ScrollBarPosition(1), 100);
  EXPECT_EQ(ScrollBarPosition(1.5), 100);
  EXPECT_EQ(ScrollBarPosition(-0.5), 0);
}

// In doubles 0.29 * 100 falls just below 29, and repeated steps of 0.1 drift below 0.8. Plain
// truncation would make the thumb slip back by one, so each position is tried.
TEST(ScrollBars, ThumbStaysWhereItWasDraggedOrStepped) {
  for (std::uint32_t p = 0; p <= 100; ++p) {
    CZoomState z;
    z.StepZoom(true);
    ApplyScrollCode(z, ScrollAxis::Horizontal, ThumbTrack, p);
    EXPECT_EQ(ScrollBarsFor(z).horizontalPosition, static_cast<std::int32_t>(p));
  }
  CZoomState z;
  z.StepZoom(true);
  for (const std::int32_t expected : {60, 70, 80, 90, 100}) {
    ApplyScrollCode(z, ScrollAxis::Vertical, LineDown, 0);
    EXPECT_EQ(ScrollBarsFor(z).verticalPosition, expected);
  }
}

struct ScrollCase {
  std::int32_t code;
  std::uint32_t thumb;
  bool changed;
  double fraction;
};

// From the middle, a line moves 0.1 and a page 0.25, while a thumb position is taken as
// hundredths. The thumb value is unsigned, so -5 arrives as a huge number and ends at 1.0. Unknown
// codes change nothing.
TEST(ScrollBars, ScrollCodesMoveTheFraction) {
  const ScrollCase cases[] = {
      {LineUp, 0, true, 0.4},
      {LineDown, 0, true, 0.6},
      {PageUp, 0, true, 0.25},
      {PageDown, 0, true, 0.75},
      {ThumbPosition, 30, true, 0.3},
      {ThumbTrack, 80, true, 0.8},
      {ThumbTrack, 50, false, 0.5},
      {ThumbTrack, 250, true, 1.0},
      {ThumbTrack, static_cast<std::uint32_t>(-5), true, 1.0},
      {ToTop, 0, true, 0.0},
      {ToBottom, 0, true, 1.0},
      {EndScroll, 0, false, 0.5},
      {9, 0, false, 0.5},
      {-1, 0, false, 0.5},
  };
  for (const ScrollAxis axis : {ScrollAxis::Horizontal, ScrollAxis::Vertical}) {
    for (const ScrollCase& c : cases) {
      CZoomState z;
      z.StepZoom(true);
      EXPECT_EQ(ApplyScrollCode(z, axis, c.code, c.thumb), c.changed) << c.code;
      const double moved = axis == ScrollAxis::Horizontal ? z.scrollX : z.scrollY;
      const double still = axis == ScrollAxis::Horizontal ? z.scrollY : z.scrollX;
      EXPECT_DOUBLE_EQ(moved, c.fraction) << c.code;
      EXPECT_EQ(still, 0.5) << c.code;
    }
  }
}

// Where the area lies once the zoom and scroll changed: moved as the zoomed rectangle moved.
SRect Moved(const SRect& area, const SRect& before, const SRect& after) {
  // A plain shift is right only while the zoom stays the same, so the caller skips this when it
  // changed.
  const std::int32_t dx = after.left - before.left;
  const std::int32_t dy = after.top - before.top;
  return {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
}

// At zoom 4 the picture spans -600 to 1000 across. Centring the area at 700 to 720 takes a shift
// of 510, but the one at 970 to 990 would need 780 where only 600 are left, so it ends in view off
// centre. An area larger than the client cannot be scrolled into it and resets the zoom.
TEST(ZoomState, ScrollToShowBringsAnAreaIntoTheClientOrZoomsRightOut) {
  const struct {
    const char* name;
    double zoom;
    SRect area;
    bool changed;
    // The area ends centred on the client (within a pixel), else anywhere inside it.
    bool centred;
    double zoomAfter;
  } cases[] = {
      {"not zoomed", 1.0, {-50, -50, -40, -40}, false, false, 1.0},
      {"already in view", 4.0, {10, 10, 30, 30}, false, false, 4.0},
      {"right of the view", 4.0, {700, 140, 720, 160}, true, true, 4.0},
      {"above and left of the view", 4.0, {-300, -200, -280, -180}, true, true, 4.0},
      {"at the far end of the zoomed picture", 4.0, {1000 - 30, 150, 1000 - 10, 170}, true,
       false, 4.0},
      {"half in view", 2.0, {390, 100, 410, 120}, true, true, 2.0},
      {"wider than the view", 4.0, {-100, 100, 350, 120}, true, false, 1.0},
      {"taller than the view", 4.0, {100, -100, 120, 250}, true, false, 1.0},
  };
  for (const auto& c : cases) {
    CZoomState z;
    z.zoom = c.zoom;
    z.step = c.zoom > 1 ? CZoomState::kAreaStep : 0;
    const SRect before = z.ZoomedRect(kClient);
    EXPECT_EQ(z.ScrollToShow(kClient, c.area), c.changed) << c.name;
    EXPECT_EQ(z.zoom, c.zoomAfter) << c.name;
    if (c.zoomAfter != c.zoom) {
      EXPECT_EQ(z.step, 0) << c.name;
      EXPECT_FALSE(z.IsZoomed()) << c.name;
      continue;
    }
    const SRect shown = Moved(c.area, before, z.ZoomedRect(kClient));
    // Without zoom there is nothing to scroll, so the area stays outside the client.
    if (c.zoom > 1) {
      EXPECT_GE(shown.left, kClient.left) << c.name;
      EXPECT_GE(shown.top, kClient.top) << c.name;
      EXPECT_LE(shown.right, kClient.right) << c.name;
      EXPECT_LE(shown.bottom, kClient.bottom) << c.name;
    }
    if (c.centred) {
      EXPECT_NEAR((shown.left + shown.right) / 2, 200, 1) << c.name;
      EXPECT_NEAR((shown.top + shown.bottom) / 2, 150, 1) << c.name;
    }
  }
}

TEST(ScrollBars, LinesStopAtTheEnds) {
  CZoomState z;
  z.StepZoom(true);
  EXPECT_TRUE(ApplyScrollCode(z, ScrollAxis::Vertical, ToTop, 0));
  EXPECT_FALSE(ApplyScrollCode(z, ScrollAxis::Vertical, LineUp, 0));
  EXPECT_EQ(z.scrollY, 0.0);
  // Ten steps of 0.1 add up to slightly less than 1 in doubles; the extra ones let the clamp reach
  // exactly 1.0.
  for (int i = 0; i < 12; ++i) ApplyScrollCode(z, ScrollAxis::Vertical, LineDown, 0);
  EXPECT_EQ(z.scrollY, 1.0);
  EXPECT_EQ(ScrollBarsFor(z).verticalPosition, 100);
  // The bottom end of the zoomed rectangle lines up with the window's bottom.
  EXPECT_EQ(z.ZoomedRect(kClient).bottom, kClient.bottom);
}

}  // namespace
