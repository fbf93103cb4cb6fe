/*
 * Checks how a thumbnail list lays out, scrolls, rebuilds and selects its thumbnails, and how it
 * turns keys into actions, with no window involved. The fixture attaches a default course to a
 * list; each test then sends it sizes, scroll codes, hints or clicks and reads back rectangles,
 * selection flags and the scroll bar. Course and list are separate state: a test that edits the
 * holes has to call Update before it looks at the new layout. The key table at the end needs
 * neither.
 */
#include "holelist/thumbnail_list.h"

#include <gtest/gtest.h>

#include "model/course.h"
#include "platform/scroll_code.h"

namespace {

class ThumbnailListTest : public ::testing::Test {
 protected:
  ThumbnailListTest() {
    course.ResetToDefault();
    // The client area goes in before Attach, because the tests expect a finished layout for a 100
    // by 500 pane without calling Resize first.
    list.client = {0, 0, 100, 500};
    list.Attach(course);
  }

  // Looks the rectangle up at each call, so it reports where the thumbnail lies after the latest
  // scroll, resize or rebuild.
  const SRect& Thumb(int i) const {
    return list.thumbnails[static_cast<std::size_t>(i)]->rectangle;
  }
  const SRect& Gap(int i) const { return list.gaps[static_cast<std::size_t>(i)]->rectangle; }
  bool Selected(int i) const { return list.thumbnails[static_cast<std::size_t>(i)]->selected; }
  // Sets the flags directly and clears none, so it adds to what is already selected and bypasses
  // the click logic under test.
  void Select(std::initializer_list<int> indices) {
    for (const int i : indices) list.thumbnails[static_cast<std::size_t>(i)]->selected = true;
  }
  // Walks the thumbnails from the top, so the expected vectors have to be in ascending order.
  std::vector<int> SelectedIndices() const {
    std::vector<int> found;
    for (const auto& t : list.thumbnails) {
      if (t->selected) found.push_back(t->index);
    }
    return found;
  }
  // A point inside thumbnail i.
  SPoint In(int i) const { return {50, Thumb(i).top + 20}; }

  // Declared before the list, so it is destroyed after it: the thumbnails point at the course's
  // holes.
  CCourse course;
  CThumbnailList list;
};

TEST_F(ThumbnailListTest, GapsAndThumbnailsAlternateDownThePane) {
  ASSERT_EQ(list.thumbnails.size(), 18u);
  ASSERT_EQ(list.gaps.size(), 19u);
  EXPECT_EQ(Gap(0), (SRect{0, 0, 100, 15}));
  EXPECT_EQ(Thumb(0), (SRect{0, 15, 100, 175}));
  EXPECT_EQ(Gap(1), (SRect{0, 175, 100, 190}));
  EXPECT_EQ(Thumb(1), (SRect{0, 190, 100, 350}));
  // Each thumbnail with its gap takes 160 + 15 pixels, so number 17 starts at 15 + 17 * 175 =
  // 2990. The whole range is 19 * 15 + 18 * 160 = 3165.
  EXPECT_EQ(Thumb(17), (SRect{0, 2990, 100, 3150}));
  EXPECT_EQ(Gap(18), (SRect{0, 3150, 100, 3165}));
  EXPECT_EQ(list.scrollBar.maximum, 3165);
  EXPECT_EQ(list.scrollBar.page, 500);
  EXPECT_EQ(list.scrollBar.position, 0);
  EXPECT_TRUE(list.scrollBar.IsEnabled());
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(list.thumbnails[static_cast<std::size_t>(i)]->index, i);
    EXPECT_EQ(list.thumbnails[static_cast<std::size_t>(i)]->hole, course.GetHole(i));
  }

  // Height follows width at 1.6 to 1, rounded down: 101 gives 161, so thumbnail 0 ends at 15 + 161
  // = 176.
  list.Resize(101, 500);
  EXPECT_EQ(Thumb(0), (SRect{0, 15, 101, 176}));
  EXPECT_EQ(Gap(1), (SRect{0, 176, 101, 191}));
}

TEST_F(ThumbnailListTest, EmptyCourseHasOneGapOverThePane) {
  course.holes.clear();
  EXPECT_TRUE(list.Update(UpdateHint::Course, course));
  EXPECT_TRUE(list.thumbnails.empty());
  ASSERT_EQ(list.gaps.size(), 1u);
  // The single gap takes the pane's full size instead of the usual 15 pixels, and the scroll range
  // equals the pane height.
  EXPECT_EQ(Gap(0), list.client);
  EXPECT_EQ(list.scrollBar.maximum, 500);
}

TEST_F(ThumbnailListTest, ScrollCodesMoveByTenthsAndQuartersOfTheRange) {
  struct Step {
    std::int32_t code;
    std::int32_t track;
    std::int32_t position;
  };
  // Range 3165, page 500: the bar stops at 2666.
  const Step steps[] = {
      {LineDown, 0, 316},
      {LineDown, 0, 632},
      {PageDown, 0, 1423},
      {LineUp, 0, 1107},
      {PageUp, 0, 316},
      {PageUp, 0, 0},
      {LineUp, 0, 0},
      {ToBottom, 0, 2666},
      {LineDown, 0, 2666},
      {ToTop, 0, 0},
      {ThumbTrack, 900, 900},
      {EndScroll, 0, 900},
      {ThumbPosition, 5000, 2666},
  };
  // The steps share one list, so each position builds on the one before. A line is 3165 / 10 = 316
  // and a page 3165 / 4 = 791, both rounded down: 632 + 791 = 1423, then 1423 - 316 = 1107. Moves
  // past either end stop there, as the tracked 5000 does at 2666.
  for (const Step& s : steps) {
    list.Scroll(s.code, s.track);
    EXPECT_EQ(list.scrollBar.position, s.position) << s.code;
    // The list moves up by the position.
    EXPECT_EQ(Gap(0).top, -s.position) << s.code;
    EXPECT_EQ(Thumb(0).top, 15 - s.position) << s.code;
  }
}

TEST_F(ThumbnailListTest, ShortListDoesNotScroll) {
  course.holes.resize(2);
  list.Resize(100, 400);
  list.Update(UpdateHint::Course, course);
  // Three gaps and two thumbnails make 45 + 320 = 365, less than the page of 400, so the bar is
  // disabled and LineDown has no effect.
  ASSERT_EQ(list.scrollBar.maximum, 365);
  EXPECT_FALSE(list.scrollBar.IsEnabled());
  list.Scroll(LineDown, 0);
  EXPECT_EQ(list.scrollBar.position, 0);
  EXPECT_EQ(Thumb(0).top, 15);
}

TEST_F(ThumbnailListTest, ResizeReturnsToTheTop) {
  list.Scroll(ThumbTrack, 700);
  ASSERT_EQ(Thumb(0).top, -685);
  list.Resize(120, 300);
  EXPECT_EQ(list.scrollBar.position, 0);
  EXPECT_EQ(Thumb(0), (SRect{0, 15, 120, 207}));
  // At width 120 a thumbnail is 192 high, so the range has to be computed again along with the
  // rectangles.
  EXPECT_EQ(list.scrollBar.maximum, 15 * 19 + 192 * 18);
  EXPECT_EQ(list.scrollBar.page, 300);
}

TEST_F(ThumbnailListTest, HintsRebuildOnlyForCourseChanges) {
  Select({3, 4});
  list.Scroll(ThumbTrack, 700);
  // Hole 6, at y 890 to 1050, is in view.
  course.currentHole = 5;
  // False tells the caller that nothing needs repainting; the selection stays 3 and 4 although the
  // current hole is now 5.
  EXPECT_FALSE(list.Update(UpdateHint::Preferences, course));
  EXPECT_FALSE(list.Update(static_cast<UpdateHint>(7), course));
  // A hole's markers changed, here or in the course view: repaint, keep the list as it is.
  for (const UpdateHint hint : {UpdateHint::Hole, UpdateHint::ViewEdit}) {
    EXPECT_TRUE(list.Update(hint, course)) << UpdateHintName(hint);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.scrollBar.position, 700);
  }

  // The holes changed: the list is built anew where it was, the current hole alone framed.
  course.holes.pop_back();
  EXPECT_TRUE(list.Update(UpdateHint::UndoRedo, course));
  EXPECT_EQ(SelectedIndices(), std::vector<int>{5});
  EXPECT_EQ(list.thumbnails.size(), 17u);
  EXPECT_EQ(list.scrollBar.position, 700);
  EXPECT_EQ(Thumb(0).top, 15 - 700);
  EXPECT_EQ(list.scrollBar.maximum, 15 * 18 + 160 * 17);
  // A shorter list ends higher up: its position stops at its new end.
  course.holes.resize(4);
  list.Update(UpdateHint::Course, course);
  EXPECT_EQ(list.scrollBar.maximum, 15 * 5 + 160 * 4);
  // The range is now 715, so the old position of 700 drops to 715 - 500 + 1 = 216.
  EXPECT_EQ(list.scrollBar.position, 15 * 5 + 160 * 4 - 500 + 1);
  // The current hole is still 5, beyond the four holes left, so the last one, 3, is framed
  // instead.
  EXPECT_EQ(SelectedIndices(), std::vector<int>{3});
}

TEST_F(ThumbnailListTest, PlainClickSelectsOnlyTheClickedThumbnail) {
  Select({1, 7});
  list.Press(In(4));
  ASSERT_TRUE(list.dragPending);
  // The flags are Shift, then Ctrl, and the last argument is the current hole. The redraw list
  // holds just the thumbnails whose selection changed: 1 and 7 lose it, 4 gains it.
  const SClickResult click = list.Click(In(4), false, false, 2);
  EXPECT_TRUE(click.hit);
  EXPECT_EQ(click.hole, 4);
  EXPECT_EQ(click.redraw, (std::vector<std::int32_t>{1, 4, 7}));
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{4}));
  EXPECT_FALSE(list.dragPending);
}

TEST_F(ThumbnailListTest, ShiftClickAddsTheRangeFromTheCurrentHole) {
  Select({3, 9});
  const SClickResult click = list.Click(In(5), true, false, 2);
  EXPECT_EQ(click.hole, 5);
  // The range runs from 2 to 5, but 3 was selected already and is not redrawn; 9 lies outside the
  // range and keeps its selection.
  EXPECT_EQ(click.redraw, (std::vector<std::int32_t>{2, 4, 5}));
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{2, 3, 4, 5, 9}));
  // Upwards too, and Ctrl makes no difference.
  list.Click(In(0), true, true, 1);
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 9}));
}

TEST_F(ThumbnailListTest, CtrlClickTogglesTheClickedThumbnail) {
  Select({3, 6});
  SClickResult click = list.Click(In(6), false, true, 2);
  // The clicked hole is reported even when the click deselects its thumbnail.
  EXPECT_EQ(click.hole, 6);
  EXPECT_EQ(click.redraw, (std::vector<std::int32_t>{6}));
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{3}));
  click = list.Click(In(8), false, true, 6);
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{3, 8}));
}

TEST_F(ThumbnailListTest, ClicksOnGapsOrEdgesMissThumbnails) {
  Select({2});
  list.Press(In(1));
  // With the list at the top, y 180 falls in gap 1, which spans 175 to 190. The miss still ends
  // the pending drag that Press began.
  const SClickResult gap = list.Click({50, 180}, false, false, 0);
  EXPECT_FALSE(gap.hit);
  EXPECT_TRUE(gap.redraw.empty());
  EXPECT_FALSE(list.dragPending);
  EXPECT_EQ(SelectedIndices(), (std::vector<int>{2}));
  // The top edge belongs to the thumbnail, the bottom edge to the gap below.
  EXPECT_EQ(list.ThumbnailAt({0, 15}), list.thumbnails[0].get());
  // Right and bottom edges are exclusive: x 99 and y 174 are the last pixels inside, 100 and 175
  // already miss.
  EXPECT_EQ(list.ThumbnailAt({99, 174}), list.thumbnails[0].get());
  EXPECT_EQ(list.ThumbnailAt({50, 175}), nullptr);
  EXPECT_EQ(list.ThumbnailAt({100, 50}), nullptr);
  // After scrolling, clicks find the moved thumbnails.
  list.Scroll(ThumbTrack, 175);
  // Scrolling by one thumbnail and one gap, 175 pixels, puts thumbnail 1 at y 15, where thumbnail
  // 0 was.
  EXPECT_EQ(list.ThumbnailAt({50, 15}), list.thumbnails[1].get());
}

TEST(ThumbnailKeys, ArrowsMoveTheCurrentHoleOutsideWholeCourseMode) {
  struct Case {
    ThumbnailKey key;
    bool wholeCourse;
    SKeyAction action;
  };
  // The current hole is 5 throughout, so Up asks for 4 and Down for 6; actions that name no hole
  // carry 0. In whole-course mode even Other yields Ignore, not Default.
  const Case cases[] = {
      {ThumbnailKey::Up, false, {SKeyAction::SelectHole, 4}},
      {ThumbnailKey::Down, false, {SKeyAction::SelectHole, 6}},
      {ThumbnailKey::Insert, false, {SKeyAction::InsertHoles, 0}},
      {ThumbnailKey::Delete, false, {SKeyAction::DeleteHoles, 0}},
      {ThumbnailKey::Other, false, {SKeyAction::Default, 0}},
      {ThumbnailKey::Up, true, {SKeyAction::Ignore, 0}},
      {ThumbnailKey::Down, true, {SKeyAction::Ignore, 0}},
      {ThumbnailKey::Delete, true, {SKeyAction::Ignore, 0}},
      {ThumbnailKey::Other, true, {SKeyAction::Ignore, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CThumbnailList::KeyAction(c.key, c.wholeCourse, 5), c.action)
        << static_cast<int>(c.key) << c.wholeCourse;
  }
}

}  // namespace
