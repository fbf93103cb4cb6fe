/*
 * Checks a hole's lookups by identity against a slow walk through its type lists. Each case builds
 * a small hole, looks up its markers so that the lookups have been used before anything moves,
 * changes the hole, then compares both answers again. The identities collected while building tie
 * the steps together, since they stay usable after the markers have moved or gone. A last test
 * checks that a copied hole answers with its own markers.
 */
#include "model/marker_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "model/hole.h"

namespace {

// Where a plain walk of the hole finds the identity: type and flat position, or no type.
struct SFound {
  MarkerType type = MarkerType::None;
  // Counted across the sets of the type: the second marker of a second set that follows a set of
  // three is at 4.
  int position = 0;
  const CMarker* marker = nullptr;
  const CMarkerSet* set = nullptr;
  friend bool operator==(const SFound&, const SFound&) = default;
};

// The position starts again at 0 for each type but runs on from set to set, and an empty set adds
// nothing. The first match ends the walk.
SFound Walk(const CHole& hole, std::int32_t id) {
  for (const MarkerType type : kMarkerTypes) {
    int position = 0;
    for (const auto& set : hole.GetTypeList(type)->sets) {
      for (const auto& marker : set->markers) {
        if (marker.markerId == id) return {type, position, &marker, set.get()};
        ++position;
      }
    }
  }
  return {};
}

SFound Lookup(const CHole& hole, std::int32_t id) {
  SFound found;
  found.type = hole.FindTypeOf(id, found.position);
  found.marker = hole.FindMarker(id);
  found.set = hole.FindSetOf(id);
  // Walk leaves 0 for an identity it does not find, so the position is levelled here to let the
  // defaulted comparison of all four fields hold.
  if (found.type == MarkerType::None) found.position = 0;
  return found;
}

CMarkerSet& AddSet(CHole& hole, MarkerType type, DisplayMode mode, int count,
                   std::vector<std::int32_t>& ids) {
  // The set starts as points and gets its mode by a direct write after it is filled, so the mode
  // plays no part while markers are appended.
  CMarkerSet* set = hole.GetTypeList(type)->CreateSet(DisplayMode::Individual);
  for (int i = 0; i < count; ++i) {
    ids.push_back(set->Append(CMarker(0.9 + ids.size() * 1e-6, 0.1, 0)));
  }
  set->displayMode = mode;
  return *set;
}

struct ChangeCase {
  const char* what;
  std::function<void(CHole&, std::vector<std::int32_t>&)> change;
};

TEST(MarkerIndex, LookupsAgreeWithAWalkAfterEveryKindOfChange) {
  // The cases rely on the order of building below: ids[0] is the reference, ids[1] to ids[3] the
  // first fairway line, ids[4] to ids[8] the second, ids[9] and ids[10] the sand points. So ids[5]
  // lies inside the second line, and ids[6] and ids[7] are neighbours in it.
  const ChangeCase cases[] = {
      {"nothing", [](CHole&, std::vector<std::int32_t>&) {}},
      {"a marker leaves the middle of a line",
       [](CHole& h, std::vector<std::int32_t>& ids) { h.RemoveMarker(ids[5], kNoUndo); }},
      {"a line is cut in two",
       [](CHole& h, std::vector<std::int32_t>& ids) { h.UnlinkMarkers(ids[6], ids[7], kNoUndo); }},
      {"a line changes type",
       [](CHole& h, std::vector<std::int32_t>& ids) {
         h.ChangeMarkerType({ids[4]}, MarkerType::Wat, kNoUndo);
       }},
      {"a set before others goes",
       [](CHole& h, std::vector<std::int32_t>&) {
         // The set is erased straight from the vector, with no call that tells the hole about it.
         // The lookups must still miss ids[1] to ids[3] and find ids[4] at 0 instead of 3.
         auto& sets = h.GetTypeList(MarkerType::Fway)->sets;
         sets.erase(sets.begin());
       }},
      {"the content is put back under the same identities in another order",
       [](CHole& h, std::vector<std::int32_t>&) {
         // Every identity still exists afterwards, but the two fairway lines have swapped places:
         // ids[4] goes from 3 to 0 and ids[1] from 0 to 5.
         CHole copy(h);
         auto& sets = copy.GetTypeList(MarkerType::Fway)->sets;
         std::reverse(sets.begin(), sets.end());
         h.CopyContentFrom(copy, true);
       }},
      {"markers are added",
       [](CHole& h, std::vector<std::int32_t>& ids) {
         AddSet(h, MarkerType::Tree, DisplayMode::Joined, 3, ids);
         h.AddMarker(MarkerType::Sand, CMarker(0.8, 0.1, 0), false, kNoUndo);
       }},
      {"the hole is emptied", [](CHole& h, std::vector<std::int32_t>&) { h.RemoveAll(kNoUndo); }},
  };
  for (const ChangeCase& c : cases) {
    CHole hole;
    std::vector<std::int32_t> ids;
    AddSet(hole, MarkerType::Ref, DisplayMode::Individual, 1, ids);
    AddSet(hole, MarkerType::Fway, DisplayMode::Joined, 3, ids);
    AddSet(hole, MarkerType::Fway, DisplayMode::Joined, 5, ids);
    AddSet(hole, MarkerType::Sand, DisplayMode::Individual, 2, ids);
    // Every marker looked up once, so that the hole knows where each one was.
    for (const std::int32_t id : ids) ASSERT_EQ(Lookup(hole, id), Walk(hole, id));
    c.change(hole, ids);
    // Identities that never were in the hole, too.
    ids.push_back(CMarker::NewIdentity());
    ids.push_back(0);
    for (const std::int32_t id : ids) {
      EXPECT_EQ(Lookup(hole, id), Walk(hole, id)) << c.what << ", marker " << id;
    }
  }
}

TEST(MarkerIndex, CopiesOfAHoleFindTheirOwnMarkers) {
  CHole hole;
  std::vector<std::int32_t> ids;
  AddSet(hole, MarkerType::Tee, DisplayMode::Individual, 4, ids);
  // Looking the marker up before copying matters: the copy must not answer with what the source
  // has already found.
  ASSERT_NE(hole.FindMarker(ids[2]), nullptr);
  const CHole copy(hole);
  EXPECT_EQ(copy.FindMarker(ids[2]), copy.GetMarker(MarkerType::Tee, 2));
  EXPECT_NE(copy.FindMarker(ids[2]), hole.FindMarker(ids[2]));
}

}  // namespace
