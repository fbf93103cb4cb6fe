#include "view/place_tool.h"

#include <memory>

#include "model/hole.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"

void CPlaceTool::Choose(MarkerType type) {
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
  // At the reference's height; a hole without one places at 0, 0, 0, as nothing is fitted.
  CMarker position = CMarker::CopyWithNewIdentity(hole->GetReferenceMarker());
  transform.ToPosition(p.x, p.y, position);
  std::unique_ptr<CUndoAction> action;
  if (hole->AddMarker(placeType, position, linkNewMarkers && !startNewSet, &action) != 0 &&
      linkNewMarkers) {
    startNewSet = false;
  }
  return SPress::Edit(std::move(action));
}
