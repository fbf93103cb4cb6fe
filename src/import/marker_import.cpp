/*
 * Turns imported markers into one undoable edit of a hole, passing on the action the hole fills
 * in. The hole gets borrowed pointers, so the caller's list must stay alive during the call.
 */
#include "import/marker_import.h"

#include "history/undo_action.h"
#include "model/hole.h"

std::unique_ptr<CUndoAction> ImportMarkers(CHole& hole,
                                           const std::vector<std::unique_ptr<CMarker>>& markers,
                                           const SImportChoice& choice) {
  std::unique_ptr<CUndoAction> action;
  if (markers.empty()) return action;
  if (choice.type == MarkerType::Ref || choice.type == MarkerType::Tgt) {
    hole.AddMarker(choice.type, *markers.front(), false, &action);
    return action;
  }
  std::vector<const CMarker*> batch;
  batch.reserve(markers.size());
  for (const auto& marker : markers) batch.push_back(marker.get());
  const bool ring = choice.display == DisplayMode::FloodFilled ||
                    (choice.display == DisplayMode::Joined && choice.closed);
  // Positions A, B, C, A go in as A, B, C. The size check keeps a lone marker from being compared
  // with itself and dropped.
  if (ring && batch.size() >= 2 && SamePosition(*batch.front(), *batch.back())) batch.pop_back();
  hole.AddMarkers(choice.type, batch, choice.display, choice.closed, &action);
  return action;
}

bool SamePosition(const CMarker& a, const CMarker& b) {
  // Positions that differ only by rounding count as different.
  return a.latitude == b.latitude && a.longitude == b.longitude && a.altitude == b.altitude;
}
