#include "view/pointer_tools.h"

#include <cmath>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/readout_sink.h"
#include "model/course.h"
#include "view/hole_transform.h"
#include "view/units.h"
#include "view/zoom_state.h"

std::string PointerReadoutText(const CHole& hole, CMarker& position, double rotation,
                               bool imperial) {
  const CUnits units(imperial);
  position.ProjectFrom(hole.GetReferenceMarker(), rotation);
  const double fromRef = position.GetDistance();
  if (!hole.HasTarget()) {
    return FormatText("From Ref: %1.0f%s", units.ToDistanceUnit(fromRef), units.DistanceUnitName());
  }
  position.ProjectFrom(hole.GetTargetMarker(), rotation);
  return FormatText("From Ref: %1.0f%s To Tgt: %1.0f%s", units.ToDistanceUnit(fromRef),
                    units.DistanceUnitName(), units.ToDistanceUnit(position.GetDistance()),
                    units.DistanceUnitName());
}

std::string MeasureReadoutText(const CMarker& start, CMarker& end, double rotation, bool imperial) {
  const CUnits units(imperial);
  end.ProjectFrom(start, rotation);
  // The view turns the plan by its rotation, so the top of the window is that bearing.
  const double bearing = WrapAngle(start.BearingTo(end) - rotation);
  // Whole degrees; a line a hair left of straight up reads 0, not -0.
  double degrees = std::round(RadiansToDegrees(bearing));
  if (degrees == 0) degrees = 0;
  return FormatText("Distance: %1.0f%s Bearing: %1.0f%s", units.ToDistanceUnit(end.GetDistance()),
                    units.DistanceUnitName(), degrees, kAngleUnitName);
}

CPointerTools::CPointerTools(CCourse& course, const CHoleTransform& transform, CZoomState& zoom,
                             const SRect& client, const CHolmarkApp& preferences,
                             CReadoutSink& readouts)
    : course(course),
      transform(transform),
      zoom(zoom),
      client(client),
      preferences(preferences),
      readouts(readouts) {}

void CPointerTools::ShowReadouts(const CHole& hole, SPoint p) {
  CMarker position(0, 0, 0);
  transform.ToPosition(p.x, p.y, position);
  readouts.ShowPosition(position);
  if (!hole.HasReference()) return;
  const bool imperial = preferences.Imperial();
  if (rubberLine.IsActive()) {
    CMarker start(0, 0, 0);
    transform.ToPosition(rubberLine.StartPoint().x, rubberLine.StartPoint().y, start);
    readouts.ShowPointerReadout(
        MeasureReadoutText(start, position, transform.Rotation(), imperial));
  } else {
    readouts.ShowPointerReadout(PointerReadoutText(hole, position, transform.Rotation(), imperial));
  }
}

void CPointerTools::PointerMove(SPoint p, CDrawSurface& surface) {
  const CHole* hole = course.GetCurrentHole();
  if (!hole) return;
  ShowReadouts(*hole, p);
  switch (tool) {
    case ZoomAreaTool:
      rubberRect.Move(p, surface);
      break;
    case MeasureTool:
      rubberLine.Move(p, surface);
      break;
    default:
      break;
  }
}

void CPointerTools::LeftButtonDown(SPoint p, CDrawSurface& surface) {
  if (!course.GetCurrentHole()) return;
  // A release that never reached the view leaves its figure behind; it goes before the next.
  switch (tool) {
    case ZoomAreaTool:
      rubberRect.Finish(surface, client);
      rubberRect.Start(p);
      break;
    case MeasureTool:
      rubberLine.Finish(surface);
      rubberLine.Start(p);
      break;
    default:
      break;
  }
}

bool CPointerTools::LeftButtonUp(SPoint, CDrawSurface& surface) {
  if (!course.GetCurrentHole()) return false;
  switch (tool) {
    case ZoomAreaTool: {
      rubberRect.Finish(surface, client);
      const bool changed = zoom.ZoomToArea(client, rubberRect.Result());
      // One rectangle per click of the tool, whether it zoomed or not.
      tool = MeasureTool;
      return changed;
    }
    case MeasureTool:
      // The last read-out stays until the pointer moves again.
      rubberLine.Finish(surface);
      return false;
    default:
      return false;
  }
}

void CPointerTools::ForgetFigures() {
  rubberRect.Forget();
  rubberLine.Forget();
}

bool CPointerTools::OnCommand(int id) {
  switch (id) {
    case ID_MEASURE:
      tool = MeasureTool;
      if (course.GetCurrentHole()) readouts.ClearMarkerReadout();
      return true;
    case ID_ZOOM_AREA:
      tool = ZoomAreaTool;
      return true;
    default:
      return false;
  }
}

bool CPointerTools::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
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
