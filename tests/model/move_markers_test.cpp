#include "model/move_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_state.h"
#include "history/undo_group.h"
#include "history/undo_history.h"
#include "hole_twins.h"
#include "list_notation.h"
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
  EXPECT_EQ(group->GetEditCount(), 2);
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
  EXPECT_EQ(group->GetEditCount(), 2);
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
  EXPECT_EQ(group->GetEditCount(), 4);
  EXPECT_EQ(other.FindMarker(tee)->altitude, 0);
  history.PushEdit(std::move(group));
  history.Undo();
  EXPECT_EQ(DescribeHole(hole), before);
  EXPECT_EQ(DescribeHole(other), otherBefore);
}

// Moves in one pass must leave the hole as moving each marker on its own does, the automatic
// target placed once instead of after every green: the same positions, target, flags and
// identities, and the same undo and redo.
class CRandomMoves : public CRandomHoles {
 public:
  using CRandomHoles::CRandomHoles;

  std::string RunOnce() {
    CListNotation letters;
    std::vector<char> used;
    CTwinHoles holes([&](CHole& hole) { FillMostlyWithReference(hole, letters, used); });
    const SByMarkerType<std::vector<std::int32_t>> byType = IdentitiesByType(holes.fast);
    const std::vector<std::int32_t>& greens = byType[MarkerType::Grn];
    const std::vector<std::int32_t>& targets = byType[MarkerType::Tgt];
    const std::vector<std::int32_t> all = AllIdentities(byType);
    std::vector<std::int32_t> ids;
    const auto pickFrom = [this](const std::vector<std::int32_t>& from) {
      return from[static_cast<std::size_t>(Rand(0, 1000)) % from.size()];
    };
    for (int n = Rand(0, 9); n > 0; --n) {
      const int pick = Rand(0, 19);
      if (pick == 0) {
        ids.push_back(CMarker::NewIdentity());
      } else if (pick < 3) {
        ids.push_back(holes.fast.automaticTargetId);
      } else if (pick < 5 && !targets.empty()) {
        ids.push_back(pickFrom(targets));
      } else if (pick < 12 && !greens.empty()) {
        ids.push_back(pickFrom(greens));
      } else if (!all.empty()) {
        ids.push_back(pickFrom(all));
      }
    }
    return Compare(holes, ids);
  }

 private:
  // Each marker goes north a little and to a height above the reference as it stands then.
  static MarkerChange Shift(const CHole& hole) {
    return [&hole](CMarker& m) {
      m.latitude += 1e-7;
      m.altitude = hole.GetReferenceMarker().altitude + m.markerId % 5;
    };
  }

  std::string Compare(CTwinHoles& holes, const std::vector<std::int32_t>& ids) {
    CHole& fast = holes.fast;
    CHole& reference = holes.reference;
    const std::string before = DescribeHole(fast);
    auto group = std::make_unique<CUndoGroup>();
    for (const std::int32_t id : ids) {
      const CMarker* marker = reference.FindMarker(id);
      if (!marker) continue;
      CMarker moved = CMarker::CopyWithSameIdentity(*marker);
      Shift(reference)(moved);
      std::unique_ptr<CUndoAction> action;
      if (reference.MoveMarker(moved, id, &action)) group->Add(std::move(action));
    }
    std::unique_ptr<CUndoAction> oneByOne = std::move(group);
    std::unique_ptr<CUndoAction> batch = MoveMarkers(fast, ids, Shift(fast));
    const std::string wanted = holes.Describe(reference);
    const std::string got = holes.Describe(fast);
    if (got != wanted) return "the holes differ: " + FirstDifference(wanted, got);
    if (batch->GetDescription() != oneByOne->GetDescription()) {
      return "described " + batch->GetDescription() + ", one by one " +
             oneByOne->GetDescription();
    }
    if (batch->IsWorthKeeping() != oneByOne->IsWorthKeeping()) return "kept differently";
    if (!batch->IsWorthKeeping()) return DescribeHole(fast) == before ? "" : "changed the hole";
    // Undo puts the targets back as they were, their list made if it was not there; a target
    // placed under a new identity takes another one each time, so redo is held to the markers
    // moved one by one.
    for (int round = 0; round < 2; ++round) {
      batch->Execute(ExecuteMode::Undo, batch);
      oneByOne->Execute(ExecuteMode::Undo, oneByOne);
      if (DescribeHole(fast) != before) {
        return "undo is not exact: " + FirstDifference(before, DescribeHole(fast));
      }
      if (holes.Describe(fast) != holes.Describe(reference)) {
        return "undone differently: " +
               FirstDifference(holes.Describe(reference), holes.Describe(fast));
      }
      batch = batch->Execute(ExecuteMode::Redo, batch);
      oneByOne = oneByOne->Execute(ExecuteMode::Redo, oneByOne);
      if (!batch) return "redo made nothing";
      if (holes.Describe(fast) != holes.Describe(reference)) {
        return "redone differently: " +
               FirstDifference(holes.Describe(reference), holes.Describe(fast));
      }
    }
    return "";
  }
};

TEST(MoveMarkersBatch, MovesInOnePassAsEachMarkerOnItsOwn) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    CRandomMoves moves(seed);
    for (int i = 0; i < 400; ++i) {
      const std::string fault = moves.RunOnce();
      ASSERT_EQ(fault, "") << "seed " << seed << ", case " << i;
    }
  }
}

}  // namespace
