// Runs of markers added in one pass must leave a hole exactly as adding their markers one at a
// time does: the same sets, modes, flags, identities in the same order, the same target, the
// same modified flags, and an undo and redo that give back the states before and after.
#include <gtest/gtest.h>

#include <functional>

#include "course_state.h"
#include "history/undo_action.h"
#include "hole_twins.h"
#include "list_notation.h"
#include "model/hole.h"

namespace {

bool IsDisplayMode(DisplayMode mode) {
  return mode == DisplayMode::Individual || mode == DisplayMode::Joined ||
         mode == DisplayMode::FloodFilled;
}

// The way the hole added a run before it did so in one pass: one AddMarker per marker,
// continuing the line after the first, then the run's mode and flag for the line it made.
bool AddOneAtATime(CHole& hole, const SMarkerBatch& batch) {
  if (!IsMarkerType(batch.type) || !IsDisplayMode(batch.mode)) return false;
  std::size_t added = 0;
  std::int32_t lastId = 0;
  bool join = false;
  for (const CMarker* marker : batch.markers) {
    if (!marker) break;
    const std::int32_t id = hole.AddMarker(batch.type, *marker, join, kNoUndo);
    if (id == 0) break;
    hole.SetModified();
    join = batch.mode != DisplayMode::Individual;
    ++added;
    lastId = id;
  }
  if (added == 0) return false;
  if (added > 1 && batch.mode != DisplayMode::Individual) {
    CMarkerSet* set = hole.FindSetOf(lastId);
    if (set && set->displayMode != DisplayMode::Individual) {
      set->SetDisplayMode(batch.mode);
      set->SetClosed(batch.closed);
    }
  }
  return true;
}

// Adds the runs to both holes, in one pass and marker by marker, and checks the results, the
// undo and the redo; "" or what differs.
std::string CompareRuns(CTwinHoles& holes, const std::vector<SMarkerBatch>& batches) {
  for (const auto& batch : batches) {
    for (const CMarker* m : batch.markers) {
      if (m) holes.known.insert(m->markerId);
    }
  }
  CHole& fast = holes.fast;
  const std::string before = DescribeHole(fast);
  int expected = 0;
  for (const auto& batch : batches) expected += AddOneAtATime(holes.reference, batch) ? 1 : 0;
  std::unique_ptr<CUndoAction> action;
  const int added = batches.size() == 1
                        ? (fast.AddMarkers(batches[0].type, batches[0].markers, batches[0].mode,
                                           batches[0].closed, &action)
                               ? 1
                               : 0)
                        : fast.AddMarkerSets(batches, &action);
  if (added != expected) {
    return "added " + std::to_string(added) + " runs, one at a time " + std::to_string(expected);
  }
  const std::string wanted = holes.Describe(holes.reference);
  const std::string got = holes.Describe(fast);
  if (got != wanted) return "the holes differ: " + FirstDifference(wanted, got);
  if ((action != nullptr) != (added > 0)) return "an action without an add, or an add without";
  if (!action) return DescribeHole(fast) == before ? "" : "a refused add changed the hole";
  if (action->GetDescription() != "add marker(s)") return "described " + action->GetDescription();
  return holes.UndoAndRedo(action, before, got);
}

// A run written as letters: each a marker under that letter's identity, "0" a missing marker,
// "*" a marker under the identity of the hole's automatic target.
struct SRunText {
  MarkerType type;
  const char* markers;
  DisplayMode mode;
  bool closed;
};

SMarkerBatch MakeRun(const SRunText& text, CListNotation& letters, const CHole& hole,
                     std::vector<std::unique_ptr<CMarker>>& owned) {
  SMarkerBatch batch{.type = text.type, .markers = {}, .mode = text.mode, .closed = text.closed};
  for (const char* c = text.markers; *c; ++c) {
    if (*c == '0') {
      batch.markers.push_back(nullptr);
      continue;
    }
    owned.push_back(letters.Marker(*c));
    // Positions of their own, so that a move to the wrong marker shows.
    owned.back()->altitude = 100 + static_cast<double>(owned.size());
    if (*c == '*') owned.back()->markerId = hole.automaticTargetId;
    batch.markers.push_back(owned.back().get());
  }
  return batch;
}

// The list of the run's type before the add (in the notation of list_notation.h), with the
// target as it stands; lists that are not normalised come from files.
struct SShape {
  const char* list;
  const char* targets;
  bool targetSet;
};

const SShape kShapes[] = {
    {"", "", false},
    {"P[ab]", "", true},
    {"L[ab]", "P[t]", false},
    {"A[abc]", "P[t]", true},
    {"P[ab] L[cd]", "", false},
    {"L[cd] P[ab]", "P[t]", false},
    {"L[cd] A[efg]", "", true},
    {"A[efg] L[cd] Lc[hi]", "P[t]", false},
    // Not normalised.
    {"L[a] L[cd] P[b]", "", false},
    {"P[a] P[b] L[cd]", "P[t]", true},
    {"P[a] P[b] A[cde]", "", false},
    {"P[a] A[cde] P[b]", "P[t]", false},
    {"P[] L[cd]", "", true},
    {"L[cd] P[a] L[e]", "P[tu]", false},
    {"A[ab] P[c]", "L[tu]", false},
};

// Runs of fresh markers, runs that meet identities the hole holds or that repeat one, runs cut
// short by a missing marker, one under the automatic target's identity.
const char* const kRuns[] = {"x", "xy",   "xyz", "xyzvw", "xay", "xyx",
                             "a", "xy0z", "0x",  "x*y",   "*"};

TEST(MarkerRuns, OneRunAddsAsMarkerByMarkerDid) {
  for (const MarkerType type :
       {MarkerType::Sand, MarkerType::Grn, MarkerType::Ref, MarkerType::Tgt}) {
    for (const SShape& shape : kShapes) {
      for (const char* run : kRuns) {
        for (const DisplayMode mode :
             {DisplayMode::Individual, DisplayMode::Joined, DisplayMode::FloodFilled}) {
          for (const bool closed : {false, true}) {
            CListNotation letters;
            CTwinHoles holes([&](CHole& hole) {
              letters.Build(hole.typeLists[type], shape.list);
              if (type != MarkerType::Tgt)
                letters.Build(hole.typeLists[MarkerType::Tgt], shape.targets);
              hole.targetSet = shape.targetSet;
            });
            std::vector<std::unique_ptr<CMarker>> owned;
            const std::string fault =
                CompareRuns(holes, {MakeRun({type, run, mode, closed}, letters, holes.fast, owned)});
            EXPECT_EQ(fault, "") << "type " << NumberOfMarkerType(type) << ", list \"" << shape.list
                                 << "\", targets \"" << shape.targets << "\" set "
                                 << shape.targetSet << ", run \"" << run << "\" mode "
                                 << NumberOfDisplayMode(mode) << " closed " << closed;
          }
        }
      }
    }
  }
}

TEST(MarkerRuns, RefusedRunsAddNothing) {
  const std::vector<SRunText> refused = {
      {MarkerTypeOfNumber(-1), "xy", DisplayMode::Joined, false},
      {MarkerType::None, "xy", DisplayMode::Joined, false},
      {MarkerType::Sand, "xy", DisplayModeOfNumber(-1), false},
      {MarkerType::Sand, "xy", DisplayModeOfNumber(3), false},
      {MarkerType::Sand, "", DisplayMode::Joined, false},
      {MarkerType::Sand, "0xy", DisplayMode::Joined, false},
      {MarkerType::Sand, "ay", DisplayMode::Joined, false},
  };
  for (const SRunText& text : refused) {
    CListNotation letters;
    CTwinHoles holes(
        [&](CHole& hole) { letters.Build(hole.typeLists[MarkerType::Sand], "P[ab]"); });
    std::vector<std::unique_ptr<CMarker>> owned;
    const std::string before = DescribeHole(holes.fast);
    std::unique_ptr<CUndoAction> action;
    EXPECT_FALSE(holes.fast.AddMarkers(text.type, MakeRun(text, letters, holes.fast, owned).markers,
                                       text.mode, text.closed, &action))
        << text.markers;
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(DescribeHole(holes.fast), before);
    EXPECT_FALSE(holes.fast.IsModifiedDeep());
  }
}

// Holes of every kind of list, normalised or not, and runs of every kind, several in one edit.
class CRandomRuns : public CRandomHoles {
 public:
  using CRandomHoles::CRandomHoles;

  std::string RunOnce() {
    CListNotation letters;
    std::vector<char> used;
    CTwinHoles holes([&](CHole& hole) { Fill(hole, letters, used); });
    std::vector<std::unique_ptr<CMarker>> owned;
    std::vector<SMarkerBatch> batches;
    for (int r = Rand(1, 5); r > 0; --r) {
      std::string markers;
      for (int m = Rand(0, 6); m > 0; --m) {
        const int pick = Rand(0, 19);
        if (pick == 0) {
          markers += '0';
        } else if (pick == 1) {
          markers += '*';
        } else if (pick < 4 && !used.empty()) {
          markers += used[static_cast<std::size_t>(Rand(0, static_cast<int>(used.size()) - 1))];
        } else {
          used.push_back(Letter(used.size()));
          markers += used.back();
        }
      }
      MarkerType type = MarkerTypeOfNumber(Rand(0, 9));
      if (Chance(0.3)) type = MarkerType::Grn;
      if (Chance(0.05)) type = MarkerTypeOfNumber(Rand(-1, 11));
      const SRunText text{type, markers.c_str(), DisplayModeOfNumber(Chance(0.05) ? 3 : Rand(0, 2)),
                          Chance(0.5)};
      batches.push_back(MakeRun(text, letters, holes.fast, owned));
    }
    return CompareRuns(holes, batches);
  }
};

TEST(MarkerRuns, SeveralRunsAddAsOneRunAfterAnother) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    CRandomRuns runs(seed);
    for (int i = 0; i < 400; ++i) {
      const std::string fault = runs.RunOnce();
      ASSERT_EQ(fault, "") << "seed " << seed << ", case " << i;
    }
  }
}

}  // namespace
