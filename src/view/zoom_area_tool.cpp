#include "view/zoom_area_tool.h"

#include "view/zoom_state.h"

void CZoomAreaTool::Press(SPoint p, SPointerKeys, CDrawSurface& feedback) {
  // A release that never reached the view leaves its outline behind; it goes before the next.
  rectangle.Finish(feedback, client);
  rectangle.Start(p);
}

void CZoomAreaTool::Move(SPoint p, CDrawSurface& feedback) {
  rectangle.Move(p, feedback);
}

SToolOutcome CZoomAreaTool::Release(SPoint, SPointerKeys, CDrawSurface& feedback) {
  // One rectangle per choice of the tool, whether it zoomed or not. After a paint ended the
  // drag there is no rectangle and nothing changes.
  if (!rectangle.IsActive()) return {false, true};
  rectangle.Finish(feedback, client);
  return {zoom.ZoomToArea(client, rectangle.Result()), true};
}

bool CZoomAreaTool::Escape(CDrawSurface& feedback) {
  if (!rectangle.IsActive()) return false;
  // The tool stays, ready for another rectangle.
  rectangle.Finish(feedback, client);
  return true;
}
