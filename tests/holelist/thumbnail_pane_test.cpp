#include "holelist/thumbnail_pane.h"

#include <gtest/gtest.h>

#include "command_ownership.h"
#include "document/clipboard_archive.h"
#include "pane_fixture.h"
#include "platform/scroll_code.h"
#include "recording_surface.h"

namespace {

constexpr SRgb kGreen{0, 255, 0};
constexpr SRgb kWhite{255, 255, 255};
constexpr SRgb kRed{255, 0, 0};

using ThumbnailPane = PaneTest;

TEST_F(ThumbnailPane, AnswersTheCommandsItDeclares) {
  ExpectAnswersWhatItDeclares(pane);
}

TEST_F(ThumbnailPane, ClickMakesTheHoleCurrentAsAnUndoableChange) {
  Course().currentHole = 2;
  pane.PointerPress(InThumbnail(5));
  pane.PointerRelease(InThumbnail(5), {true, false});
  EXPECT_EQ(Course().currentHole, 5);
  EXPECT_EQ(UndoText(), "Undo 'change hole'");
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Hole}));
  // Shift added thumbnails 2 to 5; the hole hint keeps the selection.
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(List().thumbnails[static_cast<std::size_t>(i)]->selected, i >= 2 && i <= 5) << i;
  }
  // The number of the new current hole is drawn red.
  CRecordingSurface surface;
  pane.OnPaint(surface);
  for (const SDrawCall& call : surface.Calls(DrawOp::CentredText)) {
    EXPECT_EQ(call.style.colour == kRed, call.text == "6") << call.text;
  }

  doc.OnEditUndo();
  EXPECT_EQ(Course().currentHole, 2);
}

TEST_F(ThumbnailPane, ClickOnTheCurrentHoleOrBesideThumbnailsRecordsNothing) {
  Course().currentHole = 4;
  pane.PointerRelease(InThumbnail(4), {});
  pane.PointerRelease(InGap(7), {});
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
  EXPECT_TRUE(List().thumbnails[4]->selected);
}

TEST_F(ThumbnailPane, ClickInWholeCourseModeEndsItAndFramesTheClickedHoleAlone) {
  doc.SetWholeCourse(true);
  host.hints.clear();
  Select({5});
  pane.PointerRelease(InThumbnail(3), {false, true});
  EXPECT_FALSE(doc.IsWholeCourse());
  // The hole changes first, so that the rebuild that ends whole-course mode frames it.
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Hole, UpdateHint::Course}));
  EXPECT_EQ(Course().currentHole, 3);
  EXPECT_EQ(SelectedThumbnails(), std::vector<int>{3});
}

TEST_F(ThumbnailPane, AHoleMadeCurrentElsewhereComesIntoView) {
  pane.OnVScroll(ThumbTrack, 700);
  // Made current by another pane, as the check panel does: hole 13 lies at y 2115 to 2275.
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(Course().SelectHole(12, &action));
  doc.Commit(std::move(action), UpdateHint::Hole);
  EXPECT_TRUE(InView(12));
  const std::int32_t position = List().scrollBar.position;
  EXPECT_EQ(position, 2275 + 15 - 500);
  // Edits of the current hole leave the list where the user put it.
  pane.OnVScroll(ThumbTrack, 100);
  for (const UpdateHint hint : {UpdateHint::Hole, UpdateHint::ViewEdit}) {
    window.refreshes = 0;
    pane.OnUpdate(hint);
    EXPECT_EQ(window.refreshes, 1) << UpdateHintName(hint);
    EXPECT_EQ(List().scrollBar.position, 100) << UpdateHintName(hint);
  }
}

TEST_F(ThumbnailPane, ArrowKeysMoveTheCurrentHoleWithinTheCourse) {
  struct Case {
    int current;
    ThumbnailKey key;
    int expected;
  };
  const Case cases[] = {
      {4, ThumbnailKey::Down, 5},
      {4, ThumbnailKey::Up, 3},
      {17, ThumbnailKey::Down, 17},
      {0, ThumbnailKey::Up, 0},
  };
  for (const Case& c : cases) {
    History().Clear(CategoryAll);
    host.hints.clear();
    Course().currentHole = c.current;
    EXPECT_TRUE(pane.OnKeyDown(c.key));
    EXPECT_EQ(Course().currentHole, c.expected) << c.current;
    const bool moved = c.expected != c.current;
    EXPECT_EQ(History().GetUndoCount(), moved ? 1 : 0) << c.current;
    EXPECT_EQ(host.hints,
              moved ? std::vector<UpdateHint>{UpdateHint::Hole} : std::vector<UpdateHint>{})
        << c.current;
  }
  // Other keys go to the default handling.
  EXPECT_FALSE(pane.OnKeyDown(ThumbnailKey::Other));
}

TEST_F(ThumbnailPane, ArrowKeysTakeTheFrameAndDeleteWithTheCurrentHole) {
  struct Case {
    const char* what;
    std::initializer_list<int> framed;
    int current;
    ThumbnailKey key;
    int expected;
  };
  const Case cases[] = {
      {"one hole clicked", {5}, 5, ThumbnailKey::Down, 6},
      {"a range", {2, 3, 4}, 4, ThumbnailKey::Up, 3},
      // At the end of the course the current hole stays, and the frame comes back to it.
      {"the last hole", {3}, 17, ThumbnailKey::Down, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Course().currentHole = c.current;
    List().SelectAlone(-1);
    Select(c.framed);
    window.refreshes = 0;
    pane.OnKeyDown(c.key);
    ASSERT_EQ(Course().currentHole, c.expected);
    EXPECT_EQ(SelectedThumbnails(), std::vector<int>{c.expected});
    EXPECT_GE(window.refreshes, 1) << "the frame is drawn where it went";
  }
  // Delete takes the hole the keys went to, the one the red number marks.
  const std::string current = Course().GetCurrentHole()->name;
  pane.OnKeyDown(ThumbnailKey::Delete);
  ASSERT_EQ(Course().GetHoleCount(), 17);
  for (const auto& hole : Course().holes) EXPECT_NE(hole->name, current);
}

TEST_F(ThumbnailPane, ArrowKeysScrollTheCurrentHoleIntoView) {
  const auto shown = [this] { return InView(Course().currentHole); };
  // Hole 1 (y 190 to 350) is in view already; hole 2 (365 to 525) needs 40 pixels more.
  pane.OnKeyDown(ThumbnailKey::Down);
  EXPECT_EQ(List().scrollBar.position, 0);
  pane.OnKeyDown(ThumbnailKey::Down);
  EXPECT_EQ(List().scrollBar.position, 40);
  EXPECT_TRUE(shown());
  for (int i = 3; i < 18; ++i) {
    pane.OnKeyDown(ThumbnailKey::Down);
    ASSERT_EQ(Course().currentHole, i);
    EXPECT_TRUE(shown()) << i;
  }
  // The last hole sits on the gap at the bottom of the pane.
  EXPECT_EQ(List().thumbnails.back()->rectangle.bottom, 485);
  for (int i = 16; i >= 0; --i) {
    pane.OnKeyDown(ThumbnailKey::Up);
    EXPECT_TRUE(shown()) << i;
  }
  EXPECT_EQ(List().scrollBar.position, 0);
}

TEST_F(ThumbnailPane, KeysDoNothingInWholeCourseMode) {
  doc.SetWholeCourse(true);
  host.hints.clear();
  Select({1});
  Course().currentHole = 6;
  for (const ThumbnailKey key : {ThumbnailKey::Up, ThumbnailKey::Down, ThumbnailKey::Insert,
                                 ThumbnailKey::Delete, ThumbnailKey::Other}) {
    EXPECT_TRUE(pane.OnKeyDown(key)) << static_cast<int>(key);
  }
  EXPECT_EQ(Course().currentHole, 6);
  EXPECT_EQ(Course().GetHoleCount(), 18);
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(ThumbnailPane, DownInAnEmptyCourseLeavesTheCurrentHoleAlone) {
  Course().Clear();
  doc.UpdateAllViews(UpdateHint::Course);
  EXPECT_TRUE(pane.OnKeyDown(ThumbnailKey::Down));
  EXPECT_EQ(Course().currentHole, 0);
  EXPECT_TRUE(History().IsUndoEmpty());
}

TEST_F(ThumbnailPane, UndoRebuildsTheListButPreferencesLeaveItAlone) {
  Select({2, 3});
  pane.OnUpdate(UpdateHint::Preferences);
  EXPECT_EQ(window.refreshes, 0) << "nothing of the list changed";
  EXPECT_TRUE(List().thumbnails[2]->selected);
  pane.OnKeyDown(ThumbnailKey::Down);
  window.refreshes = 0;
  doc.OnEditUndo();
  // The selection goes with the rebuild; the current hole alone is framed.
  EXPECT_EQ(SelectedThumbnails(), std::vector<int>{0});
  EXPECT_EQ(window.refreshes, 1) << "the rebuilt list is shown";
}

TEST_F(ThumbnailPane, PressAndMoveWithoutTheButtonStartsNoDrag) {
  pane.PointerPress(InThumbnail(1));
  // The release happened where the pane did not see it.
  pane.PointerMove(InThumbnail(2), false);
  EXPECT_FALSE(List().dragPending);
  pane.PointerMove(InThumbnail(2), true);
  EXPECT_TRUE(drag.offered.empty());
}

TEST_F(ThumbnailPane, DragNearTheTopScrollsOneStepPerTimerTick) {
  pane.OnVScroll(ThumbTrack, 1000);
  MemoryTransferData data;
  data.blocks[kHoleDragFormat] = {};
  // Range 3165: a step is 316 pixels.
  EXPECT_EQ(pane.OnDragOver({50, 5}, {}, data), DropEffect::None);
  EXPECT_EQ(List().scrollBar.position, 684);
  EXPECT_EQ(List().gaps[0]->rectangle.top, -684);
  // Until the timer ticks, further moves in the zone do not scroll.
  pane.OnDragOver({50, 6}, {}, data);
  EXPECT_EQ(List().scrollBar.position, 684);
  // While the pointer rests there, each tick scrolls one more step, down to the top.
  const int expected[] = {368, 52, 0, 0};
  for (const int position : expected) {
    pane.OnTimer();
    EXPECT_EQ(List().scrollBar.position, position);
  }
  // At the top the zone is a drop place like any other: gap 0 lies under the pointer.
  EXPECT_EQ(pane.OnDragOver({50, 5}, {}, data), DropEffect::Copy);

  // The bottom zone scrolls down at the same pace, until the bar's end, maximum - page + 1.
  pane.OnDragOver({50, 490}, {}, data);
  pane.OnTimer();
  EXPECT_EQ(List().scrollBar.position, 316);
  for (int i = 0; i < 10; ++i) pane.OnTimer();
  EXPECT_EQ(List().scrollBar.position, 2666);

  // Once the drag has left, the timer scrolls no more.
  pane.OnDragLeave();
  pane.OnVScroll(ThumbTrack, 1000);
  pane.OnTimer();
  EXPECT_EQ(List().scrollBar.position, 1000);
}

TEST_F(ThumbnailPane, DraggedHolesShowTheirDropGap) {
  MemoryTransferData data;
  data.blocks[kHoleDragFormat] = {};
  pane.OnDragOver(InGap(2), {}, data);
  CRecordingSurface surface;
  pane.OnPaint(surface);
  std::vector<SDrawCall> gaps;
  for (const SDrawCall& call : surface.Calls(DrawOp::Rectangle)) {
    if (call.rect.Height() == CThumbnailList::kGapHeight) gaps.push_back(call);
  }
  ASSERT_EQ(gaps.size(), 19u);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_EQ(gaps[i].rect, List().gaps[i]->rectangle);
    const SRgb colour = i == 2 ? kGreen : kWhite;
    EXPECT_EQ(gaps[i].pen, colour) << i;
    EXPECT_EQ(gaps[i].brush, colour) << i;
  }

  pane.OnDragLeave();
  surface.Clear();
  pane.OnPaint(surface);
  for (const SDrawCall& call : surface.Calls(DrawOp::Rectangle)) {
    EXPECT_NE(call.rect.Height(), CThumbnailList::kGapHeight);
  }
}

}  // namespace
