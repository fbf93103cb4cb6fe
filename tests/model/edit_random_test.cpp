// Thousands of random edits, undos and redos on a course of several holes, checked against
// recorded states at every step: every undo must give back exactly the state before its edit,
// every redo exactly the state after it, and every refused edit must change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "course_state.h"
#include "history/undo_group.h"
#include "history/undo_history.h"
#include "model/course.h"

namespace {

// Drives one course and its undo history with seeded random edits, and keeps beside the history
// its own pair of stacks of recorded course states. The two must stay in step: each action pushed,
// undone or redone in the history moves one SEntry here, so the back entry describes the action
// the history will handle next.
class CRandomEditor {
 public:
  explicit CRandomEditor(unsigned seed) : rng(seed) {
    // Holes 0 to 2 get a reference and hole 3 does not, so edits on a hole without a reference are
    // tried from the start.
    for (int i = 0; i < 4; ++i) {
      auto hole = RandomHole(i < 3);
      hole->comment = "hole " + std::to_string(i) + "\r\nnotes";
      if (Chance(0.5)) hole->offset.SetOffsetValues(1e-6 * Rand(1, 9), -2e-6, 0.5 * Rand(0, 4));
      course.holes.push_back(std::move(hole));
    }
    course.name = "Heath";
    course.comment = "par 70";
    course.offset.SetOffsetValues(3e-6, 1e-6, 2);
  }

  // Runs the steps and then undoes and redoes everything; gives "" or the first fault.
  std::string Run(int steps) {
    // r splits the steps: 0 to 11 undo, 12 to 19 redo, 20 to 31 a group, 32 to 99 a single edit. A
    // branch with nothing to do falls through, so r = 5 with an empty undo stack becomes a redo,
    // or a group when there is no redo entry either. A fault ends the loop at once, because the
    // states recorded after it would mean nothing.
    const std::string initial = DescribeCourse(course);
    for (step = 0; step < steps && failure.empty(); ++step) {
      const int r = Rand(0, 99);
      if (r < 12 && !history.IsUndoEmpty()) {
        Undo();
      } else if (r < 20 && !history.IsRedoEmpty()) {
        Redo();
      } else if (r < 32) {
        GroupedEdit();
      } else {
        SingleEdit();
      }
    }
    // Redoing everything later also makes again what the last steps left undone.
    const std::string final =
        redoEntries.empty() ? DescribeCourse(course) : redoEntries.front().after;
    while (failure.empty() && !history.IsUndoEmpty()) Undo();
    // Compares with the start of the whole run, not only with the entry of the last undo, so a
    // small drift that each single step would hide still shows.
    if (failure.empty() && DescribeCourse(course) != initial) {
      Fail("after undoing everything: " + FirstDifference(initial, DescribeCourse(course)));
    }
    while (failure.empty() && !history.IsRedoEmpty()) Redo();
    if (failure.empty() && DescribeCourse(course) != final) {
      Fail("after redoing everything: " + FirstDifference(final, DescribeCourse(course)));
    }
    return failure;
  }

  // Counts each edit tried, also those inside a group and those refused; undos and redos are not
  // counted.
  int edits = 0;
  int refusals = 0;

 private:
  // The described course on both sides of one pushed action. A whole group has one entry, from
  // before its first edit to after its last.
  struct SEntry {
    std::string before;
    std::string after;
  };
  using Edit = std::function<std::unique_ptr<CUndoAction>()>;

  // Fixes the run for a given seed. The standard leaves the algorithms of the distributions to the
  // library, so the same seed may give other edits with another standard library. Adding or
  // removing a draw anywhere changes everything that follows it.
  std::mt19937 rng;
  CCourse course;
  // undoEntries never drops its oldest entry, so the history must not do so either. A run of 1000
  // steps pushes at most 1000 actions.
  CUndoHistory history{1 << 20};
  // Back is the next action to undo, and in redoEntries the next to redo.
  std::vector<SEntry> undoEntries;
  std::vector<SEntry> redoEntries;
  // Empty while all is well. Every loop of the run tests it, so a fault stops the run.
  std::string failure;
  // Names the current operation in messages, but Checked also compares it with "SelectHole" and
  // "RemoveOffsetHistory", so renaming one of these in RandomEdit needs the same change there.
  std::string op;
  // A member and not a loop variable, so that Fail can report it; during the final unwinding it
  // equals the number of steps run.
  int step = 0;

  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

  // Keeps the first fault only, since later ones are often just its consequences.
  void Fail(const std::string& what) {
    if (failure.empty()) failure = "step " + std::to_string(step) + " (" + op + "): " + what;
  }

  // Latitudes run from 0.9 to 0.9002 in steps of 1e-7, and altitudes from 0 to 20 in quarters. The
  // markers thus lie close together, and some may share a position while their identities differ.
  std::unique_ptr<CMarker> FreshMarker() {
    return std::make_unique<CMarker>(0.9 + 1e-7 * Rand(0, 2000), -0.02 + 1e-7 * Rand(0, 2000),
                                     0.25 * Rand(0, 80));
  }

  // Builds the type lists directly, without the edit methods, so no action arises and none of the
  // rules of AddMarker apply. The result has zero to four sets besides the reference.
  std::unique_ptr<CHole> RandomHole(bool withReference) {
    auto hole = std::make_unique<CHole>();
    hole->name = "h" + std::to_string(Rand(1, 99));
    if (withReference)
      hole->typeLists[MarkerType::Ref]
          .CreateSet(DisplayMode::Individual)
          ->AppendCopy(*FreshMarker());
    for (int k = Rand(0, 4); k > 0; --k) {
      const MarkerType type = MarkerTypeOfNumber(Rand(1, 9));
      const DisplayMode mode = DisplayModeOfNumber(Rand(0, 2));
      // Keeps each set valid for its mode: three to five markers for an area, two to four for a
      // line, one to three for separate points.
      const int count = mode == DisplayMode::FloodFilled
                            ? Rand(3, 5)
                            : (mode == DisplayMode::Joined ? Rand(2, 4) : Rand(1, 3));
      auto set = std::make_unique<CMarkerSet>();
      set->displayMode = mode;
      // Separate points are never closed; a line or area is closed in about three of ten cases.
      set->closed = mode != DisplayMode::Individual && Chance(0.3);
      for (int i = 0; i < count; ++i) set->AppendCopy(*FreshMarker());
      hole->typeLists[type].AppendSet(std::move(set));
    }
    // Drawn without looking at whether the hole has a target marker, so both combinations occur.
    hole->targetSet = Chance(0.3);
    return hole;
  }

  // Null only when the course has no holes. The pointer belongs to the course and must not be used
  // once an edit may have removed the hole.
  CHole* PickHole() {
    if (course.holes.empty()) return nullptr;
    return course.holes[static_cast<std::size_t>(Rand(0, course.GetHoleCount() - 1))].get();
  }

  // The pointers lead into the sets of the hole, so collect them anew after each edit. Each list
  // fills a vector of its own, so it does not matter whether CollectMarkers appends or replaces.
  static std::vector<CMarker*> MarkersOf(const CHole& hole) {
    std::vector<CMarker*> all;
    for (const auto& list : hole.typeLists) {
      std::vector<CMarker*> some;
      list.CollectMarkers(some);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }

  // Mostly a marker of the hole; sometimes none, or one of another hole.
  std::int32_t PickId(const CHole& hole) {
    // One draw in twenty gives 0 and one in twenty goes to a hole picked from the whole course,
    // which may be this same one. The rest name a marker of the hole, or 0 when it is empty.
    const int r = Rand(0, 19);
    if (r == 0) return 0;
    if (r == 1) {
      // Not null, because the hole passed in comes from the course, which therefore has at least
      // one.
      const CHole* other = PickHole();
      const auto markers = MarkersOf(*other);
      return markers.empty()
                 ? 987654
                 : markers[static_cast<std::size_t>(Rand(0, static_cast<int>(markers.size()) - 1))]
                       ->markerId;
    }
    const auto markers = MarkersOf(hole);
    if (markers.empty()) return 0;
    return markers[static_cast<std::size_t>(Rand(0, static_cast<int>(markers.size()) - 1))]
        ->markerId;
  }

  // A set of the hole, mostly a line or an area when there is one; none in an empty hole.
  const CMarkerSet* PickSet(const CHole& hole) {
    std::vector<const CMarkerSet*> lines;
    std::vector<const CMarkerSet*> all;
    for (const auto& list : hole.typeLists) {
      for (const auto& set : list.sets) {
        all.push_back(set.get());
        if (set->displayMode != DisplayMode::Individual) lines.push_back(set.get());
      }
    }
    // Both operands are lvalues of one type, so the reference binds to one of the vectors without
    // a copy. Without lines the choice falls on all sets, and Chance is not drawn.
    const auto& from = !lines.empty() && Chance(0.7) ? lines : all;
    if (from.empty()) return nullptr;
    return from[static_cast<std::size_t>(Rand(0, static_cast<int>(from.size()) - 1))];
  }

  // A marker of the set, often one of its ends.
  std::int32_t PickIn(const CMarkerSet& set) {
    // The set must not be empty, or the index would be -1. With four markers the first and the
    // last each come up with 1/4 + 1/2 * 1/4 = 3/8, the two inner ones with 1/8 each.
    const int count = set.GetCount();
    const int r = Rand(0, 3);
    const int index = r == 0 ? 0 : (r == 1 ? count - 1 : Rand(0, count - 1));
    return set.markers[static_cast<std::size_t>(index)].markerId;
  }

  // Two markers worth linking or unlinking: often neighbours or the ends of one set, or markers
  // of two sets of one type.
  std::pair<std::int32_t, std::int32_t> PickPair(const CHole& hole) {
    const CMarkerSet* first = PickSet(hole);
    // No set at all, or one case in ten: two unrelated identities, which may be 0, equal or from
    // another hole.
    if (!first || Chance(0.1)) return {PickId(hole), PickId(hole)};
    const std::int32_t a = PickIn(*first);
    if (Chance(0.5) && first->GetCount() >= 2) {
      const int index = first->ResolvePosition(first->IndexOf(a));
      // 0 takes the next marker, 1 the one before, 2 an end of the set: the last when a is the
      // first, otherwise the first.
      const int r = Rand(0, 2);
      int other =
          r == 0 ? index + 1 : (r == 1 ? index - 1 : (index == 0 ? first->GetCount() - 1 : 0));
      // A neighbour beyond an end becomes the end itself. For the last of four markers the next
      // index 4 is clamped to 3, so the pair names the same marker twice, which is an input worth
      // trying too.
      other = std::clamp(other, 0, first->GetCount() - 1);
      return {a, first->markers[static_cast<std::size_t>(other)].markerId};
    }
    // Another marker of the same type, often an end of its set.
    int position = 0;
    const MarkerType type = hole.FindTypeOf(a, position);
    std::vector<const CMarkerSet*> others;
    for (const auto& set : hole.typeLists[type].sets) {
      // Leaves out only a set that consists of a alone. The set of a itself stays when it has more
      // markers, so the pair may still come from one set.
      if (set->GetCount() > 1 || set->markers[0].markerId != a) others.push_back(set.get());
    }
    if (others.empty()) return {a, PickId(hole)};
    const CMarkerSet& second =
        *others[static_cast<std::size_t>(Rand(0, static_cast<int>(others.size()) - 1))];
    std::int32_t b = PickIn(second);
    // b can equal a only in the set of a, and the filter above let that through only with two or
    // more markers, so index 1 exists.
    if (b == a) b = second.markers[second.markers[0].markerId == a ? 1 : 0].markerId;
    return {a, b};
  }

  // May repeat an identity and may contain 0 or identities of other holes; the edits must cope
  // with such lists.
  std::vector<std::int32_t> PickIds(const CHole& hole, int count) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(PickId(hole));
    return ids;
  }

  // A hole to paste or take content from: a new one, or another hole of the course.
  std::unique_ptr<CHole> Source() {
    const CHole* live = PickHole();
    // Always a copy, so an edit never reads from the hole it is changing. The limit of 20 markers
    // keeps repeated merges from growing the holes too fast.
    if (live && MarkersOf(*live).size() < 20 && Chance(0.4)) return std::make_unique<CHole>(*live);
    return RandomHole(Chance(0.7));
  }

  // One random edit, run through the checks; its action or nothing.
  std::unique_ptr<CUndoAction> RandomEdit(const std::string& before) {
    // The corrections of kind below run in order and a later one wins. Their numbers name branches
    // of the chain further down, so moving a bound there means adjusting them here.
    CHole* hole = PickHole();
    int kind = Rand(0, 99);
    // The other branches mostly use the hole, so an empty course gets a new one.
    if (!hole) kind = 0;
    // With eight or more holes an insertion becomes kind 5, a removal.
    if (course.GetHoleCount() > 7 && kind < 4) kind = 5;
    // Merges double a hole; crowded holes are thinned out.
    if (hole && MarkersOf(*hole).size() > 60) kind = Chance(0.7) ? 45 : 49;
    // An emptied hole is mostly filled again.
    if (hole && MarkersOf(*hole).size() < 4 && Chance(0.7)) {
      // In order: ReplaceContent, AddMarker, AddMarkers and MergeHole, the kinds that can bring in
      // new markers.
      const int refill[] = {12, 20, 31, 67};
      kind = refill[Rand(0, 3)];
    }
    std::unique_ptr<CUndoAction> action;
    // Set for the edits that must not add a second reference or target. MergeHole is left out
    // because it may put a pasted reference beside the old one.
    bool limitsRefAndTgt = false;
    // The edit writes this while Checked runs it, and Checked takes it by reference. Passed by
    // value, it would still be false when compared.
    bool reported = false;
    Edit edit;
    if (kind < 4) {
      op = "InsertHole";
      // This edit and those below capture the locals by reference. That holds because Checked
      // calls the edit before RandomEdit returns; an edit must not be stored for later.
      edit = [&] {
        auto templateHole = RandomHole(Chance(0.8));
        templateHole->comment = "not carried";
        templateHole->offset.SetOffsetValues(1e-6, 1e-6, 1);
        // The index runs from -1 to one past the count, so places outside the course are tried at
        // both ends.
        reported = course.InsertHole(*templateHole, Rand(-1, course.GetHoleCount() + 1), &action);
        return std::move(action);
      };
    } else if (kind < 7) {
      op = "RemoveHole";
      edit = [&] {
        // In a course of one or two holes, four of five tries name a hole the course does not
        // hold, so it seldom runs empty and a refusal is exercised.
        if (course.GetHoleCount() <= 2 && Chance(0.8)) {
          CHole stranger;
          reported = course.RemoveHoleObject(&stranger, &action);
        } else if (Chance(0.5)) {
          reported = course.RemoveHole(Rand(-1, course.GetHoleCount()), &action);
        } else {
          reported = course.RemoveHoleObject(hole, &action);
        }
        return std::move(action);
      };
    } else if (kind < 10) {
      op = "SelectHole";
      edit = [&] {
        reported = course.SelectHole(Rand(-2, course.GetHoleCount() + 2), &action);
        return std::move(action);
      };
    } else if (kind < 12) {
      op = "RemoveOffsetHistory";
      edit = [&] {
        if (Chance(0.5)) {
          course.RemoveCourseOffsetHistory(&action);
        } else {
          hole->RemoveHoleOffsetHistory(&action);
        }
        // The two calls report no result here, so they are held to giving an action every time,
        // even when the offset history is already zero.
        reported = true;
        return std::move(action);
      };
    } else if (kind < 14) {
      op = "ReplaceContent";
      edit = [&] {
        // One case in five passes the hole as its own source, where clearing before copying would
        // lose the content.
        if (Chance(0.2)) {
          reported = hole->ReplaceContent(*hole, &action);
        } else {
          reported = hole->ReplaceContent(*Source(), &action);
        }
        return std::move(action);
      };
    } else if (kind < 28) {
      op = "AddMarker";
      limitsRefAndTgt = true;
      edit = [&] {
        // RandomHole uses the numbers 1 to 9; -1, 0 and 10 try what lies outside them.
        MarkerType type = MarkerTypeOfNumber(Rand(-1, 10));
        // Greens are favoured because they move the automatic target, which undo has to put back
        // as well.
        if (Chance(0.3)) type = MarkerType::Grn;
        // Without a reference nothing can be removed from a hole, so one is often supplied to keep
        // the removals from being refused.
        if (!hole->HasReference() && Chance(0.5)) type = MarkerType::Ref;
        std::unique_ptr<CMarker> marker = FreshMarker();
        const auto markers = MarkersOf(*hole);
        // One case in ten brings an identity the hole already holds, which must be refused.
        if (!markers.empty() && Chance(0.1)) {
          marker = std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(
              *markers[static_cast<std::size_t>(Rand(0, static_cast<int>(markers.size()) - 1))]));
        }
        reported = hole->AddMarker(type, *marker, Chance(0.5), &action) != 0;
        return std::move(action);
      };
    } else if (kind < 34) {
      op = "AddMarkers";
      limitsRefAndTgt = true;
      edit = [&] {
        // Owns the markers while the vector of plain pointers is handed over. The count may be
        // zero, which tries the empty list.
        std::vector<std::unique_ptr<CMarker>> owned;
        std::vector<const CMarker*> markers;
        for (int i = Rand(0, 5); i > 0; --i) {
          owned.push_back(FreshMarker());
          markers.push_back(owned.back().get());
        }
        // The same marker twice in one call, so an identity is repeated within the list.
        if (!markers.empty() && Chance(0.1)) markers.push_back(markers.front());
        const MarkerType type = Chance(0.3) ? MarkerType::Grn : MarkerTypeOfNumber(Rand(-1, 10));
        reported =
            hole->AddMarkers(type, markers, DisplayModeOfNumber(Rand(-1, 3)), Chance(0.5), &action);
        return std::move(action);
      };
    } else if (kind < 44) {
      op = "RemoveMarker";
      edit = [&] {
        reported = hole->RemoveMarker(PickId(*hole), &action);
        return std::move(action);
      };
    } else if (kind < 49) {
      op = "RemoveMarkers";
      edit = [&] {
        reported = hole->RemoveMarkers(PickIds(*hole, Rand(0, 4)), &action);
        return std::move(action);
      };
    } else if (kind < 50) {
      op = "RemoveAll";
      edit = [&] {
        reported = hole->RemoveAll(&action);
        return std::move(action);
      };
    } else if (kind < 58) {
      op = "MoveMarker";
      edit = [&] {
        reported = hole->MoveMarker(*FreshMarker(), PickId(*hole), &action);
        return std::move(action);
      };
    } else if (kind < 66) {
      op = "ChangeMarkerType";
      limitsRefAndTgt = true;
      edit = [&] {
        const MarkerType type = Chance(0.3) ? MarkerType::Grn : MarkerTypeOfNumber(Rand(-1, 10));
        reported = hole->ChangeMarkerType(PickIds(*hole, Rand(1, 3)), type, &action);
        return std::move(action);
      };
    } else if (kind < 69) {
      op = "MergeHole";
      edit = [&] {
        reported = hole->MergeHole(*Source(), &action);
        return std::move(action);
      };
    } else if (kind < 72) {
      op = "InsertMarker";
      limitsRefAndTgt = true;
      edit = [&] {
        // Often into a line or area, at any place of it or just outside.
        const CMarkerSet* set = PickSet(*hole);
        const std::int32_t member = set && Chance(0.8) ? PickIn(*set) : PickId(*hole);
        const int count = set ? set->GetCount() : 2;
        // Rand needs its lower bound not above its upper one, so PosNone must not exceed PosLast.
        // The plain range goes past both ends of the set; in an empty hole count is 2 only to give
        // a range.
        const PositionCode position = Chance(0.1) ? Rand(PosNone, PosLast) : Rand(-4, count + 1);
        std::unique_ptr<CMarker> marker = FreshMarker();
        const auto markers = MarkersOf(*hole);
        if (!markers.empty() && Chance(0.1)) {
          marker = std::make_unique<CMarker>(CMarker::CopyWithSameIdentity(
              *markers[static_cast<std::size_t>(Rand(0, static_cast<int>(markers.size()) - 1))]));
        }
        reported = hole->InsertMarker(member, position, *marker, &action) != 0;
        return std::move(action);
      };
    } else if (kind < 81) {
      op = "LinkMarkers";
      edit = [&] {
        const auto [a, b] = PickPair(*hole);
        reported = hole->LinkMarkers(a, b, &action);
        return std::move(action);
      };
    } else if (kind < 91) {
      op = "UnlinkMarkers";
      edit = [&] {
        const auto [a, b] = PickPair(*hole);
        reported = hole->UnlinkMarkers(a, b, &action);
        return std::move(action);
      };
    } else {
      op = "Flood/Unflood";
      edit = [&] {
        if (Chance(0.5)) {
          const CMarkerSet* set = PickSet(*hole);
          reported = hole->Flood(set && Chance(0.8) ? PickIn(*set) : PickId(*hole), &action);
        } else {
          const CMarkerSet* set = PickSet(*hole);
          reported = hole->Unflood(set && Chance(0.8) ? PickIn(*set) : PickId(*hole), &action);
        }
        return std::move(action);
      };
    }
    return Checked(before, edit, hole, limitsRefAndTgt, reported);
  }

  std::unique_ptr<CUndoAction> Checked(const std::string& before, const Edit& edit, CHole* hole,
                                       bool limitsRefAndTgt, const bool& reported) {
    // Taken before the edit, because the limits further down compare with what the hole already
    // had.
    const int refsBefore = hole ? hole->typeLists[MarkerType::Ref].MarkerCount() : 0;
    const int tgtsBefore = hole ? hole->typeLists[MarkerType::Tgt].MarkerCount() : 0;
    // Cleared first, so that a set flag afterwards can only come from this edit.
    course.ClearModified();
    std::unique_ptr<CUndoAction> action = edit();
    ++edits;
    // An edit must report success exactly when it hands out an action. A change without an action
    // could never be undone.
    if (reported != (action != nullptr)) Fail("result and action disagree");
    if (!action) {
      ++refusals;
      // The state must match to the last detail, since a refused edit leaves nothing in the
      // history that could repair it.
      if (DescribeCourse(course) != before) {
        Fail("a refused edit changed the course: " +
             FirstDifference(before, DescribeCourse(course)));
      }
      if (course.IsModifiedDeep()) Fail("a refused edit marked the course modified");
      return nullptr;
    }
    if (action->GetDescription().empty() || action->GetCategory() != kEditCategory) {
      Fail("action without description or category");
    }
    // Selecting marks nothing, and removing an offset history that is zero changes nothing.
    if (op != "SelectHole" && op != "RemoveOffsetHistory" && !course.IsModifiedDeep()) {
      Fail("edit not marked modified");
    }
    const std::string broken = CheckInvariants(course);
    if (!broken.empty()) Fail(broken);
    // Only for these kinds is the hole read after the edit; after RemoveHole it may have left the
    // course.
    if (limitsRefAndTgt) {
      // The larger of the old count and 1: from none the first may be added, while a hole with two
      // from a merge may keep two but not get a third.
      if (hole->typeLists[MarkerType::Ref].MarkerCount() > std::max(refsBefore, 1))
        Fail("second reference");
      if (hole->typeLists[MarkerType::Tgt].MarkerCount() > std::max(tgtsBefore, 1))
        Fail("second target");
    }
    return action;
  }

  void SingleEdit() {
    const std::string before = DescribeCourse(course);
    std::unique_ptr<CUndoAction> action = RandomEdit(before);
    if (!action) return;
    Push(std::move(action), before, DescribeCourse(course));
  }

  // Runs one to four edits as a single history step, so undoing it has to take back several edits
  // in reverse.
  void GroupedEdit() {
    const std::string before = DescribeCourse(course);
    auto group = std::make_unique<CUndoGroup>();
    // Follows the state inside the group, so each refused edit is compared with the state just
    // before it and not with the start of the group.
    std::string now = before;
    for (int i = Rand(1, 4); i > 0 && failure.empty(); --i) {
      if (group->Add(RandomEdit(now))) now = DescribeCourse(course);
    }
    op = "group";
    if (!group->IsWorthKeeping()) {
      // Such a group must leave both counts alone; above all, it must not throw away redo entries
      // as a real edit does. The recorded stacks stay untouched too.
      const int undoCount = history.GetUndoCount();
      const int redoCount = history.GetRedoCount();
      history.PushEdit(std::move(group));
      if (history.GetUndoCount() != undoCount || history.GetRedoCount() != redoCount) {
        Fail("an empty group changed the history");
      }
      return;
    }
    Push(std::move(group), before, now);
  }

  void Push(std::unique_ptr<CUndoAction> action, const std::string& before,
            const std::string& after) {
    // A new edit ends the redo branch, so the history and redoEntries must both be empty on that
    // side afterwards.
    history.PushEdit(std::move(action));
    undoEntries.push_back({before, after});
    redoEntries.clear();
    if (!history.IsRedoEmpty()) Fail("push left redo entries");
  }

  void Undo() {
    // Read before the undo, which changes what the top of the history is. The caller has checked
    // that the history is not empty, and undoEntries is then not empty either.
    op = "undo of " + history.GetUndoDescription();
    SEntry entry = std::move(undoEntries.back());
    undoEntries.pop_back();
    history.Undo();
    const std::string now = DescribeCourse(course);
    // Compares the full description and not only what the edit touched, so side effects such as a
    // moved target count as well.
    if (now != entry.before) Fail("undo is not exact: " + FirstDifference(entry.before, now));
    const std::string broken = CheckInvariants(course);
    if (!broken.empty()) Fail(broken);
    redoEntries.push_back(std::move(entry));
  }

  void Redo() {
    op = "redo of " + history.GetRedoDescription();
    SEntry entry = std::move(redoEntries.back());
    redoEntries.pop_back();
    const int undoCount = history.GetUndoCount();
    history.Redo();
    const std::string now = DescribeCourse(course);
    if (now != entry.after) Fail("redo is not exact: " + FirstDifference(entry.after, now));
    // A redo that finds nothing to act on could lose its action silently. The count must grow by
    // exactly one, or the action could not be undone again.
    if (history.GetUndoCount() != undoCount + 1) Fail("the redone edit dropped out");
    const std::string broken = CheckInvariants(course);
    if (!broken.empty()) Fail(broken);
    undoEntries.push_back(std::move(entry));
  }
};

// Of 100 steps about 68 are single edits and 12 are groups of 2.5 edits on average, so a run of
// 1000 steps tries roughly 980 edits. The two lower bounds guard against generator changes that
// leave nearly everything refused or nearly everything accepted.
TEST(RandomEdits, UndoAndRedoAreExactAndRefusalsChangeNothing) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    CRandomEditor editor(seed);
    EXPECT_EQ(editor.Run(1000), "") << "seed " << seed;
    // The run must have exercised both sides.
    EXPECT_GT(editor.edits - editor.refusals, 300) << "seed " << seed;
    EXPECT_GT(editor.refusals, 50) << "seed " << seed;
  }
}

}  // namespace
