/*
 * Pins down how a set of markers and a type list of such sets behave on their own, without a hole
 * around them. The tests build sets through a helper that records identities in order of creation,
 * then compare the resulting order, modes and flags with those records. Position codes for the
 * first, last and missing marker run through both halves, as does the rule that a refused change
 * leaves the content alone. Several tests clear the modified flag after building, because building
 * sets it and would hide what the tested call does.
 */
#include <gtest/gtest.h>

#include "model/marker_type_list.h"

namespace {

// Builds a set of fresh markers and remembers their identities by letter.
struct Markers {
  // Runs on across all sets built by the same helper: after a set of one and a set of three,
  // ids[1] is the first marker of the second set.
  std::vector<std::int32_t> ids;
  std::unique_ptr<CMarkerSet> Set(DisplayMode mode, int count) {
    auto set = std::make_unique<CMarkerSet>(DisplayMode::Individual);
    // Written to the field directly, so the tests can build sets such as a joined line of one
    // marker or none, which Normalise would rearrange.
    set->displayMode = mode;
    for (int i = 0; i < count; ++i) {
      ids.push_back(set->Append(CMarker(0.001 * static_cast<double>(ids.size()), 0, 0)));
    }
    return set;
  }
};

std::vector<std::int32_t> IdsOf(const CMarkerSet& set) {
  std::vector<std::int32_t> ids;
  for (const auto& m : set.markers) ids.push_back(m.markerId);
  return ids;
}

TEST(MarkerSet, IndexOfReportsEndsAsCodes) {
  Markers mk;
  auto one = mk.Set(DisplayMode::Individual, 1);
  // With a single marker the first and last place coincide, and PosFirst is the code reported.
  EXPECT_EQ(one->IndexOf(mk.ids[0]), PosFirst);
  auto three = mk.Set(DisplayMode::Joined, 3);
  EXPECT_EQ(three->IndexOf(mk.ids[1]), PosFirst);
  // Between the ends the answer is the plain index. The set holds ids[1] to ids[3], so ids[0],
  // which belongs to the other set, gives PosNone.
  EXPECT_EQ(three->IndexOf(mk.ids[2]), 1);
  EXPECT_EQ(three->IndexOf(mk.ids[3]), PosLast);
  EXPECT_EQ(three->IndexOf(mk.ids[0]), PosNone);
  EXPECT_EQ(three->IndexOfMarker(nullptr), PosNone);
}

TEST(MarkerSet, InsertAtAcceptsCountButNotBeyond) {
  Markers mk;
  auto set = mk.Set(DisplayMode::Joined, 2);
  set->ClearModified();
  CMarker extra;
  // Read before the move, because the marker should not be relied on once it has been handed over.
  const auto extraId = extra.markerId;
  // Position 2 in a set of two is just past the end and appends. The set then holds three, so 4
  // below is beyond the end and the call answers 0, the value for a refusal.
  EXPECT_EQ(set->InsertAt(std::move(extra), 2), extraId);
  EXPECT_EQ(IdsOf(*set).back(), extraId);
  EXPECT_TRUE(set->IsModified());

  set->ClearModified();
  EXPECT_EQ(set->InsertAt(CMarker(), 4), 0);
  EXPECT_EQ(set->InsertAt(CMarker(), PosNone), 0);
  EXPECT_EQ(set->GetCount(), 3);
  EXPECT_FALSE(set->IsModified());

  CMarker front;
  const auto frontId = front.markerId;
  set->InsertAt(std::move(front), PosFirst);
  EXPECT_EQ(IdsOf(*set).front(), frontId);
}

TEST(MarkerSet, FloodFillNeedsThreeAndFallsBackToOpenLine) {
  Markers mk;
  auto two = mk.Set(DisplayMode::Joined, 2);
  EXPECT_FALSE(two->SetDisplayMode(DisplayMode::FloodFilled));
  auto three = mk.Set(DisplayMode::Joined, 3);
  three->SetClosed(true);
  EXPECT_TRUE(three->SetDisplayMode(DisplayMode::FloodFilled));
  // False again, this time because the set is already flood filled and nothing changes.
  EXPECT_FALSE(three->SetDisplayMode(DisplayMode::FloodFilled));
  // Two corners cannot hold an area, so the set falls back to a line and also loses the closed
  // flag set above.
  auto detached = three->DetachAt(1);
  ASSERT_TRUE(detached.has_value());
  EXPECT_EQ(three->displayMode, DisplayMode::Joined);
  EXPECT_FALSE(three->closed);
}

TEST(MarkerSet, TakeAllFromItselfIsRefused) {
  Markers mk;
  auto set = mk.Set(DisplayMode::Joined, 2);
  set->ClearModified();
  EXPECT_FALSE(set->TakeAllFrom(*set));
  EXPECT_EQ(set->GetCount(), 2);
  EXPECT_FALSE(set->IsModified());
}

TEST(MarkerSet, ResolvePositionAndGetAt) {
  Markers mk;
  CMarkerSet empty;
  EXPECT_EQ(empty.ResolvePosition(PosFirst), PosNone);
  EXPECT_EQ(empty.GetAt(PosLast), nullptr);
  auto set = mk.Set(DisplayMode::Joined, 3);
  EXPECT_EQ(set->ResolvePosition(PosLast), 2);
  // Resolving accepts indices of existing markers, so 3 in a set of three is out of range,
  // although InsertAt takes the count as a position.
  EXPECT_EQ(set->ResolvePosition(3), PosNone);
  EXPECT_EQ(set->GetAt(PosLast)->markerId, mk.ids[2]);
  EXPECT_FALSE(set->DetachAt(5).has_value());
}

TEST(MarkerSet, NewFloodFilledSetStartsAsPoints) {
  // An empty set is short of the three markers an area needs, so the requested mode is not taken.
  CMarkerSet set(DisplayMode::FloodFilled);
  EXPECT_EQ(set.displayMode, DisplayMode::Individual);
  EXPECT_FALSE(set.closed);
}

class TypeListTest : public ::testing::Test {
 protected:
  Markers mk;
  CMarkerTypeList list;
  CMarkerSet* Add(DisplayMode mode, int count) {
    list.sets.push_back(mk.Set(mode, count));
    // The list owns the set. The pointer stays good while more sets are added, but not after the
    // list drops the set, as Normalise may do.
    return list.sets.back().get();
  }
};

TEST_F(TypeListTest, NormaliseDropsEmptiesDemotesShortLinesAndMergesPoints) {
  Add(DisplayMode::Individual, 1);  // a
  Add(DisplayMode::Joined, 1);      // b
  Add(DisplayMode::Individual, 2);  // c, d
  Add(DisplayMode::Joined, 0);
  list.ClearModified();
  // The line with b alone becomes a point, the empty line goes, and the three point sets merge in
  // list order into a, b, c, d.
  list.Normalise();
  ASSERT_EQ(list.sets.size(), 1u);
  EXPECT_EQ(list.sets[0]->displayMode, DisplayMode::Individual);
  EXPECT_EQ(IdsOf(*list.sets[0]), mk.ids);
  EXPECT_TRUE(list.IsModified());
}

TEST_F(TypeListTest, NormaliseKeepsClosedFlagOfDemotedSet) {
  CMarkerSet* line = Add(DisplayMode::Joined, 1);
  line->closed = true;
  Add(DisplayMode::Joined, 2);
  list.Normalise();
  ASSERT_EQ(list.sets.size(), 2u);
  EXPECT_EQ(list.sets[0]->displayMode, DisplayMode::Individual);
  // Demotion changes the mode and leaves the flag, unlike the fall from an area to a line, which
  // clears it.
  EXPECT_TRUE(list.sets[0]->closed);
}

TEST_F(TypeListTest, FlatPositionsSkipEmptySets) {
  Add(DisplayMode::Joined, 0);
  Add(DisplayMode::Joined, 2);      // a, b
  Add(DisplayMode::Individual, 1);  // c
  // PosLast gives b, the end of the first set that has markers, not c at the end of the whole
  // list.
  EXPECT_EQ(list.MarkerAt(PosLast)->markerId, mk.ids[1]);
  EXPECT_EQ(list.MarkerAt(PosFirst)->markerId, mk.ids[0]);
  EXPECT_EQ(list.MarkerAt(2)->markerId, mk.ids[2]);
  EXPECT_EQ(list.MarkerAt(3), nullptr);
  EXPECT_EQ(list.MarkerAt(PosNone), nullptr);
  EXPECT_EQ(list.FlatIndexOf(list.MarkerAt(2)), 2);
  CMarker stranger;
  EXPECT_EQ(list.FlatIndexOf(&stranger), PosNone);
  EXPECT_EQ(list.MarkerCount(), 3);
}

TEST_F(TypeListTest, FindLastSetOfModeCreatesOnlyWhenAsked) {
  Add(DisplayMode::Individual, 1);
  EXPECT_EQ(list.FindLastSetOfMode(DisplayMode::Joined, false), nullptr);
  CMarkerSet* line = list.FindLastSetOfMode(DisplayMode::Joined, true);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->displayMode, DisplayMode::Joined);
  EXPECT_EQ(list.sets.size(), 2u);
  CMarkerSet* area = list.FindLastSetOfMode(DisplayMode::FloodFilled, true);
  // A set created for flood filling starts as points, so a caller must not expect the mode it
  // asked for.
  EXPECT_EQ(area->displayMode, DisplayMode::Individual);
  EXPECT_EQ(list.sets.size(), 3u);
  // Without a mode the last set in the list is taken, whatever its mode, and nothing is created.
  EXPECT_EQ(list.FindLastSetOfMode(std::nullopt, true), area);
}

TEST_F(TypeListTest, MoveMarkerBetweenSetsRefusesBadPositionWithoutLoss) {
  CMarkerSet* from = Add(DisplayMode::Individual, 2);
  CMarkerSet* to = Add(DisplayMode::Joined, 2);
  // Position 7 lies beyond a target of two. The marker must still be in its source set after the
  // refusal, not taken out and lost.
  EXPECT_FALSE(list.MoveMarkerBetweenSets(mk.ids[0], *from, *to, 7));
  EXPECT_EQ(from->GetCount(), 2);
  // ids[2] is in the target set, not in the source named by the call.
  EXPECT_FALSE(list.MoveMarkerBetweenSets(mk.ids[2], *from, *to, PosLast));
  EXPECT_TRUE(list.MoveMarkerBetweenSets(mk.ids[0], *from, *to, PosFirst));
  EXPECT_EQ(IdsOf(*to), (std::vector<std::int32_t>{mk.ids[0], mk.ids[2], mk.ids[3]}));
  EXPECT_EQ(IdsOf(*from), (std::vector<std::int32_t>{mk.ids[1]}));
}

TEST_F(TypeListTest, CopyFromKeepsOrNewIdentitiesAndModifiedState) {
  Add(DisplayMode::Joined, 3)->closed = true;
  list.ClearModified();
  CMarkerTypeList same;
  same.CopyFrom(list, true);
  ASSERT_EQ(same.sets.size(), 1u);
  EXPECT_TRUE(same.sets[0]->closed);
  EXPECT_EQ(IdsOf(*same.sets[0]), IdsOf(*list.sets[0]));
  // The copy takes over the source's modified state: unmodified here, modified after SetModified
  // below.
  EXPECT_FALSE(same.IsModifiedDeep());

  list.SetModified();
  CMarkerTypeList fresh;
  fresh.CopyFrom(list, false);
  EXPECT_TRUE(fresh.IsModified());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(fresh.sets[0]->markers[i].markerId, list.sets[0]->markers[i].markerId);
    EXPECT_EQ(fresh.sets[0]->markers[i].latitude, list.sets[0]->markers[i].latitude);
  }
}

TEST_F(TypeListTest, AppendCopiesOfNormalisesIntoOnePointSet) {
  Add(DisplayMode::Individual, 1);
  CMarkerTypeList other;
  other.sets.push_back(mk.Set(DisplayMode::Individual, 2));
  other.sets.push_back(mk.Set(DisplayMode::Joined, 2));
  list.AppendCopiesOf(other);
  ASSERT_EQ(list.sets.size(), 2u);
  // The point already there and the two copied ones end up in one set, while the copied line stays
  // separate.
  EXPECT_EQ(list.sets[0]->GetCount(), 3);
  EXPECT_EQ(list.sets[1]->displayMode, DisplayMode::Joined);
  EXPECT_EQ(list.FindMarker(mk.ids[1]), nullptr) << "copies take new identities";
}

TEST_F(TypeListTest, DetachSetHandsOverWithoutDeleting) {
  CMarkerSet* line = Add(DisplayMode::Joined, 2);
  list.ClearModified();
  auto detached = list.DetachSetOf(mk.ids[1]);
  // The same object comes out, not a copy, and the caller now owns it.
  EXPECT_EQ(detached.get(), line);
  EXPECT_TRUE(list.sets.empty());
  EXPECT_TRUE(list.IsModified());
  EXPECT_EQ(list.DetachSetOf(mk.ids[1]), nullptr);
}

}  // namespace
