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
    dragged.push_back({t.ToPixel(*marker), marker->altitude - t.BaseAltitude()});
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
  // The height line the marker will have at the height the release gives it, drawn as the
  // picture draws height lines, so that the feedback and the result agree.
  const CHoleTransform& t = Transform();
  DrawHeightLineFigure(feedback, marker.pixel,
                       t.PixelsForHeight(marker.height + RaiseFor(offset)), t.SymbolSize());
}

void CHeightDrag::Place(CMarker& marker, SPoint offset) const {
  marker.altitude += RaiseFor(offset);
}

double CHeightDrag::RaiseFor(SPoint offset) const {
  // The pointer going up raises the marker.
  return Transform().HeightForPixels(-offset.y);
}
