/*
 * Routes mouse events and tool commands to whichever of the four tools is current, and writes the
 * readouts that follow the pointer. Press, move and release do nothing without a current hole; a
 * move refreshes the readouts before the tool sees it, and a release may hand over to the measure
 * tool. Escape and CancelGesture reach the current tool even without a hole, while ForgetFigures
 * tells all four.
 */
#include "view/pointer_tools.h"

#include <cmath>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/readout_sink.h"
#include "model/hole.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/units.h"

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

// The context is copied, but its members are references, so the host, selection, transform and the
// rest must outlive this object.
CPointerTools::CPointerTools(const SToolContext& context)
    : context(context),
      select(SSelectContext{context.host, context.selection, context.transform,
                            context.markerReadout, context.preferences, context.client}),
      place(context.host, context.transform),
      zoomArea(context.zoom, context.client) {}

CPointerTool& CPointerTools::Active() {
  switch (tool) {
    case SelectTool:
      return select;
    case PlaceTool:
      return place;
    case ZoomAreaTool:
      return zoomArea;
    case MeasureTool:
      break;
  }
  // Returned after the switch, so a value outside the enum also falls back to the measure tool.
  return measure;
}

void CPointerTools::SetTool(ViewTool t) {
  // Cancelled before the tool changes, because Active() would otherwise reach the new one.
  // Choosing the current tool again leaves its gesture running.
  if (t != tool) Active().Cancel();
  tool = t;
}

void CPointerTools::ShowReadouts(const CHole& hole, SPoint p) {
  const CHoleTransform& transform = context.transform;
  // Copies that keep an identity, so that following the pointer uses up no marker numbers.
  CMarker position(hole.fallbackMarker, true);
  position.Reset();
  transform.ToPosition(p.x, p.y, position);
  context.readouts.ShowPosition(position);
  // The position is shown even without a reference, but distances need one, so the pointer readout
  // is then left as it was.
  if (!hole.HasReference()) return;
  const bool imperial = context.preferences.Imperial();
  const CRubberLine& line = measure.Line();
  if (tool == MeasureTool && line.IsActive()) {
    CMarker start(position, true);
    start.Reset();
    transform.ToPosition(line.StartPoint().x, line.StartPoint().y, start);
    context.readouts.ShowPointerReadout(
        MeasureReadoutText(start, position, transform.Rotation(), imperial));
  } else {
    context.readouts.ShowPointerReadout(
        PointerReadoutText(hole, position, transform.Rotation(), imperial));
  }
}

void CPointerTools::PointerMove(SPoint p, CDrawSurface& surface) {
  const CHole* hole = context.host.CurrentHole();
  if (!hole) return;
  // This can come before the tool's own move: the measure text takes the line's start from the
  // tool but its end from p, so it is not one event behind.
  ShowReadouts(*hole, p);
  Active().Move(p, surface);
}

void CPointerTools::LeftButtonDown(SPoint p, SPointerKeys keys, CDrawSurface& surface) {
  if (!context.host.CurrentHole()) return;
  Active().Press(p, keys, surface);
}

bool CPointerTools::LeftButtonUp(SPoint p, SPointerKeys keys, CDrawSurface& surface) {
  if (!context.host.CurrentHole()) return false;
  const SToolOutcome outcome = Active().Release(p, keys, surface);
  if (outcome.measureNext) SetTool(MeasureTool);
  return outcome.zoomChanged;
}

bool CPointerTools::Escape(CDrawSurface& surface) {
  return Active().Escape(surface);
}

void CPointerTools::ForgetFigures() {
  select.Repainted();
  place.Repainted();
  zoomArea.Repainted();
  measure.Repainted();
}

void CPointerTools::CancelGesture() {
  Active().Cancel();
}

bool CPointerTools::OnCommand(int id) {
  switch (id) {
    case ID_SELECT:
      SetTool(SelectTool);
      return true;
    case ID_MEASURE:
      SetTool(MeasureTool);
      // The tool changes even without a hole; the selection and the marker readout are touched
      // only when there is one.
      if (context.host.CurrentHole()) {
        if (!context.selection.Empty()) {
          context.selection.Clear();
          // The boxes go with the picture.
          context.host.Redraw();
        }
        context.markerReadout.Clear();
      }
      return true;
    case ID_ZOOM_AREA:
      SetTool(ZoomAreaTool);
      return true;
    default:
      return false;
  }
}

// The place tool has no branch here, so while it is active none of these three commands is
// checked.
bool CPointerTools::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_SELECT:
      state.enabled = !context.host.IsWholeCourse();
      state.checked = tool == SelectTool;
      return true;
    case ID_MEASURE:
      state.enabled = true;
      state.checked = tool == MeasureTool;
      return true;
    case ID_ZOOM_AREA:
      state.enabled = true;
      state.checked = tool == ZoomAreaTool;
      return true;
    default:
      return false;
  }
}
