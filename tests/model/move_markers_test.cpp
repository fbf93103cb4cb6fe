#include "model/move_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_state.h"
#include "history/undo_group.h"
#include "history/undo_history.h"
#include "model/hole.h"

namespace {

constexpr double kLat = 0.9;
constexpr double kLon = -0.02;

// A hole with a reference and three separate bunkers north of it, edited through a history.
class MoveMarkersTest : public ::testing::Test {
 protected:
  MoveMarkersTest() {
    ref = hole.AddMarker(MarkerType::Ref, CMarker(kLat, kLon, 10), false, kNoUndo);
    for (const double north : {0.001, 0.002, 0.003}) {
      bunkers.push_back(
          hole.AddMarker(MarkerType::Sand, CMarker(kLat + north, kLon, 12), false, kNoUndo));
    }
  }
  const CMarker& Marker(std::int32_t id) const { return *hole.FindMarker(id); }

  CHole hole;
  CUndoHistory history{10};
  std::int32_t ref = 0;
  std::vector<std::int32_t> bunkers;
};

TEST_F(MoveMarkersTest, MovesTheNamedMarkersInTheirOrderAsOneUndoStep) {
  const std::string before = DescribeHole(hole);
  const std::int32_t unknown = CMarker::NewIdentity();
  std::vector<std::int32_t> seen;
  auto group = MoveMarkers(hole, {{bunkers[2], unknown, bunkers[0]}}, [&seen](CMarker& m) {
    seen.push_back(m.markerId);
    m.longitude += 0.001;
  });
  // Copies that keep the identity, in the order given; an identity not in the hole is passed
  // over.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{bunkers[2], bunkers[0]}));
  EXPECT_EQ(group->GetMemberCount(), 2);
  EXPECT_EQ(group->GetDescription(), "group of move markers");
  EXPECT_DOUBLE_EQ(Marker(bunkers[0]).longitude, kLon + 0.001);
  EXPECT_DOUBLE_EQ(Marker(bunkers[1]).longitude, kLon);
  EXPECT_DOUBLE_EQ(Marker(bunkers[2]).longitude, kLon + 0.001);
  const std::string moved = DescribeHole(hole);

  history.PushEdit(std::move(group));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  history.Redo();
  EXPECT_EQ(DescribeHole(hole), moved);
}

TEST_F(MoveMarkersTest, EachChangeSeesTheMovesMadeBeforeIt) {
  // Ten above the reference, read again for each marker: the reference goes first and rises, so
  // the bunker after it ends ten above its new height.
  const auto group = MoveMarkers(hole, {{ref, bunkers[1]}}, [this](CMarker& m) {
    m.altitude = hole.GetReferenceMarker().altitude + 10;
  });
  EXPECT_EQ(group->GetMemberCount(), 2);
  EXPECT_DOUBLE_EQ(Marker(ref).altitude, 20);
  EXPECT_DOUBLE_EQ(Marker(bunkers[1]).altitude, 30);
}

TEST_F(MoveMarkersTest, NothingToMoveGivesAGroupTheHistoryDoesNotKeep) {
  const std::string before = DescribeHole(hole);
  const std::vector<std::vector<std::int32_t>> cases = {{}, {CMarker::NewIdentity()}};
  for (const std::vector<std::int32_t>& ids : cases) {
    auto group = MoveMarkers(hole, ids, [](CMarker& m) { m.altitude = 0; });
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsWorthKeeping()) << ids.size();
    history.PushEdit(std::move(group));
  }
  EXPECT_TRUE(history.IsUndoEmpty());
  EXPECT_EQ(DescribeHole(hole), before);
}

TEST_F(MoveMarkersTest, MovesOfSeveralHolesGoIntoOneGroup) {
  CHole other;
  const std::int32_t tee = other.AddMarker(MarkerType::Tee, CMarker(kLat, kLon, 3), false, kNoUndo);
  const std::string before = DescribeHole(hole);
  const std::string otherBefore = DescribeHole(other);
  const auto flatten = [](CMarker& m) { m.altitude = 0; };
  auto group = std::make_unique<CUndoGroup>();
  MoveMarkersInto(*group, hole, bunkers, flatten);
  MoveMarkersInto(*group, other, {{tee}}, flatten);
  EXPECT_EQ(group->GetMemberCount(), 4);
  EXPECT_EQ(other.FindMarker(tee)->altitude, 0);
  history.PushEdit(std::move(group));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  EXPECT_EQ(DescribeHole(other), otherBefore);
}

}  // namespace
