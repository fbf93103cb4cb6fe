#include "hole_twins.h"

#include <cstdio>

namespace {

void AppendExact(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, " %a", value);
  out += text;
}

}  // namespace

CTwinHoles::CTwinHoles(const std::function<void(CHole&)>& fill) {
  reference.automaticTargetId = fast.automaticTargetId;
  fill(fast);
  reference.CopyContentFrom(fast, true);
  fast.ClearModified();
  reference.ClearModified();
  Know(fast);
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
  for (std::size_t type = 0; type < lists.size(); ++type) {
    const CMarkerTypeList& list = lists[type];
    if (list.sets.empty() && !list.IsModified()) continue;
    out += "type " + std::to_string(type) + (list.IsModified() ? " modified:" : ":");
    for (const auto& set : list.sets) {
      out += "\n  mode " + std::to_string(set->displayMode) + (set->closed ? " closed" : "") +
             (set->IsModified() ? " modified" : "");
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

char CRandomHoles::Letter(std::size_t index) {
  static const std::string letters = [] {
    std::string all;
    for (int c = 1; c < 256; ++c) {
      if (c != ']' && c != '0' && c != '*') all += static_cast<char>(c);
    }
    return all;
  }();
  return letters.at(index);
}

void CRandomHoles::Fill(CHole& hole, CListNotation& letters, std::vector<char>& used) {
  for (int type = Ref; type <= Tee; ++type) {
    if (Chance(0.5)) continue;
    std::string text;
    for (int s = Rand(0, 4); s > 0; --s) {
      text += "PLA"[Rand(0, 2)];
      if (Chance(0.3)) text += 'c';
      text += '[';
      for (int m = Rand(0, 4); m > 0; --m) {
        used.push_back(Letter(used.size()));
        text += used.back();
      }
      text += "] ";
    }
    letters.Build(hole.typeLists[static_cast<std::size_t>(type)], text);
  }
  // A marker under the automatic target's identity, which the target then cannot take.
  if (Chance(0.1) && !used.empty()) {
    hole.FindMarker(letters.Id(used[0]))->markerId = hole.automaticTargetId;
  }
  hole.targetSet = Chance(0.4);
}
