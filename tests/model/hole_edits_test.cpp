/*
 * Checks the edits of one hole: what each changes, when it is refused, and that its action undoes
 * and redoes it exactly. An edit hands its action out through a pointer; the test pushes it into a
 * history and then compares descriptions of the whole hole, so side effects on the target, flags
 * and identities count too. Tests on the fixture start with an empty hole and history. Where
 * kNoUndo is passed the edit leaves no history step, so it must come before the state a later undo
 * is compared with.
 */
#include <gtest/gtest.h>

#include <functional>

#include "course_state.h"
#include "history/undo_history.h"
#include "model/hole.h"
#include "model/marker_actions.h"

namespace {

// Base position in radians, to which the tests add small steps. It lies far from the pole and the
// date line, so plain addition needs no wrapping.
constexpr double kLat = 0.9;
constexpr double kLon = -0.02;

// A hole edited through a history, the way the views edit it.
class HoleEditTest : public ::testing::Test {
 protected:
  CHole hole;
  CUndoHistory history{100};

  // Pushes what an edit handed out; true when it made an edit.
  bool Push(std::unique_ptr<CUndoAction> action) {
    // Read before the move, which leaves the pointer empty. A refused edit pushes null, and the
    // history has to accept that.
    const bool made = action != nullptr;
    history.PushEdit(std::move(action));
    return made;
  }
  // Adds a marker at an offset from the base position as one history step, and gives its identity.
  // With join set it continues a line of that type instead of standing alone.
  std::int32_t Place(MarkerType type, double dLat, double dLon = 0, bool join = false) {
    std::unique_ptr<CUndoAction> action;
    const std::int32_t id =
        hole.AddMarker(type, CMarker(kLat + dLat, kLon + dLon, 0), join, &action);
    Push(std::move(action));
    return id;
  }
  void Move(std::int32_t id, double dLat, double dLon = 0) {
    std::unique_ptr<CUndoAction> action;
    // A failed ASSERT leaves only this helper and not the calling test, which runs on with the
    // failure recorded.
    ASSERT_TRUE(hole.MoveMarker(CMarker(kLat + dLat, kLon + dLon, 0), id, &action));
    Push(std::move(action));
  }
  const CMarker& Target() const { return hole.GetTargetMarker(); }
  int Count(MarkerType type) const { return hole.typeLists[type].MarkerCount(); }
  void UndoAll() {
    while (!history.IsUndoEmpty()) history.Undo();
  }
  void RedoAll() {
    while (!history.IsRedoEmpty()) history.Redo();
  }
};

// A hole holds at most one reference and one target placed this way, so adding another moves the
// existing marker. The identity of the first is returned, the action is a move, and undo restores
// the position instead of removing the marker.
TEST_F(HoleEditTest, SecondReferenceOrTargetMovesTheFirst) {
  for (const MarkerType type : {MarkerType::Ref, MarkerType::Tgt}) {
    const std::int32_t first = Place(type, 0.001);
    std::unique_ptr<CUndoAction> action;
    EXPECT_EQ(hole.AddMarker(type, CMarker(kLat + 0.002, kLon, 0), false, &action), first);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetDescription(), "move marker");
    EXPECT_EQ(Count(type), 1);
    EXPECT_DOUBLE_EQ(hole.FindMarker(first)->latitude, kLat + 0.002);
    Push(std::move(action));
    history.Undo();
    EXPECT_DOUBLE_EQ(hole.FindMarker(first)->latitude, kLat + 0.001);
  }
  EXPECT_TRUE(hole.targetSet) << "a target placed by hand";
}

// Positions hang on the reference, so removing it clears all markers, the name, the offset and the
// target flag; only the comment stays. Undo has to bring all of it back from one action.
TEST_F(HoleEditTest, RemovingTheReferenceEmptiesTheHoleAndUndoBringsItAllBack) {
  hole.name = "Long";
  hole.comment = "dog leg";
  const std::int32_t ref = Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  Place(MarkerType::Grn, 0.002, 0, true);
  Place(MarkerType::Fway, 0.0005);
  Place(MarkerType::Tgt, 0.0015);
  hole.offset.SetOffsetValues(1e-6, 2e-6, 3);
  const std::string before = DescribeHole(hole);

  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(hole.RemoveMarker(ref, &action));
  EXPECT_EQ(action->GetDescription(), "remove all");
  EXPECT_EQ(hole.name, "");
  EXPECT_EQ(hole.comment, "dog leg");
  EXPECT_FALSE(hole.targetSet);
  EXPECT_FALSE(hole.offset.HasOffset());
  for (const MarkerType type : kMarkerTypes) EXPECT_EQ(Count(type), 0);
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

// Both forms are refused, also for a marker that does exist, and neither may leave an action
// behind.
TEST_F(HoleEditTest, WithoutReferenceNothingCanBeRemoved) {
  const std::int32_t green = Place(MarkerType::Grn, 0.001);
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  EXPECT_FALSE(hole.RemoveMarkers({green, hole.GetTargetMarker().markerId}, &action));
  EXPECT_FALSE(hole.RemoveMarker(green, &action));
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(DescribeHole(hole), before);
}

TEST_F(HoleEditTest, RemovingTheReferenceAmongOthersIsOneUndoableStep) {
  const std::int32_t ref = Place(MarkerType::Ref, 0);
  const std::int32_t tree = Place(MarkerType::Tree, 0.001);
  const std::int32_t water = Place(MarkerType::Wat, 0.002);
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  // The reference stands in the middle, so identities lie on both sides of it. Emptying the hole
  // on the way must not make the call fail, and the action stays one "remove marker(s)" step.
  ASSERT_TRUE(hole.RemoveMarkers({tree, ref, water}, &action));
  EXPECT_EQ(action->GetDescription(), "remove marker(s)");
  EXPECT_EQ(hole.FindMarker(water), nullptr) << "everything went with the reference";
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

// The target follows the mean of the greens without the first: for 0.001, 0.002 and 0.004 that is
// (0.002 + 0.004) / 2 = 0.003. With one green it sits on it, with two on the second.
TEST_F(HoleEditTest, AutomaticTargetSitsAtTheCentreOfTheGreensAfterTheFirst) {
  Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.001);
  Place(MarkerType::Grn, 0.002);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.002) << "with two greens, on the second";
  Place(MarkerType::Grn, 0.004, 0.001);
  EXPECT_NEAR(Target().latitude, kLat + 0.003, 1e-12) << "mean of the greens after the first";
  EXPECT_NEAR(Target().longitude, kLon + 0.0005, 1e-12);
  EXPECT_EQ(Count(MarkerType::Tgt), 1);
  EXPECT_FALSE(hole.targetSet);
  // The identity recorded in the hole must name the target that exists, which is how an automatic
  // one is recognised.
  EXPECT_EQ(Target().markerId, hole.automaticTargetId);
}

TEST_F(HoleEditTest, TargetFollowsTheGreensUntilPlacedByHand) {
  Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  const std::int32_t green = Place(MarkerType::Grn, 0.002);
  const std::int32_t target = Target().markerId;
  Move(green, 0.003);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.003);

  // Moving the target directly switches it to placed by hand, and from then on greens no longer
  // pull it along.
  Move(target, 0.01);
  EXPECT_TRUE(hole.targetSet);
  Move(green, 0.004);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.01) << "a target placed by hand stays";

  std::unique_ptr<CUndoAction> action;
  // Removing a target placed by hand does not leave the hole without one: an automatic target
  // appears at the second green, now at 0.004.
  ASSERT_TRUE(hole.RemoveMarker(target, &action));
  Push(std::move(action));
  EXPECT_FALSE(hole.targetSet);
  EXPECT_EQ(Count(MarkerType::Tgt), 1) << "the automatic target comes back";
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.004);

  history.Undo();
  EXPECT_TRUE(hole.targetSet);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.01);
  // Undo must return the old marker with its identity and not just a target at the same place,
  // because earlier actions name it.
  EXPECT_EQ(Target().markerId, target);
}

TEST_F(HoleEditTest, UndoOfAddingAGreenPutsTheTargetBack) {
  Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  Place(MarkerType::Grn, 0.002);
  const std::string before = DescribeHole(hole);
  // The third green moves the target from 0.002 to 0.004, so undo has two things to take back.
  Place(MarkerType::Grn, 0.006);
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.002);
}

TEST_F(HoleEditTest, UndoPutsTheTargetBackWhereItWasEvenWhenTheGreensWereReordered) {
  // Linking greens reorders them without moving the target; the centre of the reordered greens
  // is elsewhere, so undo must not place the target again.
  Place(MarkerType::Ref, 0);
  const std::int32_t a = Place(MarkerType::Grn, 0.001);
  const std::int32_t b = Place(MarkerType::Grn, 0.002, 0.001);
  Place(MarkerType::Grn, 0.004, 0.003);
  std::unique_ptr<CUndoAction> link;
  ASSERT_TRUE(hole.LinkMarkers(a, b, &link));
  Push(std::move(link));
  const std::string before = DescribeHole(hole);
  // Adding a green moves the target, so this action has to remember the old position. Computing it
  // again from the greens on undo would give another place.
  Place(MarkerType::Grn, 0.008, 0, true);
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

TEST_F(HoleEditTest, HandPlacedTargetSurvivesUndoAndRedoOfTheGreens) {
  Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  Place(MarkerType::Grn, 0.002);
  Place(MarkerType::Tgt, 0.01) /* moves the automatic target */;
  const std::string edited = DescribeHole(hole);
  // Undoing the greens takes the automatic target away as well, so no target is left at the end.
  UndoAll();
  EXPECT_EQ(Count(MarkerType::Tgt), 0);
  RedoAll();
  // Four markers were placed, one step each. A redo that could not find the marker it names would
  // drop out and leave fewer.
  EXPECT_EQ(history.GetUndoCount(), 4) << "no redo step lost its marker";
  EXPECT_EQ(DescribeHole(hole), edited);
}

// The move refers to the tree by its identity. If the redone add made a new identity, the redo of
// the move would find nothing.
TEST_F(HoleEditTest, RedoOfAnAddKeepsTheIdentityLaterStepsName) {
  Place(MarkerType::Ref, 0);
  const std::int32_t tree = Place(MarkerType::Tree, 0.001);
  Move(tree, 0.005);
  UndoAll();
  EXPECT_EQ(hole.FindMarker(tree), nullptr);
  RedoAll();
  ASSERT_NE(hole.FindMarker(tree), nullptr);
  EXPECT_DOUBLE_EQ(hole.FindMarker(tree)->latitude, kLat + 0.005);
}

// Undoing an add must not go through the rules of RemoveMarker: those refuse in a hole without a
// reference and clear the hole for the reference itself.
TEST_F(HoleEditTest, UndoOfAnAddTakesOutOnlyThatMarker) {
  // In a hole without a reference, and for the reference itself, which would otherwise empty
  // the hole.
  hole.name = "Quarry";
  Place(MarkerType::Grn, 0.001);
  Place(MarkerType::Tree, 0.002);
  history.Undo();
  EXPECT_EQ(Count(MarkerType::Tree), 0);
  const std::string before = DescribeHole(hole);
  Place(MarkerType::Ref, 0);
  // The name "Quarry" and the green must survive, which they would not if this counted as removing
  // the reference.
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

// Identities must be unique within a hole across all types, since edits look markers up by
// identity alone. The refusal gives 0, no action and no marker.
TEST_F(HoleEditTest, MarkerWithAnIdentityOfTheHoleIsRefused) {
  const std::int32_t tree = Place(MarkerType::Tree, 0.001);
  std::unique_ptr<CUndoAction> action;
  EXPECT_EQ(hole.AddMarker(MarkerType::Wat, CMarker::CopyWithSameIdentity(*hole.FindMarker(tree)),
                           false, &action),
            0);
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(Count(MarkerType::Wat), 0);
}

TEST_F(HoleEditTest, AddMarkersBuildsOneLineOrAreaAsOneEdit) {
  Place(MarkerType::Ref, 0);
  const CMarker a(kLat + 0.001, kLon, 0), b(kLat + 0.002, kLon, 0), c(kLat, kLon + 0.001, 0);
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(
      hole.AddMarkers(MarkerType::Sand, {&a, &b, &c}, DisplayMode::FloodFilled, true, &action));
  EXPECT_EQ(action->GetDescription(), "add marker(s)");
  // All three markers share one set, in the order given and under the identities the caller gave
  // them.
  ASSERT_EQ(hole.typeLists[MarkerType::Sand].sets.size(), 1u);
  const CMarkerSet& area = *hole.typeLists[MarkerType::Sand].sets[0];
  EXPECT_EQ(area.displayMode, DisplayMode::FloodFilled);
  EXPECT_TRUE(area.closed);
  EXPECT_EQ(area.markers[2].markerId, c.markerId);
  Push(std::move(action));
  const std::string after = DescribeHole(hole);
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  history.Redo();
  EXPECT_EQ(DescribeHole(hole), after);
}

// The identities of a set's markers in order.
std::vector<std::int32_t> IdsOf(const CMarkerSet& set) {
  std::vector<std::int32_t> ids;
  for (const CMarker& m : set.markers) ids.push_back(m.markerId);
  return ids;
}

// The position is the index the new marker takes, so in a, b, c position 1 lands between a and b.
// In a ring of three, position 3 lies between the last and the first. PosFirst stands for 0 and
// PosLast for the end, 3 here.
TEST(InsertMarker, PutsItBetweenTwoMarkersOfALineOrArea) {
  struct Case {
    const char* name;
    DisplayMode mode;
    bool closed;
    PositionCode position;
    // Where the new marker ends up among a, b, c.
    std::size_t index;
  };
  const Case cases[] = {
      {"between the first two of a line", DisplayMode::Joined, false, 1, 1},
      {"between the last two of a line", DisplayMode::Joined, false, 2, 2},
      {"on the closing segment of a ring", DisplayMode::Joined, true, 3, 3},
      {"at the front of a line", DisplayMode::Joined, false, PosFirst, 0},
      {"after the last of an area", DisplayMode::FloodFilled, true, PosLast, 3},
      {"inside an open area", DisplayMode::FloodFilled, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHole hole;
    CUndoHistory history{10};
    hole.AddMarker(MarkerType::Ref, CMarker(kLat, kLon, 0), false, kNoUndo);
    const CMarker a(kLat + 0.001, kLon, 4), b(kLat + 0.002, kLon, 6), d(kLat, kLon + 0.001, 8);
    ASSERT_TRUE(hole.AddMarkers(MarkerType::Fway, {&a, &b, &d}, c.mode, c.closed, kNoUndo));
    // The setup marks the hole as modified, so this must be cleared for the later check to speak
    // of the insertion alone.
    hole.ClearModified();
    const std::string before = DescribeHole(hole);
    const CMarker inserted(kLat + 0.0015, kLon, 5);
    std::unique_ptr<CUndoAction> action;
    // The middle marker is named in every case: the member only selects the set, and the position
    // alone decides the place.
    ASSERT_EQ(hole.InsertMarker(b.markerId, c.position, inserted, &action), inserted.markerId);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetDescription(), "add marker");
    EXPECT_TRUE(hole.IsModifiedDeep());
    ASSERT_EQ(hole.typeLists[MarkerType::Fway].sets.size(), 1u);
    const CMarkerSet& set = *hole.typeLists[MarkerType::Fway].sets[0];
    std::vector<std::int32_t> expected{a.markerId, b.markerId, d.markerId};
    // For index 1 the expected order is a, inserted, b, d.
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.index), inserted.markerId);
    EXPECT_EQ(IdsOf(set), expected);
    EXPECT_EQ(set.displayMode, c.mode);
    EXPECT_EQ(set.closed, c.closed);
    EXPECT_EQ(hole.FindMarker(inserted.markerId)->altitude, 5);
    history.PushEdit(std::move(action));
    const std::string after = DescribeHole(hole);
    history.Undo();
    EXPECT_EQ(DescribeHole(hole), before);
    // Redo must insert under the same identity, or the description would differ and later steps
    // naming the marker would miss it.
    history.Redo();
    EXPECT_EQ(DescribeHole(hole), after) << "the same identity in the same place";
  }
}

TEST_F(HoleEditTest, InsertingAGreenMovesTheAutomaticTargetAndUndoPutsItBack) {
  Place(MarkerType::Ref, 0);
  // The target leaves out the first green a, so it starts at longitude (0 + 0.001) / 2 = 0.0005
  // from the base. Inserted at index 1, the new green counts, and the mean becomes (-0.004 + 0 +
  // 0.001) / 3 = -0.001.
  const CMarker a(kLat + 0.010, kLon, 0), b(kLat + 0.012, kLon, 0),
      c(kLat + 0.011, kLon + 0.001, 0);
  ASSERT_TRUE(
      hole.AddMarkers(MarkerType::Grn, {&a, &b, &c}, DisplayMode::FloodFilled, true, kNoUndo));
  const double targetBefore = Target().longitude;
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  ASSERT_NE(hole.InsertMarker(a.markerId, 1, CMarker(kLat + 0.011, kLon - 0.004, 0), &action), 0);
  EXPECT_LT(Target().longitude, targetBefore) << "the centre of the greens moved west";
  EXPECT_FALSE(hole.targetSet);
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

TEST_F(HoleEditTest, InsertMarkerRefusesWhatIsNoLineOrArea) {
  const std::int32_t ref = Place(MarkerType::Ref, 0);
  const std::int32_t tree = Place(MarkerType::Tree, 0.001);
  const CMarker a(kLat + 0.001, kLon, 0), b(kLat + 0.002, kLon, 0);
  // A line of two markers accepts the indexes 0 to 2, so 3 is the first one past the end.
  ASSERT_TRUE(hole.AddMarkers(MarkerType::OOB, {&a, &b}, DisplayMode::Joined, false, kNoUndo));
  // Lets the loop check that a refusal leaves the modified flag alone.
  hole.ClearModified();
  const std::string before = DescribeHole(hole);
  struct Case {
    const char* name;
    std::int32_t memberId;
    PositionCode position;
    bool identityOfTheHole;
  };
  const Case cases[] = {
      {"a separate point", tree, 0, false},
      {"the reference", ref, 0, false},
      {"a marker not in the hole", 987654, 0, false},
      {"a position past the end", a.markerId, 3, false},
      {"no position", a.markerId, PosNone, false},
      {"an index below zero", a.markerId, -4, false},
      {"an identity the hole holds", a.markerId, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CMarker fresh(kLat + 0.0015, kLon, 0);
    // Takes the tree's identity for the last case, whose member and position are valid, so that
    // only the repeated identity can be the reason for refusal.
    const CMarker& marker = c.identityOfTheHole ? *hole.FindMarker(tree) : fresh;
    std::unique_ptr<CUndoAction> action;
    EXPECT_EQ(
        hole.InsertMarker(c.memberId, c.position, CMarker::CopyWithSameIdentity(marker), &action),
        0);
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(DescribeHole(hole), before);
    EXPECT_FALSE(hole.IsModifiedDeep());
  }
}

// The first marker becomes the reference and the next two move it in turn, so the last latitude,
// 0.002, remains. The mode and the closed flag asked for do not apply to it.
TEST_F(HoleEditTest, AddMarkersKeepsOneReferenceAsAPoint) {
  const CMarker a(kLat, kLon, 0), b(kLat + 0.001, kLon, 0), c(kLat + 0.002, kLon, 0);
  ASSERT_TRUE(hole.AddMarkers(MarkerType::Ref, {&a, &b, &c}, DisplayMode::Joined, true, kNoUndo));
  ASSERT_EQ(Count(MarkerType::Ref), 1);
  EXPECT_EQ(hole.typeLists[MarkerType::Ref].sets[0]->displayMode, DisplayMode::Individual);
  EXPECT_DOUBLE_EQ(hole.GetReferenceMarker().latitude, kLat + 0.002);
}

// One bad argument at a time: no type, a mode number outside the valid ones, and an empty list.
TEST_F(HoleEditTest, AddMarkersRefusesBadArguments) {
  const CMarker a(kLat, kLon, 0);
  EXPECT_FALSE(hole.AddMarkers(MarkerType::None, {&a}, DisplayMode::Individual, false, kNoUndo));
  EXPECT_FALSE(hole.AddMarkers(MarkerType::Tree, {&a}, DisplayModeOfNumber(3), false, kNoUndo));
  EXPECT_FALSE(hole.AddMarkers(MarkerType::Tree, {}, DisplayMode::Joined, false, kNoUndo));
  EXPECT_EQ(Count(MarkerType::Tree), 0);
}

TEST_F(HoleEditTest, ChangeMarkerTypeRetypesPointsAndWholeLines) {
  Place(MarkerType::Ref, 0);
  const std::int32_t line = Place(MarkerType::Fway, 0.001);
  // Joined to the first, these make one line of four.
  for (int i = 2; i <= 4; ++i) Place(MarkerType::Fway, 0.001 * i, 0, true);
  const std::int32_t point = Place(MarkerType::Tree, 0.01);
  std::unique_ptr<CUndoAction> action;

  EXPECT_FALSE(hole.ChangeMarkerType({point}, MarkerType::Ref, &action))
      << "nothing becomes the reference";
  EXPECT_FALSE(hole.ChangeMarkerType({line}, MarkerType::Tgt, &action))
      << "a line cannot be the target";
  EXPECT_FALSE(hole.ChangeMarkerType({point}, MarkerType::Tree, &action)) << "already a tree";
  // One check for all three refusals, since the same pointer was passed each time.
  EXPECT_EQ(action, nullptr);

  const std::string before = DescribeHole(hole);
  // Naming one marker of the line takes its whole set along, so four from the line and the one
  // tree make five. The line keeps its identities, while the separate point gets a new one.
  ASSERT_TRUE(hole.ChangeMarkerType({line, point}, MarkerType::Wat, &action));
  EXPECT_EQ(action->GetDescription(), "change marker type(s)");
  EXPECT_EQ(Count(MarkerType::Fway), 0);
  EXPECT_EQ(Count(MarkerType::Tree), 0);
  EXPECT_EQ(Count(MarkerType::Wat), 5) << "the whole line of four goes along";
  EXPECT_NE(hole.typeLists[MarkerType::Wat].FindMarker(line), nullptr);
  EXPECT_EQ(hole.FindMarker(point), nullptr) << "a separate point is made anew";
  Push(std::move(action));
  const std::string after = DescribeHole(hole);
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  history.Redo();
  // The new identity has to be kept in the action; a fresh one on each redo would break later
  // steps that name the marker.
  EXPECT_EQ(DescribeHole(hole), after) << "redo gives the same new identity";
}

TEST_F(HoleEditTest, RetypingAGreenMovesTheAutomaticTarget) {
  Place(MarkerType::Ref, 0);
  Place(MarkerType::Grn, 0.001);
  const std::int32_t second = Place(MarkerType::Grn, 0.002);
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(hole.ChangeMarkerType({second}, MarkerType::Tee, &action));
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.001);
  // The retyped point has a new identity, so it is looked up in its list; the one in second no
  // longer names it.
  ASSERT_TRUE(hole.ChangeMarkerType({hole.typeLists[MarkerType::Tee].MarkerAt(PosFirst)->markerId},
                                    MarkerType::Tgt, kNoUndo));
  // The automatic target already exists, so the tee's position goes to it instead of a second
  // target appearing, and it then counts as placed by hand.
  EXPECT_DOUBLE_EQ(Target().latitude, kLat + 0.002) << "retyped to target: the target moves there";
  EXPECT_EQ(Count(MarkerType::Tgt), 1);
  EXPECT_TRUE(hole.targetSet);
}

TEST_F(HoleEditTest, MergeAddsPastedMarkersBesideUnderNewIdentities) {
  CHole pasted;
  EXPECT_FALSE(hole.MergeHole(pasted, kNoUndo)) << "neither hole has a reference";
  // Filled through the type lists, so the pasted hole gets no automatic target that would change
  // the merge.
  pasted.typeLists[MarkerType::Ref]
      .CreateSet(DisplayMode::Individual)
      ->Append(CMarker(kLat, kLon, 1));
  pasted.typeLists[MarkerType::Tree]
      .CreateSet(DisplayMode::Individual)
      ->Append(CMarker(kLat, kLon, 2));
  Place(MarkerType::Ref, 0.003);
  Place(MarkerType::Grn, 0.001);
  const std::string before = DescribeHole(hole);

  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(hole.MergeHole(pasted, &action));
  EXPECT_EQ(action->GetDescription(), "merge markers");
  // Unlike AddMarker, a merge does not move the existing reference, so a hole can end up with two.
  EXPECT_EQ(Count(MarkerType::Ref), 2) << "a pasted reference goes beside the old one";
  // Pasted markers get new identities, which lets the same content be pasted again without a
  // clash, as the second merge below does.
  EXPECT_EQ(hole.FindMarker(pasted.typeLists[MarkerType::Tree].MarkerAt(PosFirst)->markerId),
            nullptr);
  // The pasted hole brought no target, so the hole keeps its single automatic one.
  EXPECT_FALSE(hole.targetSet);
  EXPECT_EQ(Count(MarkerType::Tgt), 1);
  Push(std::move(action));
  const std::string after = DescribeHole(hole);
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  history.Redo();
  EXPECT_EQ(DescribeHole(hole), after) << "redo pastes under the same identities";

  pasted.typeLists[MarkerType::Tgt]
      .CreateSet(DisplayMode::Individual)
      ->Append(CMarker(kLat, kLon, 3));
  ASSERT_TRUE(hole.MergeHole(pasted, kNoUndo));
  EXPECT_TRUE(hole.targetSet) << "a pasted target counts as placed by hand";
}

// The two markers must both be in the hole and of one type, because a set belongs to a single type
// list.
TEST_F(HoleEditTest, LinkRefusesMarkersOfDifferentTypes) {
  const std::int32_t green = Place(MarkerType::Grn, 0.001);
  const std::int32_t fairway = Place(MarkerType::Fway, 0.002);
  EXPECT_FALSE(hole.LinkMarkers(green, fairway, kNoUndo));
  EXPECT_FALSE(hole.LinkMarkers(green, 12345, kNoUndo));
}

TEST_F(HoleEditTest, FloodNeedsThreeMarkersAndKeepsTheClosedFlag) {
  const std::int32_t a = Place(MarkerType::Sand, 0.001);
  const std::int32_t b = Place(MarkerType::Sand, 0.002, 0, true);
  std::unique_ptr<CUndoAction> action;
  // The line has only two markers so far, and an area needs three.
  EXPECT_FALSE(hole.Flood(a, &action));
  const std::int32_t c = Place(MarkerType::Sand, 0.002, 0.001, true);
  // Linking the two ends of an open line closes it into a ring, without adding or moving a marker.
  ASSERT_TRUE(hole.LinkMarkers(a, c, &action));
  Push(std::move(action));
  ASSERT_TRUE(hole.Flood(b, &action));
  EXPECT_EQ(action->GetDescription(), "link marker");
  const CMarkerSet& set = *hole.FindSetOf(b);
  EXPECT_EQ(set.displayMode, DisplayMode::FloodFilled);
  EXPECT_TRUE(set.closed);
  Push(std::move(action));
  EXPECT_FALSE(hole.Flood(b, kNoUndo)) << "already an area";
  ASSERT_TRUE(hole.Unflood(a, &action));
  EXPECT_EQ(action->GetDescription(), "link marker");
  EXPECT_EQ(hole.FindSetOf(a)->displayMode, DisplayMode::Joined);
  Push(std::move(action));
  // The three undos take back Unflood, Flood and the closing link in that order, so the mode goes
  // to area and then to line before the ring opens. The closed flag has to survive both changes of
  // mode.
  history.Undo();
  EXPECT_EQ(hole.FindSetOf(a)->displayMode, DisplayMode::FloodFilled);
  history.Undo();
  EXPECT_EQ(hole.FindSetOf(a)->displayMode, DisplayMode::Joined);
  history.Undo();
  EXPECT_FALSE(hole.FindSetOf(a)->closed);
}

TEST_F(HoleEditTest, MarkerRemovedFromAClosedAreaComesBackInPlace) {
  Place(MarkerType::Ref, 0);
  const CMarker a(kLat, kLon, 0), b(kLat + 0.001, kLon, 0), c(kLat, kLon + 0.001, 0);
  ASSERT_TRUE(
      hole.AddMarkers(MarkerType::Wat, {&a, &b, &c}, DisplayMode::FloodFilled, true, kNoUndo));
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(hole.RemoveMarker(b.markerId, &action));
  EXPECT_EQ(action->GetDescription(), "remove marker");
  // Two markers are left, too few for an area, so the set falls back to an open line. Undo must
  // restore the mode and the closed flag along with the marker's old place.
  EXPECT_EQ(hole.FindSetOf(a.markerId)->displayMode, DisplayMode::Joined);
  EXPECT_FALSE(hole.FindSetOf(a.markerId)->closed);
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

TEST_F(HoleEditTest, UnlinkInTheMiddleAndItsUndo) {
  Place(MarkerType::Ref, 0);
  const std::int32_t a = Place(MarkerType::OOB, 0.001);
  const std::int32_t b = Place(MarkerType::OOB, 0.002, 0, true);
  const std::int32_t c = Place(MarkerType::OOB, 0.003, 0, true);
  Place(MarkerType::OOB, 0.004, 0, true);
  const std::string before = DescribeHole(hole);
  std::unique_ptr<CUndoAction> action;
  // Only neighbours share a segment that can be cut, and b lies between a and c.
  EXPECT_FALSE(hole.UnlinkMarkers(a, c, &action)) << "not neighbours";
  ASSERT_TRUE(hole.UnlinkMarkers(b, c, &action));
  EXPECT_EQ(action->GetDescription(), "unlink marker");
  // Cutting between b and c leaves two lines of two markers each. Undo has to join them again in
  // the old order, as a single set.
  EXPECT_EQ(hole.typeLists[MarkerType::OOB].sets.size(), 2u);
  Push(std::move(action));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
}

// These forms take a pointer to a marker but use only its identity, so a copy outside the hole
// works as well. Null and a marker the hole does not hold are refused.
TEST_F(HoleEditTest, ObjectFormsNameTheMarkerByItsIdentity) {
  Place(MarkerType::Ref, 0);
  const std::int32_t tree = Place(MarkerType::Tree, 0.001);
  const CMarker copy = CMarker::CopyWithSameIdentity(*hole.FindMarker(tree));
  EXPECT_FALSE(hole.MoveMarker(copy, nullptr, kNoUndo));
  EXPECT_FALSE(hole.RemoveMarker(nullptr, kNoUndo));
  const CMarker stranger(kLat, kLon, 0);
  EXPECT_FALSE(hole.MoveMarker(copy, &stranger, kNoUndo));
  EXPECT_TRUE(hole.MoveMarker(CMarker(kLat + 0.002, kLon, 0), &copy, kNoUndo));
  EXPECT_DOUBLE_EQ(hole.FindMarker(tree)->latitude, kLat + 0.002);
  EXPECT_TRUE(hole.RemoveMarker(&copy, kNoUndo));
  EXPECT_EQ(hole.FindMarker(tree), nullptr);
}

// With a null hole both directions must return without an action instead of reaching for the hole.
TEST(MarkerActions, WithoutTheirHoleTheyDoNothing) {
  std::unique_ptr<CUndoAction> action = std::make_unique<CLinkMarkerAction>(
      nullptr, MarkerType::Grn, 1, 2, std::vector<SSetLayout>{});
  EXPECT_EQ(action->GetCategory(), kEditCategory);
  EXPECT_EQ(action->Execute(ExecuteMode::Undo, action), nullptr);
  EXPECT_EQ(action->Execute(ExecuteMode::Redo, action), nullptr);
  // Execute receives the owning pointer by reference, as a unique_ptr cannot be copied, and so
  // could take the action out of it. When nothing was done the action must stay with its owner.
  EXPECT_NE(action, nullptr);
}

}  // namespace
