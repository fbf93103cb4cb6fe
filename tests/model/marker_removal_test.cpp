// Markers removed in one pass must leave a hole exactly as removing them one at a time does: the
// same sets, modes, flags, identities in the same order, the same target, the same modified
// flags, and an undo and redo that give back the states before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_state.h"
#include "history/undo_action.h"
#include "hole_twins.h"
#include "list_notation.h"
#include "model/hole.h"

namespace {

// The way the hole removed markers before it did so in one pass: one RemoveMarker each.
bool RemoveOneAtATime(CHole& hole, const std::vector<std::int32_t>& ids) {
  bool removed = false;
  for (const std::int32_t id : ids) removed = hole.RemoveMarker(id, kNoUndo) || removed;
  return removed;
}

// Removes the markers from both holes, in one pass and one at a time, and checks the results,
// the undo and the redo; "" or what differs.
std::string CompareRemoval(CTwinHoles& holes, const std::vector<std::int32_t>& ids) {
  CHole& fast = holes.fast;
  const std::string before = DescribeHole(fast);
  const bool expected = RemoveOneAtATime(holes.reference, ids);
  std::unique_ptr<CUndoAction> action;
  const bool removed = fast.RemoveMarkers(ids, &action);
  if (removed != expected) return removed ? "removed, one at a time not" : "removed nothing";
  const std::string wanted = holes.Describe(holes.reference);
  const std::string got = holes.Describe(fast);
  if (got != wanted) return "the holes differ: " + FirstDifference(wanted, got);
  if ((action != nullptr) != removed) return "an action without a removal, or a removal without";
  if (!action) return DescribeHole(fast) == before ? "" : "a refused removal changed the hole";
  if (action->GetDescription() != "remove marker(s)") {
    return "described " + action->GetDescription();
  }
  return holes.UndoAndRedo(action, before, got);
}

// A type list and the markers to remove from it, written in the notation of list_notation.h:
// "*" stands for the automatic target's identity, "?" for one the hole does not hold.
struct SRemovalCase {
  MarkerType type;
  const char* list;
  const char* removed;
};

TEST(MarkerRemoval, ListsLoseTheirMarkersAsOneAtATime) {
  const SRemovalCase cases[] = {
      // Lines cut down to one marker join the points in the order they were cut, before the
      // points when they stand before them in the list.
      {MarkerType::Sand, "P[p] L[ab] L[cd]", "ca"},
      {MarkerType::Sand, "P[p] L[ab] L[cd]", "ac"},
      {MarkerType::Sand, "L[ab] P[pq] L[cd]", "ca"},
      {MarkerType::Sand, "L[ab] L[cd] P[pq]", "dbq"},
      {MarkerType::Sand, "L[ab] L[cd]", "ad"},
      {MarkerType::Sand, "Lc[abc] A[def] A[ghij]", "bdg"},
      {MarkerType::Sand, "A[abc] Ac[def]", "aefd"},
      // The points emptied, then a line cut down starts them again.
      {MarkerType::Sand, "P[p] L[ab] L[cd]", "pac"},
      {MarkerType::Sand, "L[ab] P[p] L[cd]", "pdab"},
      // Repeats and markers the hole does not hold.
      {MarkerType::Sand, "P[pq] L[ab]", "p?pa?a"},
      // Lists that are not normalised: the first removal rearranges them.
      {MarkerType::Sand, "P[a] L[bc] P[d]", "bd"},
      {MarkerType::Sand, "L[a] L[bc] P[d] P[]", "cad"},
      {MarkerType::Sand, "P[] A[ab] P[c] L[de]", "eb"},
      // Greens move an automatic target once; the target itself goes as on its own.
      {MarkerType::Grn, "P[ab] L[cd] A[efg]", "aec"},
      {MarkerType::Grn, "P[ab] L[cd]", "a*b"},
      {MarkerType::Grn, "P[ab] L[cd]", "*a*c*"},
      {MarkerType::Tgt, "P[t]", "t"},
      {MarkerType::Tgt, "P[tu] L[vw]", "uvt"},
      // The reference empties the hole; nothing after it is found.
      {MarkerType::Ref, "P[r]", "r"},
  };
  for (const SRemovalCase& c : cases) {
    for (const bool targetSet : {false, true}) {
      CListNotation letters;
      CTwinHoles holes([&](CHole& hole) {
        if (c.type != MarkerType::Ref) letters.Build(hole.typeLists[MarkerType::Ref], "P[R]");
        letters.Build(hole.typeLists[c.type], c.list);
        if (c.type != MarkerType::Grn) {
          letters.Build(hole.typeLists[MarkerType::Grn], "P[xy] L[zw]");
        }
        if (c.type != MarkerType::Tgt) letters.Build(hole.typeLists[MarkerType::Tgt], "P[T]");
        letters.Build(hole.typeLists[MarkerType::Fway], "L[mn] P[o]");
        hole.targetSet = targetSet;
      });
      std::vector<std::int32_t> ids;
      for (const char* m = c.removed; *m; ++m) {
        if (*m == '*') {
          ids.push_back(holes.fast.automaticTargetId);
        } else if (*m == '?') {
          ids.push_back(CMarker::NewIdentity());
        } else {
          ids.push_back(letters.Id(*m));
        }
      }
      // Fairway markers after them: the other lists are not disturbed.
      ids.push_back(letters.Id('m'));
      EXPECT_EQ(CompareRemoval(holes, ids), "")
          << "type " << NumberOfMarkerType(c.type) << ", list \"" << c.list << "\", removed \"" << c.removed
          << "\", targetSet " << targetSet;
    }
  }
}

TEST(MarkerRemoval, AHoleWithoutAReferenceRefusesEveryMarker) {
  CListNotation letters;
  CTwinHoles holes([&](CHole& hole) { letters.Build(hole.typeLists[MarkerType::Sand], "P[ab] L[cd]"); });
  const std::string before = DescribeHole(holes.fast);
  std::unique_ptr<CUndoAction> action;
  EXPECT_FALSE(holes.fast.RemoveMarkers({letters.Id('a'), letters.Id('c')}, &action));
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(DescribeHole(holes.fast), before);
  EXPECT_FALSE(holes.fast.IsModifiedDeep());
}

// Holes of every kind of list and removals of every kind: markers of one list or of several,
// repeats, markers the hole does not hold, targets, the automatic target's identity and the
// reference.
class CRandomRemovals : public CRandomHoles {
 public:
  using CRandomHoles::CRandomHoles;

  std::string RunOnce() {
    CListNotation letters;
    std::vector<char> used;
    CTwinHoles holes([&](CHole& hole) { FillMostlyWithReference(hole, letters, used); });
    const SByMarkerType<std::vector<std::int32_t>> byType = IdentitiesByType(holes.fast);
    const std::vector<std::int32_t> all = AllIdentities(byType);
    // Most removals stay within one list, where lines are cut and points merge.
    const auto& focus = byType[Chance(0.4) ? MarkerType::Grn : MarkerTypeAt(static_cast<std::size_t>(Rand(2, 9)))];
    std::vector<std::int32_t> ids;
    for (int n = Rand(0, 9); n > 0; --n) {
      const int pick = Rand(0, 39);
      if (pick == 0) {
        ids.push_back(CMarker::NewIdentity());
      } else if (pick < 3) {
        ids.push_back(holes.fast.automaticTargetId);
      } else if (pick < 4 && !byType[MarkerType::Ref].empty()) {
        ids.push_back(byType[MarkerType::Ref].front());
      } else if (pick < 6 && !byType[MarkerType::Tgt].empty()) {
        const std::vector<std::int32_t>& targets = byType[MarkerType::Tgt];
        ids.push_back(targets[static_cast<std::size_t>(Rand(0, 100)) % targets.size()]);
      } else if (pick < 26 && !focus.empty()) {
        ids.push_back(focus[static_cast<std::size_t>(Rand(0, 1000)) % focus.size()]);
      } else if (!all.empty()) {
        ids.push_back(all[static_cast<std::size_t>(Rand(0, 1000)) % all.size()]);
      }
    }
    return CompareRemoval(holes, ids);
  }
};

TEST(MarkerRemoval, RandomRemovalsAsOneAtATime) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    CRandomRemovals removals(seed);
    for (int i = 0; i < 500; ++i) {
      const std::string fault = removals.RunOnce();
      ASSERT_EQ(fault, "") << "seed " << seed << ", case " << i;
    }
  }
}

}  // namespace
