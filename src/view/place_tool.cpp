#include "view/place_tool.h"

#include <memory>

#include "model/hole.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"

void CPlaceTool::Choose(int type) {
  placeType = type;
  startNewSet = true;
  linkNewMarkers = false;
}

void CPlaceTool::ToggleLinking() {
  linkNewMarkers = !linkNewMarkers;
  if (linkNewMarkers) startNewSet = true;
}

SPress CPlaceTool::Press(SPoint p, SPointerKeys, CDrawSurface&) {
  CHole* hole = host.CurrentHole();
  if (!hole) return SPress::Done();
  if (!transform.IsValid()) {
    // Nothing shows where the hole lies: a marker placed now would land at latitude 0,
    // longitude 0 whatever the user clicked.
    host.ShowStatusMessage(kNoReferenceYet);
    return SPress::Done();
  }
  // At the height of the plan's origin: the hole's reference, or the frame it is shown in.
  CMarker position(transform.OriginMarker(), false);
  transform.ToPosition(p.x, p.y, position);
  std::unique_ptr<CUndoAction> action;
  if (hole->AddMarker(placeType, position, linkNewMarkers && !startNewSet, &action) != 0 &&
      linkNewMarkers) {
    startNewSet = false;
  }
  return SPress::Edit(std::move(action));
}
