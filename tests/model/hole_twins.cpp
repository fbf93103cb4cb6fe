/*
 * Builds a pair of equal holes, writes a hole out as exact text, and replays an edit's undo and
 * redo against such texts. The constructor fills one hole, copies it to the other and clears the
 * flags of both, so differences found later come from the edits. CRandomHoles supplies random
 * contents through CListNotation, with `used` carrying the letters taken so far from call to call.
 */
#include "hole_twins.h"

#include <cstdio>

#include "course_state.h"

namespace {

void AppendExact(std::string& out, double value) {
  char text[32];
  // Hexadecimal floating point loses no bits, so positions that differ only in the last place
  // still give different texts, which "%f" would hide.
  std::snprintf(text, sizeof text, " %a", value);
  out += text;
}

}  // namespace

CTwinHoles::CTwinHoles(const std::function<void(CHole&)>& fill) {
  reference.automaticTargetId = fast.automaticTargetId;
  fill(fast);
  reference.CopyContentFrom(fast, true);
  // Cleared only after the fill and the copy, since a flag either one left set would look like the
  // work of the edit under test.
  fast.ClearModified();
  reference.ClearModified();
  Know(fast);
  // The target's identity may be on no marker yet, so Know alone can miss it, and a target placed
  // later would read "new".
  known.insert(fast.automaticTargetId);
}

void CTwinHoles::Know(const CHole& hole) {
  const CTypeListArray& lists = hole.typeLists;
  for (const auto& list : lists) {
    for (const auto& set : list.sets) {
      for (const CMarker& m : set->markers) known.insert(m.markerId);
    }
  }
}

std::string CTwinHoles::Describe(const CHole& hole) const {
  std::string out = "targetSet " + std::to_string(hole.targetSet) + " modified " +
                    std::to_string(hole.IsModified()) + "\n";
  const CTypeListArray& lists = hole.typeLists;
  for (const MarkerType type : kMarkerTypes) {
    const CMarkerTypeList& list = lists[type];
    // An empty list is left out only while unmodified; one that was emptied or flagged still shows
    // its flag.
    if (list.sets.empty() && !list.IsModified()) continue;
    out += "type " + std::to_string(NumberOfMarkerType(type)) +
           (list.IsModified() ? " modified:" : ":");
    for (const auto& set : list.sets) {
      out += "\n  mode " + std::to_string(NumberOfDisplayMode(set->displayMode)) +
             (set->closed ? " closed" : "") + (set->IsModified() ? " modified" : "");
      for (const CMarker& m : set->markers) {
        out += known.count(m.markerId) ? " [" + std::to_string(m.markerId) : " [new";
        AppendExact(out, m.latitude);
        AppendExact(out, m.longitude);
        AppendExact(out, m.altitude);
        out += m.IsModified() ? " modified]" : "]";
      }
    }
    out += "\n";
  }
  return out;
}

std::string CTwinHoles::UndoAndRedo(std::unique_ptr<CUndoAction>& action,
                                    const std::string& before, const std::string& after) {
  for (int round = 0; round < 2; ++round) {
    // The result of the undo is dropped, while that of the redo becomes `action`, so the second
    // round tests the undo that the redo made.
    action->Execute(ExecuteMode::Undo, action);
    if (DescribeHole(fast) != before) {
      return "undo is not exact: " + FirstDifference(before, DescribeHole(fast));
    }
    action = action->Execute(ExecuteMode::Redo, action);
    if (!action) return "redo made nothing";
    // A target placed under a new identity takes another one each time.
    if (Describe(fast) != after) return "redo is not exact: " + FirstDifference(after, Describe(fast));
  }
  return "";
}

SByMarkerType<std::vector<std::int32_t>> IdentitiesByType(const CHole& hole) {
  SByMarkerType<std::vector<std::int32_t>> ids;
  for (const MarkerType type : kMarkerTypes) {
    for (const auto& set : hole.GetTypeList(type)->sets) {
      for (const CMarker& m : set->markers) ids[type].push_back(m.markerId);
    }
  }
  return ids;
}

std::vector<std::int32_t> AllIdentities(const SByMarkerType<std::vector<std::int32_t>>& byType) {
  std::vector<std::int32_t> all;
  for (const auto& ids : byType.values) all.insert(all.end(), ids.begin(), ids.end());
  return all;
}

char CRandomHoles::Letter(std::size_t index) {
  static const std::string letters = [] {
    std::string all;
    for (int c = 1; c < 256; ++c) {
      // ']' would end a set in Build, and '0' and '*' have meanings of their own in written runs.
      // Zero is skipped because it ends a C string. That leaves 252 letters, so `at` throws from
      // index 252 on.
      if (c != ']' && c != '0' && c != '*') all += static_cast<char>(c);
    }
    return all;
  }();
  return letters.at(index);
}

void CRandomHoles::Fill(CHole& hole, CListNotation& letters, std::vector<char>& used) {
  for (const MarkerType type : kMarkerTypes) {
    if (Chance(0.5)) continue;
    std::string text;
    // Both counts may be 0, which gives empty lists and empty sets, and neighbouring sets may
    // share a mode.
    for (int s = Rand(0, 4); s > 0; --s) {
      text += "PLA"[Rand(0, 2)];
      if (Chance(0.3)) text += 'c';
      text += '[';
      for (int m = Rand(0, 4); m > 0; --m) {
        // The count of letters used is the next index, so no letter repeats while `used` grows
        // only this way.
        used.push_back(Letter(used.size()));
        text += used.back();
      }
      text += "] ";
    }
    letters.Build(hole.typeLists[type], text);
  }
  // A marker under the automatic target's identity, which the target then cannot take.
  if (Chance(0.1) && !used.empty()) {
    // The lookup must succeed, so `used` has to come in empty: its first letter is then a marker
    // built above. Afterwards that letter's identity is no longer in the hole.
    hole.FindMarker(letters.Id(used[0]))->markerId = hole.automaticTargetId;
  }
  hole.targetSet = Chance(0.4);
}

void CRandomHoles::FillMostlyWithReference(CHole& hole, CListNotation& letters,
                                           std::vector<char>& used) {
  Fill(hole, letters, used);
  if (!hole.HasReference() && Chance(0.8)) {
    used.push_back(Letter(used.size()));
    // Build replaces the whole list, including any sets that Fill left there.
    letters.Build(hole.typeLists[MarkerType::Ref], std::string("P[") + used.back() + "]");
  }
}
