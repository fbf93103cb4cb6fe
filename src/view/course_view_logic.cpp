#include "view/course_view_logic.h"

#include <vector>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "app/holmark_doc.h"
#include "app/readout_sink.h"
#include "platform/view_window.h"
#include "view/view_paint.h"
#include "view/view_update.h"

CCourseViewLogic::CCourseViewLogic(CHolmarkDoc& document, const CHolmarkApp& app,
                                   CReadoutSink& readouts, CViewWindow& window)
    : document(document),
      app(app),
      readouts(readouts),
      window(window),
      tools(document.GetCourse(), transform, zoom, client, app, readouts) {}

bool CCourseViewLogic::Paint(CDrawSurface& surface, const SRect& clientRect) {
  client = clientRect;
  tools.ForgetFigures();
  const SDisplayPreferences preferences{app.ShowMarkers(), app.ShowHeightLines(), app.Imperial()};
  // Markers are not selected in this view yet, so there are no boxes to draw.
  const std::vector<std::int32_t> noSelection;
  const auto paint = PaintCourseView(surface, &document.GetCourse(), document.IsWholeCourse(),
                                     client, zoom, preferences, transform, noSelection);
  if (!paint) return false;
  readouts.ShowCourseOffset(paint->offsets.course);
  readouts.ShowHoleOffset(paint->offsets.hole);
  return true;
}

void CCourseViewLogic::OnUpdate(UpdateHint hint) {
  const SViewUpdate update = ViewUpdateForHint(hint);
  if (update.resetTransform) transform.Reset();
  if (update.selectMeasureTool && document.IsWholeCourse()) tools.SetTool(MeasureTool);
  if (update.clearReadouts) ClearReadouts();
  if (update.resetZoom) zoom.Reset();
  if (update.updateScrollBars) UpdateScrollBars();
  if (update.redraw) window.Redraw();
}

void CCourseViewLogic::ClearReadouts() {
  // Until the pointer moves or the next paint, nothing of the previous hole or course shows;
  // a course without holes is never painted and so keeps them empty.
  readouts.ClearPosition();
  readouts.ShowPointerReadout({});
  readouts.ShowCourseOffset({});
  readouts.ShowHoleOffset({});
  readouts.ClearMarkerReadout();
}

void CCourseViewLogic::OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition) {
  if (!ApplyScrollCode(zoom, axis, code, thumbPosition)) return;
  UpdateScrollBars();
  window.Redraw();
}

void CCourseViewLogic::PointerMove(SPoint p, CDrawSurface& feedback) {
  tools.PointerMove(p, feedback);
}

void CCourseViewLogic::LeftButtonDown(SPoint p, CDrawSurface& feedback) {
  tools.LeftButtonDown(p, feedback);
}

void CCourseViewLogic::LeftButtonUp(SPoint p, CDrawSurface& feedback) {
  ZoomChanged(tools.LeftButtonUp(p, feedback));
}

bool CCourseViewLogic::OnCommand(int id) {
  switch (id) {
    case ID_ZOOM_IN:
      ZoomChanged(zoom.StepZoom(true));
      return true;
    case ID_ZOOM_OUT:
      ZoomChanged(zoom.StepZoom(false));
      return true;
    case ID_ZOOM_RIGHT_OUT:
      ZoomChanged(zoom.SetStep(0));
      return true;
    default:
      return tools.OnCommand(id);
  }
}

bool CCourseViewLogic::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_RIGHT_OUT:
      state.enabled = true;
      return true;
    default:
      return tools.OnUpdateCommand(id, state);
  }
}

void CCourseViewLogic::UpdateScrollBars() {
  const SScrollBarState bars = ScrollBarsFor(zoom);
  window.ShowScrollBars(bars.visible, bars.horizontalPosition, bars.verticalPosition);
}

void CCourseViewLogic::ZoomChanged(bool changed) {
  if (!changed) return;
  UpdateScrollBars();
  window.Redraw();
}
