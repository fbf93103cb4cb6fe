#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/marker_type.h"

class CHole;
class CMarkerSelection;

// What the selection amounts to in its hole: how many markers of each type are selected, and
// the other markers of the lines and areas they belong to. A type change, Link, Flood and
// Delete act on those lines and areas whole, so the view marks those markers too.
struct SSelectionSummary {
  std::size_t selected = 0;
  SByMarkerType<std::size_t> ofType;
  // The lines and areas with a selected marker.
  std::size_t setsTouched = 0;
  // Their markers that are not selected, set by set in the order the selection reached them.
  std::vector<std::int32_t> alongside;
};

// The summary of the selected markers found in the hole.
SSelectionSummary SummariseSelection(const CHole& hole, const CMarkerSelection& selection);

// "3 markers selected: 2 Tree, 1 Out of bounds", the types in their order, followed by how many
// more markers their lines and areas hold; empty when nothing is selected.
std::string SelectionSummaryText(const SSelectionSummary& summary);
