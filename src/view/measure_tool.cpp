#include "view/measure_tool.h"

void CMeasureTool::Press(SPoint p, SPointerKeys, CDrawSurface& feedback) {
  // A release that never reached the view leaves its line behind; it goes before the next.
  line.Finish(feedback);
  line.Start(p);
}

void CMeasureTool::Move(SPoint p, CDrawSurface& feedback) {
  line.Move(p, feedback);
}

SToolOutcome CMeasureTool::Release(SPoint, SPointerKeys, CDrawSurface& feedback) {
  // The last read-out stays until the pointer moves again.
  line.Finish(feedback);
  return {};
}

bool CMeasureTool::Escape(CDrawSurface& feedback) {
  if (!line.IsActive()) return false;
  line.Finish(feedback);
  return true;
}
