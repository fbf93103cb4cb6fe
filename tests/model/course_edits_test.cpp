/*
 * Exercises the edits of a course and its holes together with their undo actions. An edit reports
 * whether it changed something and hands its action out through a pointer; the test gives that
 * action to the history and then undoes and redoes it. Whole states are compared as the texts of
 * DescribeCourse, which include marker identities, so a restored course has to match exactly and
 * not just look alike. Set-up steps made with kNoUndo or by direct assignment stay out of the
 * history.
 */
#include <gtest/gtest.h>

#include "course_state.h"
#include "history/undo_history.h"
#include "model/course.h"

namespace {

class CourseEditTest : public ::testing::Test {
 protected:
  CCourse course;
  // Declared after course, so its actions are destroyed while the course still exists.
  CUndoHistory history{100};

  void SetUp() override { course.ResetToDefault(); }

  bool Push(std::unique_ptr<CUndoAction> action) {
    // The check comes before the move, which leaves action null. A null action is handed to the
    // history as well.
    const bool made = action != nullptr;
    history.PushEdit(std::move(action));
    return made;
  }
  static std::int32_t AddTree(CHole& hole, double lat) {
    return hole.AddMarker(MarkerType::Tree, CMarker(lat, -0.02, 0), false, kNoUndo);
  }
};

TEST_F(CourseEditTest, SelectHoleClampsAndRefusesTheCurrentHole) {
  struct SCase {
    int current;
    int index;
    bool changed;
    int after;
  };
  // The index is clamped first and compared with the current hole afterwards. From hole 17, index
  // 40 clamps to 17 and so changes nothing, while from hole 5 index 99 also ends at 17 but counts
  // as a change.
  const SCase cases[] = {{5, -5, true, 0}, {5, 99, true, 17}, {5, 17, true, 17},
                         {5, 5, false, 5}, {0, -1, false, 0}, {17, 40, false, 17}};
  for (const auto& c : cases) {
    course.currentHole = c.current;
    // A new pointer for each case, so that null afterwards means this very call handed out no
    // action.
    std::unique_ptr<CUndoAction> action;
    EXPECT_EQ(course.SelectHole(c.index, &action), c.changed) << c.index;
    EXPECT_EQ(action != nullptr, c.changed) << c.index;
    EXPECT_EQ(course.currentHole, c.after) << c.index;
    if (action) {
      EXPECT_EQ(action->GetDescription(), "change hole");
    }
  }
  EXPECT_FALSE(course.IsModifiedDeep()) << "selecting marks nothing";
}

TEST_F(CourseEditTest, SelectHoleWithoutHoles) {
  course.Clear();
  // The last index of an empty course is 0 - 1 = -1, and that is where 3 ends. A negative index
  // ends at 0 instead, so both calls report a change.
  EXPECT_TRUE(course.SelectHole(3, kNoUndo));
  EXPECT_EQ(course.currentHole, -1);
  EXPECT_TRUE(course.SelectHole(-3, kNoUndo));
  EXPECT_EQ(course.currentHole, 0);
}

TEST_F(CourseEditTest, UndoOfSelectingPutsBackAnIndexLeftByARemovedHole) {
  course.currentHole = 17;
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(course.RemoveHole(17, &action));
  Push(std::move(action));
  EXPECT_EQ(course.currentHole, 17) << "removing leaves the index alone";
  // After the removal the valid indexes are 0 to 16, yet the current one is still 17. The action
  // has to remember that 17 as it stands: clamping it to 16 on undo would leave the wrong hole
  // current once the second undo has brought hole 17 back.
  ASSERT_TRUE(course.SelectHole(3, &action));
  Push(std::move(action));
  history.Undo();
  history.Undo();
  EXPECT_EQ(course.GetHoleCount(), 18);
  EXPECT_EQ(course.currentHole, 17);
}

TEST_F(CourseEditTest, InsertHoleCopiesContentOnlyAndAcceptsTheEndIndex) {
  CHole templateHole;
  templateHole.name = "Island";
  templateHole.comment = "not carried";
  templateHole.offset.SetOffsetValues(1e-6, 1e-6, 1);
  const std::int32_t tree = AddTree(templateHole, 0.9);
  std::unique_ptr<CUndoAction> action;
  // With 18 holes the places 0 to 18 are accepted, 18 meaning after the last. Both refused calls
  // must leave action null, which is checked before the call that succeeds fills it.
  EXPECT_FALSE(course.InsertHole(templateHole, 19, &action));
  EXPECT_FALSE(course.InsertHole(templateHole, -1, &action));
  EXPECT_EQ(action, nullptr);
  ASSERT_TRUE(course.InsertHole(templateHole, 18, &action));
  EXPECT_EQ(action->GetDescription(), "add hole");
  const CHole& added = *course.holes.back();
  EXPECT_EQ(added.name, "Island");
  EXPECT_EQ(added.comment, "");
  EXPECT_FALSE(added.offset.HasOffset());
  EXPECT_NE(added.FindMarker(tree), nullptr) << "identities are kept";
  EXPECT_TRUE(course.IsModifiedDeep());

  course.currentHole = 4;
  ASSERT_TRUE(course.InsertHole(templateHole, 4, kNoUndo));
  EXPECT_EQ(course.GetCurrentHole()->name, "Island") << "the new hole takes the current place";
}

TEST_F(CourseEditTest, MarkerAddedToAnInsertedHoleFollowsThatVeryHole) {
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(course.InsertHole(CHole(), 2, &action));
  Push(std::move(action));
  // This pointer is used after the insertion has been undone and redone. The hole object must
  // therefore outlive its time outside the course and come back itself, not as a copy, or the
  // marker's redo would reach a hole the course no longer has.
  CHole* inserted = course.holes[2].get();
  const std::int32_t tree =
      inserted->AddMarker(MarkerType::Tree, CMarker(0.9, -0.02, 0), false, &action);
  Push(std::move(action));
  history.Undo();
  history.Undo();
  EXPECT_EQ(course.GetHoleCount(), 18);
  history.Redo();
  history.Redo();
  EXPECT_EQ(course.holes[2].get(), inserted);
  EXPECT_NE(inserted->FindMarker(tree), nullptr);
}

TEST_F(CourseEditTest, RemovedHoleComesBackWithCommentAndOffsets) {
  CHole* hole = course.holes[6].get();
  hole->SetComment("water left");
  hole->offset.SetOffsetValues(1e-6, -1e-6, 2);
  AddTree(*hole, 0.9);
  // Taken after the comment, offset and tree are in place, because those edits are not in the
  // history and undo must lead back to exactly this state.
  const std::string before = DescribeCourse(course);
  std::unique_ptr<CUndoAction> action;
  CHole stranger;
  // A hole that is not in the course and an index one past the last are both refused without an
  // action.
  EXPECT_FALSE(course.RemoveHoleObject(&stranger, &action));
  EXPECT_FALSE(course.RemoveHole(18, &action));
  EXPECT_EQ(action, nullptr);
  ASSERT_TRUE(course.RemoveHoleObject(hole, &action));
  EXPECT_EQ(action->GetDescription(), "remove hole");
  EXPECT_EQ(course.GetHoleCount(), 17);
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(course.holes[6].get(), hole);
  EXPECT_EQ(DescribeCourse(course), before);
  history.Redo();
  EXPECT_EQ(course.GetHoleCount(), 17);
}

TEST_F(CourseEditTest, ReplaceContentKeepsTheCommentAndUndoBringsOffsetsBack) {
  CHole* hole = course.holes[0].get();
  hole->SetComment("keep me");
  hole->SetName("Old");
  hole->offset.SetOffsetValues(1e-6, 2e-6, 3);
  const std::string before = DescribeCourse(course);
  CHole other;
  other.name = "New";
  const std::int32_t tree = AddTree(other, 0.91);
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(hole->ReplaceContent(other, &action));
  EXPECT_EQ(action->GetDescription(), "replace hole");
  EXPECT_EQ(hole->name, "New");
  EXPECT_EQ(hole->comment, "keep me");
  EXPECT_FALSE(hole->offset.HasOffset());
  EXPECT_EQ(hole->FindMarker(tree), nullptr) << "the content comes under new identities";
  Push(std::move(action));
  // Taken before the undo, with the new marker identities in it. Redo has to bring back these same
  // identities; copying the content afresh would hand out others and the texts would differ.
  const std::string after = DescribeCourse(course);
  history.Undo();
  EXPECT_EQ(DescribeCourse(course), before);
  history.Redo();
  EXPECT_EQ(DescribeCourse(course), after) << "redo gives the same identities again";
}

TEST_F(CourseEditTest, RemovingOffsetHistoriesAlwaysHandsOutAnAction) {
  std::unique_ptr<CUndoAction> action;
  course.RemoveCourseOffsetHistory(&action);
  ASSERT_NE(action, nullptr) << "also when the history is zero already";
  EXPECT_EQ(action->GetDescription(), "remove course offset history");

  course.offset.SetOffsetValues(1e-6, 2e-6, 3);
  CHole* hole = course.holes[1].get();
  hole->offset.SetOffsetValues(4e-6, 5e-6, 6);
  const std::string before = DescribeCourse(course);
  // The action of the first call was never pushed and is replaced here. The history therefore
  // holds two actions, one for the course and one for the hole, and two undos lead back to before.
  course.RemoveCourseOffsetHistory(&action);
  Push(std::move(action));
  hole->RemoveHoleOffsetHistory(&action);
  EXPECT_EQ(action->GetDescription(), "remove hole offset history");
  Push(std::move(action));
  EXPECT_FALSE(course.offset.HasOffset());
  EXPECT_FALSE(hole->offset.HasOffset());
  history.Undo();
  history.Undo();
  EXPECT_EQ(DescribeCourse(course), before);
}

}  // namespace
