/*
 * Checks painting without a window: a recording surface keeps the drawing calls in order, and the
 * tests compare them with expected layouts and texts. Layout, font and offset texts are first
 * tested as plain functions. The fixture then sends a course, zoom and selection through a whole
 * paint, which returns layout and texts and leaves its mapping in the transform.
 */
#include "view/view_paint.h"

#include <gtest/gtest.h>

#include "hole_builder.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view/units.h"
#include "view/zoom_state.h"

namespace {

// The scale is one line tall, 14 + 2 = 16, and ends a pixel inside the client, so its top is 299 -
// 16 = 283. The height bar is one character wide, 399 - 7 = 392, and ends 15 pixels above the
// scale's top. Its 37 pixels fit an eighth of the client height, 300 / 8 truncated.
TEST(DrawLayout, ScaleAlongTheBottomRightHeightAboveIt) {
  const SDrawLayout layout = MakeDrawLayout({0, 0, 400, 300}, {14, 2, 7});
  EXPECT_EQ(layout.lineHeight, 16);
  EXPECT_EQ(layout.charWidth, 7);
  EXPECT_EQ(layout.scale, (SRect{200, 283, 399, 299}));
  EXPECT_EQ(layout.height, (SRect{392, 231, 399, 268}));
  // Odd sizes truncate toward zero.
  const SDrawLayout odd = MakeDrawLayout({-11, 5, 100, 170}, {13, 0, 6});
  // Halfway between -11 and 100 is 44.5, which becomes 44.
  EXPECT_EQ(odd.scale, (SRect{44, 156, 99, 169}));
  EXPECT_EQ(odd.height, (SRect{93, 124, 99, 144}));
}

TEST(DrawLayout, TenPointBoldFontFollowsTheResolution) {
  // Ten points are 10/72 inch, so 96 dpi gives 13.3 pixels and 120 dpi 16.7, rounded to the
  // nearest. In Windows fonts a negative height means character height, and 700 is bold.
  EXPECT_EQ(TenPointBoldFont(96), (SFontSpec{-13, 700}));
  EXPECT_EQ(TenPointBoldFont(120), (SFontSpec{-17, 700}));
  EXPECT_EQ(TenPointBoldFont(144), (SFontSpec{-20, 700}));
}

TEST(OffsetReadout, NorthEastAndAltitudeInTheChosenUnits) {
  CCourse course;
  CHole hole;
  // A hole without a reference marker gives an empty text, not zeros, just as a null hole does.
  EXPECT_EQ(CourseOffsetText(course, &hole, CUnits(false)), "");
  EXPECT_EQ(HoleOffsetText(&hole, CUnits(false)), "");
  EXPECT_EQ(CourseOffsetText(course, nullptr, CUnits(false)), "");
  EXPECT_EQ(HoleOffsetText(nullptr, CUnits(false)), "");

  AddReference(hole);
  EXPECT_EQ(CourseOffsetText(course, &hole, CUnits(false)), "Course offset: N=0m, E=0m, Alt=0.0m");
  EXPECT_EQ(HoleOffsetText(&hole, CUnits(false)), "Hole offset: N=0m, E=0m, Alt=0.0m");

  // 0.0001 rad of latitude is 637 m at this latitude.
  course.GetOffset().SetOffsetValues(0.0001, 0, 0);
  EXPECT_EQ(CourseOffsetText(course, &hole, CUnits(false)),
            "Course offset: N=637m, E=0m, Alt=0.0m");
  // The hole's own record: 396 m east and 3 m up.
  hole.GetOffset().SetOffsetValues(0, 0.0001, 3);
  // Meridians converge, so 0.0001 rad is shorter eastwards than northwards. Distances turn into
  // yards, 396 / 0.9144 = 433, but altitude into feet. N stays 0 because the course's own offset
  // is not added.
  EXPECT_EQ(HoleOffsetText(&hole, CUnits(true)), "Hole offset: N=0yd, E=433yd, Alt=9.8ft");
  EXPECT_EQ(HoleOffsetText(&hole, CUnits(false)), "Hole offset: N=0m, E=396m, Alt=3.0m");
  // The reference itself is not moved.
  EXPECT_EQ(hole.GetReferenceMarker().latitude, kTestLatitude);
}

class ViewPaintTest : public ::testing::Test {
 protected:
  std::optional<SViewPaint> Paint(CCourse* target, bool wholeCourse) {
    return PaintCourseView(surface, target, wholeCourse, client, zoom, preferences, transform,
                           selection);
  }

  CCourse course;
  CRecordingSurface surface;
  SDisplayPreferences preferences;
  CHoleTransform transform;
  CZoomState zoom;
  std::vector<std::int32_t> selection;
  SRect client{0, 0, 400, 300};
};

TEST_F(ViewPaintTest, NothingAtAllWithoutACourse) {
  EXPECT_FALSE(Paint(nullptr, false));
  EXPECT_TRUE(surface.calls.empty());
}

TEST_F(ViewPaintTest, ACourseWithoutHolesSaysItHasNoData) {
  for (const bool wholeCourse : {false, true}) {
    SCOPED_TRACE(wholeCourse);
    // The surface keeps the calls of earlier paints, so the second round would otherwise find the
    // message twice.
    surface.calls.clear();
    const auto paint = Paint(&course, wholeCourse);
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->offsets, SOffsetTexts{});
    // On the view's own background, never a blank window.
    ASSERT_FALSE(surface.Calls(DrawOp::FillRect).empty());
    EXPECT_EQ(surface.Calls(DrawOp::FillRect).front().rect, client);
    EXPECT_EQ(surface.Calls(DrawOp::FillRect).front().colour, kBackgroundColour);
    EXPECT_EQ(surface.Texts(), std::vector<std::string>{"This course has no data yet."});
    EXPECT_FALSE(transform.IsValid());
  }
}

TEST_F(ViewPaintTest, HoleViewDrawsScaleAndSelection) {
  course.ResetToDefault();
  course.currentHole = 2;
  CHole& hole = *course.holes[2];
  const CMarker& ref = AddReference(hole);
  const CMarker& tee = AddAt(AddSet(hole, MarkerType::Tee), ref, 20, -30);
  selection = {tee.markerId};
  const auto paint = Paint(&course, false);
  ASSERT_TRUE(paint);
  EXPECT_EQ(surface.calls.front().op, DrawOp::SelectFont);
  EXPECT_EQ(surface.calls.front().font, TenPointBoldFont(96));
  EXPECT_EQ(paint->layout.scale, (SRect{200, 283, 399, 299}));
  EXPECT_EQ(paint->offsets.course, "Course offset: N=0m, E=0m, Alt=0.0m");
  EXPECT_EQ(paint->offsets.hole, "Hole offset: N=0m, E=0m, Alt=0.0m");
  EXPECT_EQ(transform.OriginHole(), &hole);
  EXPECT_EQ(surface.Calls(DrawOp::Rectangle).size(), 2u);
  EXPECT_EQ(surface.Calls(DrawOp::TextOut).size(), 1u);
  // The selection boxes come last, inverted.
  const auto inverted = surface.Calls(DrawOp::LineTo);
  ASSERT_GE(inverted.size(), 4u);
  EXPECT_TRUE(inverted.back().invert);
  // The mode is set once more after the last box line, and nothing is drawn after that.
  EXPECT_EQ(surface.calls.back().op, DrawOp::InvertMode);
}

TEST_F(ViewPaintTest, WholeCourseViewNumbersTheHoles) {
  course.ResetToDefault();
  const CMarker& ref = AddReference(*course.holes[4]);
  AddAt(AddSet(*course.holes[4], MarkerType::Tgt), ref, 0, 100);
  AddAt(AddSet(*course.holes[7], MarkerType::Grn), ref, 60, 100);
  selection = {ref.markerId};
  const auto paint = Paint(&course, true);
  ASSERT_TRUE(paint);
  // Labels count from one, so indices 4 and 7 read 5 and 8.
  EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"5", "8"}));
  EXPECT_TRUE(paint->offsets.hole.empty());
  EXPECT_FALSE(paint->offsets.course.empty());
  // The selected marker gets no boxes in this view.
  EXPECT_TRUE(surface.Calls(DrawOp::InvertMode).empty());
  EXPECT_TRUE(surface.Calls(DrawOp::Rectangle).empty());
}

}  // namespace
