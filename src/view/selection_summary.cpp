/*
 * Counts the selected markers by type, gathers the unselected ones that share their lines and
 * areas, and words the result. Ids the hole gives no marker type for are left out of the counts.
 */
#include "view/selection_summary.h"

#include <unordered_set>

#include "model/hole.h"
#include "view/marker_selection.h"

SSelectionSummary SummariseSelection(const CHole& hole, const CMarkerSelection& selection) {
  SSelectionSummary summary;
  std::unordered_set<const CMarkerSet*> touched;
  for (const std::int32_t id : selection.Ids()) {
    int position = 0;
    const MarkerType type = hole.FindTypeOf(id, position);
    if (!IsMarkerType(type)) continue;
    ++summary.selected;
    ++summary.ofType[type];
    const CMarkerSet* set = hole.FindSetOf(id);
    // The insert fails for a set already seen, so its other markers are listed once however many
    // of its markers are selected. Individual sets are turned away before it and never count as
    // touched.
    if (!set || set->displayMode == DisplayMode::Individual || !touched.insert(set).second)
      continue;
    for (const CMarker& marker : set->markers) {
      if (!selection.Contains(marker.markerId)) summary.alongside.push_back(marker.markerId);
    }
  }
  summary.setsTouched = touched.size();
  return summary;
}

std::string SelectionSummaryText(const SSelectionSummary& summary) {
  if (summary.selected == 0) return {};
  std::string text = std::to_string(summary.selected) +
                     (summary.selected == 1 ? " marker selected: " : " markers selected: ");
  bool first = true;
  for (const MarkerType type : kMarkerTypes) {
    const std::size_t count = summary.ofType[type];
    if (count == 0) continue;
    if (!first) text += ", ";
    text += std::to_string(count) + " " + MarkerTypeName(type);
    first = false;
  }
  // Two trees selected in a line of five give "2 markers selected: 2 Tree, with 3 more of their
  // line or area"; a line selected whole adds nothing.
  if (!summary.alongside.empty()) {
    text += ", with " + std::to_string(summary.alongside.size()) + " more of " +
            (summary.selected == 1 ? "its " : "their ");
    text += summary.setsTouched == 1 ? "line or area"
                                     : std::to_string(summary.setsTouched) + " lines and areas";
  }
  return text;
}
