#include "view/marker_drag.h"

#include "history/undo_group.h"
#include "model/hole.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/rubber_figure.h"

CMarkerDrag::CMarkerDrag(const SMarkerDragContext& context, SPoint pressPoint,
                         std::int32_t grabbedId)
    : context(context), pressPoint(pressPoint), lastPoint(pressPoint), grabbedId(grabbedId) {
  grabbedJoined = context.selection.Add(grabbedId);
  TakePixels();
}

void CMarkerDrag::TakePixels() {
  // The pixels stay put while the pointer moves; only the offset changes.
  dragged.clear();
  pixelsStale = false;
  const CHole* hole = context.host.CurrentHole();
  if (!hole) return;
  const CHoleTransform& t = context.transform;
  dragged.reserve(context.selection.Count());
  for (const std::int32_t id : context.selection.Ids()) {
    const CMarker* marker = hole->FindMarker(id);
    if (!marker) continue;
    dragged.push_back({t.ToPixel(*marker), t.PixelsForHeight(marker->altitude - t.BaseAltitude())});
  }
}

void CMarkerDrag::Preview(SPoint p, CDrawSurface& feedback) {
  if (p != lastPoint) {
    if (pixelsStale) TakePixels();
    const CInvertedPen pen(feedback);
    if (drawn) DrawAll(lastPoint, feedback);
    DrawAll(p, feedback);
    lastPoint = p;
    drawn = true;
  }
  context.readout.Show(context.selection, ChangeAt(p));
}

bool CMarkerDrag::Repainted() {
  drawn = false;
  lastPoint = pressPoint;
  pixelsStale = true;
  return true;
}

SGestureEnd CMarkerDrag::Finish(SPoint p, SPointerKeys, CDrawSurface&) {
  // The feedback goes with the picture painted after the commit.
  auto group = std::make_unique<CUndoGroup>();
  if (CHole* hole = context.host.CurrentHole()) {
    MoveMarkersInto(*group, *hole, context.selection.Ids(), ChangeAt(p));
  }
  context.selection.Clear();
  return {.edit = std::move(group)};
}

void CMarkerDrag::Cancel(CDrawSurface* feedback) {
  if (feedback && drawn) {
    const CInvertedPen pen(*feedback);
    DrawAll(lastPoint, *feedback);
  }
  if (grabbedJoined) context.selection.Remove(grabbedId);
  context.readout.Show(context.selection);
}

void CMarkerDrag::DrawAll(SPoint p, CDrawSurface& feedback) const {
  const SPoint offset{p.x - pressPoint.x, p.y - pressPoint.y};
  for (const SDragged& d : dragged) DrawFigure(d, offset, feedback);
}

MarkerChange CMarkerDrag::ChangeAt(SPoint p) const {
  const SPoint offset{p.x - pressPoint.x, p.y - pressPoint.y};
  return [this, offset](CMarker& marker) { Place(marker, offset); };
}

void CGroundDrag::DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const {
  DrawBoxOutline(feedback, {marker.pixel.x + offset.x, marker.pixel.y + offset.y},
                 Transform().SymbolSize());
}

void CGroundDrag::Place(CMarker& marker, SPoint offset) const {
  Transform().MoveByPixels(marker, offset.x, offset.y);
}

void CHeightDrag::DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const {
  // A stick standing up from the marker as tall as its height, with a tick on top; the tick
  // follows the pointer, so pulling up lifts it as the release will.
  const std::int32_t s = Transform().SymbolSize();
  const SPoint p = marker.pixel;
  const std::int32_t top = p.y - (marker.height - offset.y);
  feedback.MoveTo(p);
  feedback.LineTo({p.x, top});
  feedback.MoveTo({p.x - s, top});
  feedback.LineTo({p.x + s + 1, top});
}

void CHeightDrag::Place(CMarker& marker, SPoint offset) const {
  // The pointer going up raises the marker.
  marker.altitude += Transform().HeightForPixels(-offset.y);
}
