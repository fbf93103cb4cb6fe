/*
 * Checks the one entry point that draws either the current hole or the whole course, with options
 * for what to add to the picture. Each draw prepares a recording surface, passes the fixture's
 * course, zoom, preferences and transform, and leaves its calls to be searched for texts and fill
 * colours. The fixture's surface stands for a recorded picture, so no background is expected. An
 * empty result means that there was no course or hole to draw.
 */
#include "view/course_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hole_builder.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

constexpr SRgb kRefColour = MarkerTypeInfo(MarkerType::Ref).colour;
constexpr SRgb kTgtColour = MarkerTypeInfo(MarkerType::Tgt).colour;
constexpr SRgb kGreenColour = MarkerTypeInfo(MarkerType::Grn).colour;

// A course of two holes: the first with a reference, a target and a green, the second empty.
class CoursePictureTest : public ::testing::Test {
 protected:
  CoursePictureTest() {
    for (int i = 0; i < 2; ++i) course.holes.push_back(std::make_unique<CHole>());
    CHole& hole = *course.holes[0];
    const CMarker& ref = AddReference(hole);
    AddAt(AddSet(hole, MarkerType::Tgt), ref, 10, 300);
    CMarkerSet& green = AddSet(hole, MarkerType::Grn);
    AddAt(green, ref, 5, 310);
    AddAt(green, ref, 15, 290);
  }

  // Has a value even if only a note was drawn, so a true result says that there was a hole or
  // course to show, not that markers appeared.
  std::optional<SOffsetTexts> Draw(bool wholeCourse, const SPictureOptions& options) {
    const SDrawLayout layout = PrepareViewSurface(surface, client);
    return DrawCoursePicture(surface, &course, wholeCourse, layout, zoom, preferences, options,
                             transform);
  }

  // Checks the fill of rectangles and polygons, unlike pens or text, so it tells whether markers
  // of a type were drawn as shapes.
  bool UsesColour(SRgb colour) const {
    return std::any_of(surface.calls.begin(), surface.calls.end(), [&](const SDrawCall& c) {
      return (c.op == DrawOp::Rectangle || c.op == DrawOp::Polygon) && c.brush == colour;
    });
  }

  CCourse course;
  CRecordingSurface surface{true};
  SDisplayPreferences preferences;
  CHoleTransform transform;
  CZoomState zoom;
  SRect client{0, 0, 400, 600};
};

TEST_F(CoursePictureTest, HolePictureFollowsTheScaleAndReferenceOptions) {
  ASSERT_TRUE(Draw(false, {false, false, false}));
  EXPECT_TRUE(UsesColour(kGreenColour));
  EXPECT_FALSE(UsesColour(kRefColour));
  EXPECT_FALSE(UsesColour(kTgtColour));
  // Copied before the surface is cleared, to compare the number of texts with and without the
  // options.
  const auto plainTexts = surface.Texts();
  EXPECT_TRUE(surface.Calls(DrawOp::FillRect).empty()) << "a recorded picture has no background";

  surface.Clear();
  ASSERT_TRUE(Draw(false, {true, true, false}));
  EXPECT_TRUE(UsesColour(kRefColour));
  EXPECT_TRUE(UsesColour(kTgtColour));
  EXPECT_GT(surface.Texts().size(), plainTexts.size()) << "the scale bars bring their labels";
}

TEST_F(CoursePictureTest, CoursePictureNumbersHolesOnlyWhenAsked) {
  ASSERT_TRUE(Draw(true, {true, true, false}));
  const auto without = surface.Texts();
  // Only a text that is exactly "1" counts, so a longer label containing that digit does no harm.
  EXPECT_EQ(std::count(without.begin(), without.end(), "1"), 0);
  surface.Clear();
  ASSERT_TRUE(Draw(true, {false, false, true}));
  const auto with = surface.Texts();
  EXPECT_EQ(std::count(with.begin(), with.end(), "1"), 1);
}

TEST_F(CoursePictureTest, EmptyHoleBorrowsAFrameOnlyInTheEditor) {
  // The editor's plan borrows hole 1's frame for the first click; a picture of hole 2 would only
  // show another hole's ground under its number.
  const struct {
    const char* name;
    EmptyHoleFraming framing;
    const char* note;
    bool fitted;
  } cases[] = {
      {"the editor", EmptyHoleFraming::Borrowed,
       "This hole has no data yet: shown in the frame of hole 1", true},
      {"a picture", EmptyHoleFraming::NotFitted, "This hole has no data yet.", false},
  };
  // Zero-based: this is hole 2, the empty one.
  course.currentHole = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear();
    preferences.emptyHoles = c.framing;
    ASSERT_TRUE(Draw(false, {false, true, true}));
    EXPECT_EQ(surface.Texts(), std::vector<std::string>{c.note});
    EXPECT_FALSE(UsesColour(kRefColour));
    EXPECT_FALSE(UsesColour(kGreenColour));
    // The borrowed case runs first and leaves a valid fit in the shared transform, so the second
    // case also shows that drawing an empty hole clears an earlier one.
    EXPECT_EQ(transform.IsValid(), c.fitted);
    EXPECT_EQ(transform.IsStandIn(), c.fitted);
  }
}

TEST_F(CoursePictureTest, NothingWithoutHoles) {
  // The course itself is still there; having no holes must give the same empty result as the null
  // course below.
  course.holes.clear();
  EXPECT_FALSE(Draw(false, {}));
  EXPECT_FALSE(DrawCoursePicture(surface, nullptr, false, PrepareViewSurface(surface, client),
                                 zoom, preferences, {}, transform));
}

}  // namespace
