#include "view/place_tool.h"

#include <memory>
#include <optional>

#include "model/hole.h"
#include "view/hole_frame.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/segment_hit.h"
#include "view/snap_index.h"

void CPlaceTool::Choose(MarkerType type) {
  placeType = type;
  startNewSet = true;
  linkNewMarkers = false;
}

void CPlaceTool::ToggleLinking() {
  linkNewMarkers = !linkNewMarkers;
  if (linkNewMarkers) startNewSet = true;
}

void CPlaceTool::Deactivate() {
  startNewSet = true;
  if (!mark.IsShown()) return;
  // The mark is the picture's: a fresh one takes it away.
  mark.Forget();
  host.Redraw();
}

void CPlaceTool::Hover(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  std::optional<SPoint> caught;
  if (keys.SnapsToMarkers()) {
    if (const std::optional<SSnapTarget> target = snap.Nearest(p)) caught = target->pixel;
  }
  mark.Show(caught, CSnapMark::HalfSizeFor(transform.SymbolSize()), feedback);
}

SPress CPlaceTool::Press(SPoint p, SPointerKeys keys, CDrawSurface&) {
  CHole* hole = host.CurrentHole();
  if (!hole) return SPress::Done();
  if (!transform.IsValid()) {
    // Nothing shows where the hole lies: a marker placed now would land at latitude 0,
    // longitude 0 whatever the user clicked.
    host.ShowStatusMessage(kNoReferenceYet);
    return SPress::Done();
  }
  if (keys.SnapsToMarkers()) {
    const std::optional<SSnapTarget> target = snap.Nearest(p);
    // The same ground as the marker caught: its latitude, longitude and height exactly.
    if (const CMarker* caught = target ? hole->FindMarker(target->markerId) : nullptr) {
      return SPress::Edit(Add(*hole, CMarker::CopyWithNewIdentity(*caught)));
    }
  }
  // At the height of the plan's origin: the hole's reference, or the frame it is shown in.
  CMarker position = CMarker::CopyWithNewIdentity(transform.OriginMarker());
  const bool continuesLine = linkNewMarkers && !startNewSet;
  if (const std::optional<SSegmentHit> segment =
          continuesLine ? std::nullopt : HitSegment(transform, *hole, placeType, p)) {
    // Onto the segment itself, at the height between its two ends, so the outline keeps its
    // course until the new marker is dragged.
    transform.PlaneToPosition(segment->x, segment->y, position);
    position.altitude = segment->altitude;
    std::unique_ptr<CUndoAction> action;
    hole->InsertMarker(segment->fromId, segment->position, position, &action);
    return SPress::Edit(std::move(action));
  }
  transform.ToPosition(p.x, p.y, position);
  return SPress::Edit(Add(*hole, position));
}

std::unique_ptr<CUndoAction> CPlaceTool::Add(CHole& hole, const CMarker& position) {
  std::unique_ptr<CUndoAction> action;
  if (hole.AddMarker(placeType, position, linkNewMarkers && !startNewSet, &action) != 0 &&
      linkNewMarkers) {
    startNewSet = false;
  }
  return action;
}
