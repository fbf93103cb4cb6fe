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
    : context(context), pressPoint(pressPoint), grabbedId(grabbedId) {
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
  if (const CMarker* grabbed = hole->FindMarker(grabbedId)) {
    const SPixelMap map = t.PixelMap();
    grabbedPixel = map(*grabbed);
    PlanPosition(map.frame, *grabbed, grabbedX, grabbedY);
  }
}

CMarkerDrag::SAim CMarkerDrag::AimAt(SPoint p, SPointerKeys) const {
  return {.offset = {p.x - pressPoint.x, p.y - pressPoint.y}};
}

void CMarkerDrag::Preview(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  if (pixelsStale) TakePixels();
  const SAim aim = AimAt(p, keys);
  // Nothing is drawn for the pointer back at the press point before anything was.
  if (aim.offset != lastOffset) {
    const CInvertedPen pen(feedback);
    if (drawn) DrawAll(lastOffset, feedback);
    DrawAll(aim.offset, feedback);
    lastOffset = aim.offset;
    drawn = true;
  }
  std::optional<SPoint> caught;
  if (aim.snapped) caught = aim.snapped->pixel;
  mark.Show(caught, CSnapMark::HalfSizeFor(context.transform.SymbolSize()), feedback);
  context.readout.Show(context.selection, ChangeAt(aim));
}

bool CMarkerDrag::Repainted() {
  drawn = false;
  lastOffset = {};
  pixelsStale = true;
  mark.Forget();
  return true;
}

SGestureEnd CMarkerDrag::Finish(SPoint p, SPointerKeys keys, CDrawSurface&) {
  // The feedback goes with the picture painted after the commit.
  auto group = std::make_unique<CUndoGroup>();
  if (CHole* hole = context.host.CurrentHole()) {
    MoveMarkersInto(*group, *hole, context.selection.Ids(), ChangeAt(AimAt(p, keys)));
  }
  context.selection.Clear();
  return {.edit = std::move(group)};
}

void CMarkerDrag::Cancel(CDrawSurface* feedback) {
  if (feedback) {
    if (drawn) {
      const CInvertedPen pen(*feedback);
      DrawAll(lastOffset, *feedback);
    }
    mark.Erase(*feedback);
  }
  if (grabbedJoined) context.selection.Remove(grabbedId);
  context.readout.Show(context.selection);
}

void CMarkerDrag::DrawAll(SPoint offset, CDrawSurface& feedback) const {
  for (const SDragged& d : dragged) DrawFigure(d, offset, feedback);
}

MarkerChange CMarkerDrag::ChangeAt(const SAim& aim) const {
  return [this, aim](CMarker& marker) { Place(marker, aim); };
}

CMarkerDrag::SAim CGroundDrag::AimAt(SPoint p, SPointerKeys keys) const {
  SAim aim = CMarkerDrag::AimAt(p, keys);
  const SMarkerDragContext& c = Context();
  const CHole* hole = c.host.CurrentHole();
  if (!keys.SnapsToMarkers() || !hole || !hole->FindMarker(GrabbedId())) return aim;
  // The grabbed marker, not the pointer, is what lands on the other marker; the dragged markers
  // themselves catch nothing.
  const SPoint grabbed = GrabbedPixel();
  const std::optional<SSnapTarget> target =
      c.snap.Nearest({grabbed.x + aim.offset.x, grabbed.y + aim.offset.y}, &c.selection);
  const CMarker* caught = target ? hole->FindMarker(target->markerId) : nullptr;
  if (!caught) return aim;
  const SPlaced& place = Transform().Places()[target->place];
  aim.offset = {target->pixel.x - grabbed.x, target->pixel.y - grabbed.y};
  aim.snapped = target;
  aim.planeDx = place.x - GrabbedX();
  aim.planeDy = place.y - GrabbedY();
  aim.latitude = caught->latitude;
  aim.longitude = caught->longitude;
  return aim;
}

void CGroundDrag::DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const {
  DrawBoxOutline(feedback, {marker.pixel.x + offset.x, marker.pixel.y + offset.y},
                 Transform().SymbolSize());
}

void CGroundDrag::Place(CMarker& marker, const SAim& aim) const {
  if (!aim.snapped) {
    Transform().MoveByPixels(marker, aim.offset.x, aim.offset.y);
    return;
  }
  // The others keep their places around the grabbed one, which takes the caught marker's exact
  // latitude and longitude; every height stays.
  if (marker.markerId == GrabbedId()) {
    marker.latitude = aim.latitude;
    marker.longitude = aim.longitude;
  } else {
    Transform().MoveInPlane(marker, aim.planeDx, aim.planeDy);
  }
}

void CHeightDrag::DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const {
  // The height line the marker will have at the height the release gives it, drawn as the
  // picture draws height lines, so that the feedback and the result agree.
  const CHoleTransform& t = Transform();
  DrawHeightLineFigure(feedback, marker.pixel,
                       t.PixelsForHeight(marker.height + RaiseFor(offset)), t.SymbolSize());
}

void CHeightDrag::Place(CMarker& marker, const SAim& aim) const {
  marker.altitude += RaiseFor(aim.offset);
}

double CHeightDrag::RaiseFor(SPoint offset) const {
  // The pointer going up raises the marker.
  return Transform().HeightForPixels(-offset.y);
}
