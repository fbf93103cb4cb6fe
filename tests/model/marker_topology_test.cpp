/*
 * Checks how markers are joined, cut, removed and put back in a type list, with lists written as
 * short strings before and after each change. P stands for separate points, L for a line, A for an
 * area, and a c after the letter for closed. The notation helper builds a list from such a string,
 * gives the identity behind a letter and shows the list again, so one comparison covers grouping,
 * order, direction and flags. What RemoveMarker reports can be passed to ReinsertMarker, and a
 * saved layout undoes several changes at once.
 */
#include <gtest/gtest.h>

#include "list_notation.h"

namespace {

class TopologyTest : public ::testing::Test {
 protected:
  CListNotation n;
  CMarkerTypeList list;
};

TEST_F(TopologyTest, JoinToLastContinuesFromTheLastPlacedPoint) {
  EXPECT_EQ(list.AddMarker(*n.Marker('a'), true), 0) << "nothing to continue";
  // The refused join must not leave an empty set behind.
  EXPECT_TRUE(list.sets.empty());
  EXPECT_EQ(list.AddMarker(*n.Marker('a'), false), n.Id('a'));
  // The lone point a is turned into a line with b; the next join then extends that line at its
  // end.
  list.AddMarker(*n.Marker('b'), true);
  EXPECT_EQ(n.Show(list), "L[ab]");
  list.AddMarker(*n.Marker('c'), true);
  EXPECT_EQ(n.Show(list), "L[abc]");
}

TEST_F(TopologyTest, PlacedPointMovesItsSetLastSoTheNextJoinStartsThere) {
  n.Build(list, "P[a] L[bc]");
  const auto d = n.Marker('d');
  // The point joins the existing point set, and that set moves behind the line. Without the move,
  // the next join would continue from c instead of d.
  list.AddMarker(*d, false);
  EXPECT_EQ(n.Show(list), "L[bc] P[ad]");
  EXPECT_NE(list.FindMarker(n.Id('d')), d.get()) << "the list keeps a copy";
  // Taking d as the start of a line removes it from the points, so a stays behind alone.
  list.AddMarker(*n.Marker('e'), true);
  EXPECT_EQ(n.Show(list), "L[bc] P[a] L[de]");
}

TEST_F(TopologyTest, JoinToLastRefusesToGrowAnArea) {
  n.Build(list, "A[abc]");
  EXPECT_EQ(list.AddMarker(*n.Marker('d'), true), 0);
  EXPECT_EQ(n.Show(list), "A[abc]");
}

struct SRemoveCase {
  const char* before;
  char marker;
  const char* after;
  // Neighbours follow the stored order and do not wrap round a ring: taking c from a closed a, b,
  // c reports b before it and none after. Separate points have no neighbours.
  char previous;  // '-' for none
  char next;
  // The mode and flag of the set before the removal, which may differ from what is left: a closed
  // area cut down to two corners is reported as flood filled and closed, though an open line
  // remains.
  DisplayMode mode;
  bool closed;
};

TEST_F(TopologyTest, RemoveMarkerReportsNeighboursAndFormerSet) {
  const SRemoveCase cases[] = {
      {"L[abcd]", 'b', "L[acd]", 'a', 'c', DisplayMode::Joined, false},
      {"L[abc]", 'a', "L[bc]", '-', 'b', DisplayMode::Joined, false},
      {"Lc[abc]", 'c', "Lc[ab]", 'b', '-', DisplayMode::Joined, true},
      // An area left with two corners becomes an open line.
      {"Ac[abc]", 'b', "L[ac]", 'a', 'c', DisplayMode::FloodFilled, true},
      {"P[abc] L[de]", 'b', "P[ac] L[de]", '-', '-', DisplayMode::Individual, false},
      // A line left with one marker becomes a separate point.
      {"L[ab] P[c]", 'a', "P[bc]", '-', 'b', DisplayMode::Joined, false},
  };
  for (const auto& c : cases) {
    n.Build(list, c.before);
    CMarkerTypeList::SRemovedMarker removed;
    ASSERT_TRUE(list.RemoveMarker(n.Id(c.marker), removed)) << c.before;
    EXPECT_EQ(n.Show(list), c.after) << c.before;
    ASSERT_TRUE(removed.marker.has_value());
    EXPECT_EQ(removed.marker->markerId, n.Id(c.marker));
    // Identity 0 stands for no neighbour, here and in the calls to ReinsertMarker below.
    EXPECT_EQ(removed.previousId, c.previous == '-' ? 0 : n.Id(c.previous)) << c.before;
    EXPECT_EQ(removed.nextId, c.next == '-' ? 0 : n.Id(c.next)) << c.before;
    EXPECT_EQ(removed.displayMode, c.mode) << c.before;
    EXPECT_EQ(removed.closed, c.closed) << c.before;
  }
  CMarkerTypeList::SRemovedMarker removed;
  EXPECT_FALSE(list.RemoveMarker(n.Id('z'), removed));
}

// The fields from previous to next stand in the order of ReinsertMarker's arguments.
struct SReinsertCase {
  const char* name;
  const char* before;
  char previous;  // '-' for none
  char marker;
  DisplayMode mode;
  bool closed;
  char next;
  const char* after;  // nullptr: refused, unchanged
};

TEST_F(TopologyTest, ReinsertMarkerRebuildsEveryNeighbourhood) {
  // A neighbour found in a line decides where the marker goes; a neighbour that is a separate
  // point is drawn into a new line if no line is at hand. So b between point a and line c, d gives
  // b, c, d and leaves a alone, while b between two points makes a line of all three. Between the
  // end of one line and the start of another, the marker fuses them. With both neighbours gone
  // there is no place for it.
  const SReinsertCase cases[] = {
      {"point", "L[ab]", '-', 'x', DisplayMode::Individual, false, '-', "L[ab] P[x]"},
      {"point beside points", "P[a] L[bc]", '-', 'x', DisplayMode::Individual, false, '-',
       "P[ax] L[bc]"},
      {"between neighbours", "L[ac]", 'a', 'b', DisplayMode::Joined, false, 'c', "L[abc]"},
      {"closed area comes back", "L[ac]", 'a', 'b', DisplayMode::FloodFilled, true, 'c', "Ac[abc]"},
      {"front of a line", "L[bc]", '-', 'a', DisplayMode::Joined, false, 'b', "L[abc]"},
      {"before a point", "P[bz]", '-', 'a', DisplayMode::Joined, false, 'b', "P[z] L[ab]"},
      {"end of a line", "L[ab]", 'b', 'c', DisplayMode::Joined, true, '-', "Lc[abc]"},
      {"after a point", "P[za]", 'a', 'b', DisplayMode::Joined, false, '-', "P[z] L[ab]"},
      {"after the only point", "P[a]", 'a', 'b', DisplayMode::Joined, false, '-', "L[ab]"},
      {"between points of one set", "P[azc]", 'a', 'b', DisplayMode::Joined, false, 'c',
       "P[z] L[abc]"},
      {"between points of two sets", "P[a] P[c]", 'a', 'b', DisplayMode::Joined, false, 'c',
       "L[abc]"},
      {"point then line", "P[a] L[cd]", 'a', 'b', DisplayMode::Joined, false, 'c', "P[a] L[bcd]"},
      {"two lines", "L[za] L[cd]", 'a', 'b', DisplayMode::Joined, false, 'c', "L[zabcd]"},
      {"line then point", "L[za] P[c]", 'a', 'b', DisplayMode::Joined, false, 'c', "L[zab] P[c]"},
      {"neighbours gone", "L[ab]", 'y', 'x', DisplayMode::Joined, false, 'w', nullptr},
  };
  for (const auto& c : cases) {
    n.Build(list, c.before);
    const bool done = list.ReinsertMarker(c.previous == '-' ? 0 : n.Id(c.previous),
                                          std::move(*n.Marker(c.marker)), c.mode, c.closed,
                                          c.next == '-' ? 0 : n.Id(c.next));
    EXPECT_EQ(done, c.after != nullptr) << c.name;
    // A refusal must leave the list as it was built.
    EXPECT_EQ(n.Show(list), c.after ? c.after : c.before) << c.name;
  }
}

TEST_F(TopologyTest, MarkerTakenFromClosedAreaGoesBackInPlace) {
  n.Build(list, "P[x] Ac[abcd]");
  CMarkerTypeList::SRemovedMarker removed;
  // Three corners remain, so the area survives the removal, and b and d are reported as the
  // neighbours between which c returns.
  ASSERT_TRUE(list.RemoveMarker(n.Id('c'), removed));
  ASSERT_TRUE(removed.marker.has_value());
  // Saved now, because the marker is moved out of the record in the next call.
  const double latitude = removed.marker->latitude;
  ASSERT_TRUE(list.ReinsertMarker(removed.previousId, std::move(*removed.marker),
                                  removed.displayMode, removed.closed, removed.nextId));
  EXPECT_EQ(n.Show(list), "P[x] Ac[abcd]");
  const CMarker* back = list.FindMarker(n.Id('c'));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->latitude, latitude) << "the marker comes back with its own position";
}

// Serves both linking and cutting. The order of a and b can matter: linking y to x makes the line
// y, x.
struct SLinkCase {
  const char* before;
  char a;
  char b;
  const char* after;  // nullptr: refused, unchanged
};

TEST_F(TopologyTest, LinkClosesJoinsAndExtendsLines) {
  // Linking works on the ends of lines and on separate points; a marker inside a line or in an
  // area is refused. Lines are turned where needed so that the two markers meet: c with f turns
  // the second line, giving a, b, c, f, e, d, and a with d puts the turned second line in front. A
  // point goes to the end of the result, so p with a turns a, b into b, a, p. Linking the two ends
  // of one open line closes it without moving a marker.
  const SLinkCase cases[] = {
      {"L[abc]", 'a', 'c', "Lc[abc]"},
      {"L[abc]", 'c', 'a', "Lc[abc]"},
      {"Lc[abc]", 'a', 'c', nullptr},
      {"L[abc] L[def]", 'c', 'f', "L[abcfed]"},
      {"L[abc] L[def]", 'a', 'd', "L[fedabc]"},
      {"L[abc] L[def]", 'c', 'd', "L[abcdef]"},
      {"L[abc] L[def]", 'a', 'f', "L[defabc]"},
      {"L[abc] L[def]", 'b', 'd', nullptr},
      {"L[abc] L[def]", 'a', 'e', nullptr},
      {"L[abc]", 'b', 'b', nullptr},
      {"L[abc]", 'a', 'b', nullptr},
      {"P[xyz]", 'x', 'y', "P[z] L[xy]"},
      {"P[xy]", 'y', 'x', "L[yx]"},
      {"P[p] L[ab]", 'p', 'a', "L[bap]"},
      {"P[p] L[ab]", 'p', 'b', "L[abp]"},
      {"L[ab] P[p]", 'a', 'p', "L[bap]"},
      {"L[abc] P[p]", 'b', 'p', nullptr},
      {"A[abc] P[p]", 'c', 'p', nullptr},
      {"L[ab] A[cde]", 'b', 'c', nullptr},
      {"L[ab]", 'a', 'z', nullptr},
  };
  for (const auto& c : cases) {
    n.Build(list, c.before);
    EXPECT_EQ(list.Link(n.Id(c.a), n.Id(c.b)), c.after != nullptr) << c.before << " " << c.a << c.b;
    EXPECT_EQ(n.Show(list), c.after ? c.after : c.before) << c.before << " " << c.a << c.b;
  }
}

TEST_F(TopologyTest, UnlinkOpensRingsAndCutsBetweenNeighbours) {
  // Cutting needs two neighbours in the same line, in either order, or the two ends of a ring,
  // where just the closed flag goes. A part left with one marker becomes a point: cutting a, b, c
  // after a gives point a and line b, c, and cutting a, b gives two points in one set.
  const SLinkCase cases[] = {
      {"Lc[abc]", 'a', 'c', "L[abc]"},
      {"Lc[abc]", 'c', 'a', "L[abc]"},
      {"L[abcd]", 'b', 'c', "L[ab] L[cd]"},
      {"L[abcd]", 'c', 'b', "L[ab] L[cd]"},
      {"L[abc]", 'a', 'b', "P[a] L[bc]"},
      {"L[ab]", 'a', 'b', "P[ab]"},
      // Cutting a ring elsewhere keeps the flag on the first part.
      {"Lc[abcd]", 'b', 'c', "Lc[ab] L[cd]"},
      {"L[abc]", 'a', 'c', nullptr},
      {"L[abcd]", 'a', 'c', nullptr},
      {"A[abc]", 'a', 'b', nullptr},
      {"P[ab]", 'a', 'b', nullptr},
      {"L[ab] L[cd]", 'b', 'c', nullptr},
      {"L[abc]", 'b', 'b', nullptr},
  };
  for (const auto& c : cases) {
    n.Build(list, c.before);
    EXPECT_EQ(list.Unlink(n.Id(c.a), n.Id(c.b)), c.after != nullptr)
        << c.before << " " << c.a << c.b;
    EXPECT_EQ(n.Show(list), c.after ? c.after : c.before) << c.before << " " << c.a << c.b;
  }
}

TEST_F(TopologyTest, RestoreLayoutPutsBackOrderDirectionAndFlags) {
  n.Build(list, "P[xy] Lc[abc] L[def]");
  // Taken before the changes. It holds the arrangement, while the markers restored below are those
  // the list still has.
  const auto layout = list.GetLayout();
  const double aLatitude = list.FindMarker(n.Id('a'))->latitude;
  list.Unlink(n.Id('a'), n.Id('c'));
  list.Link(n.Id('a'), n.Id('d'));
  list.Link(n.Id('x'), n.Id('y'));
  // Opening the ring makes a an end again. Linking it to d then puts the turned second line in
  // front, and the linked points x and y become a line at the back.
  ASSERT_EQ(n.Show(list), "L[fedabc] L[xy]");
  EXPECT_TRUE(list.RestoreLayout(layout));
  EXPECT_EQ(n.Show(list), "P[xy] Lc[abc] L[def]");
  EXPECT_EQ(list.FindMarker(n.Id('a'))->latitude, aLatitude) << "each marker keeps its position";

  CMarkerTypeList::SRemovedMarker removed;
  list.RemoveMarker(n.Id('x'), removed);
  // The removal marks the list as modified, so the flags are cleared to show that the refused
  // restore touches nothing.
  list.ClearModified();
  // One missing marker is enough to refuse the whole layout; the markers that are still there are
  // not partly rearranged.
  EXPECT_FALSE(list.RestoreLayout(layout)) << "x is no longer in the list";
  EXPECT_EQ(n.Show(list), "P[y] Lc[abc] L[def]");
  EXPECT_FALSE(list.IsModifiedDeep());
}

}  // namespace
