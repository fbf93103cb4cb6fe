#include "view/pointer_tools.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "model/hole.h"
#include "platform/readout_sink.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/units.h"
#include "view/view_drag.h"

std::string PointerReadoutText(const CHole& hole, const CMarker& position, double rotation,
                               bool imperial) {
  const CUnits units(imperial);
  const double fromRef = position.ProjectFrom(hole.GetReferenceMarker(), rotation).distance;
  if (!hole.HasTarget()) {
    return FormatText("From Ref: %1.0f%s", units.ToDistanceUnit(fromRef), units.DistanceUnitName());
  }
  const double toTarget = position.ProjectFrom(hole.GetTargetMarker(), rotation).distance;
  return FormatText("From Ref: %1.0f%s To Tgt: %1.0f%s", units.ToDistanceUnit(fromRef),
                    units.DistanceUnitName(), units.ToDistanceUnit(toTarget),
                    units.DistanceUnitName());
}

std::string MeasureReadoutText(const CMarker& start, const CMarker& end, double rotation,
                               bool imperial) {
  const CUnits units(imperial);
  const double length = end.ProjectFrom(start, rotation).distance;
  // The view turns the plan by its rotation, so the top of the window is that bearing.
  const double bearing = WrapAngle(start.BearingTo(end) - rotation);
  // Whole degrees; a line a hair left of straight up reads 0, not -0.
  double degrees = std::round(RadiansToDegrees(bearing));
  // Negative zero compares equal to 0, so this assignment drops the sign that the format would
  // print: -0.3 rounds to -0 and is shown as 0.
  if (degrees == 0) degrees = 0;
  return FormatText("Distance: %1.0f%s Bearing: %1.0f%s", units.ToDistanceUnit(length),
                    units.DistanceUnitName(), degrees, kAngleUnitName);
}

CPointerTools::CPointerTools(const SToolContext& context)
    : context(context),
      snap(context.transform, context.client),
      select(SSelectContext{context.host, context.selection, context.transform,
                            context.markerReadout, context.preferences, context.client, snap}),
      place(context.host, context.transform, snap),
      zoomArea(context.zoom, context.client),
      measure(context.host, context.selection, context.markerReadout) {}

CPointerTool& CPointerTools::Active() {
  switch (tool) {
    case ViewTool::SelectTool:
      return select;
    case ViewTool::PlaceTool:
      return place;
    case ViewTool::ZoomAreaTool:
      return zoomArea;
    case ViewTool::MeasureTool:
      break;
  }
  return measure;
}

void CPointerTools::Choose(ViewTool t) {
  SetTool(t);
  Active().Activate();
}

void CPointerTools::SetTool(ViewTool t) {
  if (t == tool) return;
  DropPress(nullptr);
  Active().Deactivate();
  tool = t;
}

void CPointerTools::ShowReadouts(const CHole& hole, SPoint p) {
  const CHoleTransform& transform = context.transform;
  // Without a frame no place lies under the pointer: latitude 0, longitude 0 would be a lie.
  if (!transform.IsValid()) {
    context.readouts.ClearPosition();
    return;
  }
  // Copies that keep an identity, so that following the pointer uses up no marker numbers.
  CMarker position = CMarker::CopyWithSameIdentity(hole.fallbackMarker);
  position.Reset();
  transform.ToPosition(p.x, p.y, position);
  context.readouts.ShowPosition(position);
  if (!hole.HasReference()) return;
  const bool imperial = context.preferences.Imperial();
  // The measure tool's gesture is its line from the press point.
  if (tool == ViewTool::MeasureTool && gesture) {
    CMarker start = CMarker::CopyWithSameIdentity(position);
    start.Reset();
    transform.ToPosition(pressPoint.x, pressPoint.y, start);
    context.readouts.ShowPointerReadout(
        MeasureReadoutText(start, position, transform.Rotation(), imperial));
  } else {
    context.readouts.ShowPointerReadout(
        PointerReadoutText(hole, position, transform.Rotation(), imperial));
  }
}

void CPointerTools::PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& surface) {
  const CHole* hole = context.host.CurrentHole();
  if (!hole) return;
  ShowReadouts(*hole, p);
  if (viewDrag) {
    viewDrag->Preview(p, keys, surface);
    return;
  }
  if (dragStart && (std::abs(p.x - pressPoint.x) > kDragThreshold ||
                    std::abs(p.y - pressPoint.y) > kDragThreshold)) {
    gesture = std::exchange(dragStart, nullptr)();
  }
  if (gesture) {
    gesture->Preview(p, keys, surface);
  } else if (!dragStart) {
    Active().Hover(p, keys, surface);
  }
}

void CPointerTools::PointerLeft(CDrawSurface& surface) {
  if (!gesture && !dragStart) Active().PointerLeft(surface);
}

void CPointerTools::PointerPress(SPoint p, SPointerKeys keys, CDrawSurface& surface) {
  if (!context.host.CurrentHole()) return;
  // The view dragged by the middle button goes on; a left drag of the view that lost its
  // release ends where it is.
  if (viewDrag && !viewDragByLeftButton) return;
  viewDrag.reset();
  // A release that never reached the view leaves its figure behind; it goes before the next.
  DropPress(&surface);
  if (keys.space) {
    StartViewDrag(p, true);
    return;
  }
  pressPoint = p;
  SPress press = Active().Press(p, keys, surface);
  switch (press.kind) {
    case SPress::Kind::Done:
      break;
    case SPress::Kind::Gesture:
      gesture = std::move(press.gesture);
      break;
    case SPress::Kind::AwaitsDrag:
      dragStart = std::move(press.dragStart);
      break;
    case SPress::Kind::Edit:
      Commit(std::move(press.edit));
      break;
  }
}

bool CPointerTools::PointerRelease(SPoint p, SPointerKeys keys, CDrawSurface& surface) {
  if (!context.host.CurrentHole()) return false;
  if (viewDrag) {
    // The tool never saw the press of a drag of the view.
    if (viewDragByLeftButton) EndViewDrag(p, surface);
    return false;
  }
  bool zoomChanged = false;
  if (const std::unique_ptr<CPointerGesture> ending = std::move(gesture)) {
    SGestureEnd end = ending->Finish(p, keys, surface);
    zoomChanged = end.zoomChanged;
    if (end.edit) Commit(std::move(end.edit));
  } else if (std::exchange(dragStart, nullptr)) {
    // Within the threshold: a click on the marker under the release point.
    Active().Click(p, keys, surface);
  }
  if (Active().Released() == AfterRelease::Measure) SetTool(ViewTool::MeasureTool);
  return zoomChanged;
}

void CPointerTools::MiddlePress(SPoint p) {
  if (!context.host.CurrentHole() || PressUnderWay()) return;
  StartViewDrag(p, false);
}

void CPointerTools::MiddleRelease(SPoint p, CDrawSurface& surface) {
  if (viewDrag && !viewDragByLeftButton) EndViewDrag(p, surface);
}

void CPointerTools::StartViewDrag(SPoint p, bool leftButton) {
  viewDrag = std::make_unique<CViewDrag>(context.zoom, context.client, context.zoomHost, p);
  viewDragByLeftButton = leftButton;
}

void CPointerTools::EndViewDrag(SPoint p, CDrawSurface& surface) {
  if (const std::unique_ptr<CViewDrag> ending = std::move(viewDrag)) {
    // The view moved as the pointer went; a drag of the view edits nothing.
    [[maybe_unused]] const SGestureEnd end = ending->Finish(p, {}, surface);
  }
}

bool CPointerTools::Escape(CDrawSurface& surface) {
  const bool pressed = PressUnderWay();
  if (const std::unique_ptr<CViewDrag> dropped = std::move(viewDrag)) dropped->Cancel(&surface);
  DropPress(&surface);
  return pressed;
}

void CPointerTools::DropPress(CDrawSurface* surface) {
  dragStart = nullptr;
  if (const std::unique_ptr<CPointerGesture> dropped = std::move(gesture)) dropped->Cancel(surface);
}

void CPointerTools::ForgetFigures() {
  if (gesture && !gesture->Repainted()) DropPress(nullptr);
  Active().Repainted();
}

void CPointerTools::CancelGesture() {
  DropPress(nullptr);
  // A drag of the view touches no marker: the view stays where it was dragged.
  viewDrag.reset();
}

void CPointerTools::Commit(std::unique_ptr<CUndoAction> edit) {
  context.host.CommitEdit(std::move(edit), EditRepaint::Always);
}

bool CPointerTools::OnCommand(int id) {
  switch (id) {
    case ID_SELECT:
      Choose(ViewTool::SelectTool);
      return true;
    case ID_MEASURE:
      Choose(ViewTool::MeasureTool);
      return true;
    case ID_ZOOM_AREA:
      Choose(ViewTool::ZoomAreaTool);
      return true;
    default:
      return false;
  }
}
bool CPointerTools::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_SELECT:
      state.enabled = !context.host.IsWholeCourse();
      state.checked = tool == ViewTool::SelectTool;
      return true;
    case ID_MEASURE:
      state.enabled = true;
      state.checked = tool == ViewTool::MeasureTool;
      return true;
    case ID_ZOOM_AREA:
      state.enabled = true;
      state.checked = tool == ViewTool::ZoomAreaTool;
      return true;
    default:
      return false;
  }
}

std::vector<int> CPointerTools::CommandIds() const {
  return {ID_SELECT, ID_MEASURE, ID_ZOOM_AREA};
}
