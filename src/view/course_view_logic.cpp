#include "view/course_view_logic.h"

#include <algorithm>
#include <type_traits>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "import/import_commands.h"
#include "model/course.h"
#include "platform/picture_clipboard.h"
#include "platform/readout_sink.h"
#include "platform/view_window.h"
#include "view/course_picture.h"
#include "view/elevation_heights.h"
#include "view/view_paint.h"
#include "view/view_update.h"

CCourseViewLogic::CCourseViewLogic(CHolmarkDoc& document, const SCourseViewServices& services)
    : document(document),
      services(services),
      markerReadout(*this, transform, services.app, services.readouts),
      tools(SToolContext{*this, selection, transform, zoom, client, services.app, services.readouts,
                         markerReadout}),
      markerCommands(*this, document.GetCourse(), selection, tools, markerReadout),
      markerClipboard(*this, selection, tools, services.clipboard),
      heightOperations(*this, document.GetCourse(), selection, tools, services.app,
                       services.heightDialog),
      shownHole(document.GetCourse().GetCurrentHole()) {}

void CCourseViewLogic::SetElevationServices(const SElevationServices& elevationServices) {
  CMarkerEditHost& host = *this;
  elevation = std::make_unique<CElevationHeights>(
      host, document.GetCourse(), selection, services.app, services.readouts, elevationServices);
}

CCourseViewLogic::~CCourseViewLogic() = default;

template <typename Logic>
auto CCourseViewLogic::PartsOf(Logic& logic) {
  using Target = std::conditional_t<std::is_const_v<Logic>, const CCommandTarget, CCommandTarget>;
  std::vector<Target*> parts = {&logic.tools, &logic.markerCommands, &logic.markerClipboard,
                                &logic.heightOperations};
  if (logic.comments) parts.push_back(logic.comments.get());
  if (logic.imports) parts.push_back(logic.imports.get());
  if (logic.elevation) parts.push_back(logic.elevation.get());
  return parts;
}

void CCourseViewLogic::SetCommentsFactory(CCommentsOwner::Factory factory) {
  comments = std::make_unique<CCommentsOwner>(document.GetCourse(), std::move(factory));
}

void CCourseViewLogic::SetImportServices(const SImportServices& importServices) {
  imports = std::make_unique<CImportCommands>(importServices);
}

CHole* CCourseViewLogic::CurrentHole() {
  return document.GetCourse().GetCurrentHole();
}

bool CCourseViewLogic::IsWholeCourse() const {
  return document.IsWholeCourse();
}

bool CCourseViewLogic::CommitEdit(std::unique_ptr<CUndoAction> action, EditRepaint repaint,
                                  UpdateHint hint) {
  const bool kept = document.Commit(std::move(action), hint);
  if (kept || repaint == EditRepaint::Always) services.window.Redraw();
  return kept;
}

void CCourseViewLogic::Redraw() {
  services.window.Redraw();
}

void CCourseViewLogic::ShowStatusMessage(const std::string& text) {
  document.ShowStatusMessage(text);
}

bool CCourseViewLogic::Paint(CDrawSurface& surface, const SRect& clientRect) {
  client = clientRect;
  tools.ForgetFigures();
  const CHolmarkApp& app = services.app;
  const SDisplayPreferences preferences{app.ShowMarkers(), app.ShowHeightLines(), app.Imperial(),
                                        underlay};
  const auto paint = PaintCourseView(surface, &document.GetCourse(), document.IsWholeCourse(),
                                     client, zoom, preferences, transform, selection.Ids());
  if (!paint) return false;
  services.readouts.ShowCourseOffset(paint->offsets.course);
  services.readouts.ShowHoleOffset(paint->offsets.hole);
  return true;
}

void CCourseViewLogic::OnUpdate(UpdateHint hint) {
  // Whatever changed, the hole may not be where the last fit found it.
  transform.ForgetPlaces();
  const CHole* current = document.GetCourse().GetCurrentHole();
  // An undo or redo that changed the hole shows another hole: it is fitted afresh, as a
  // change of hole is.
  const bool otherHole = hint == UpdateHint::UndoRedo && current != shownHole;
  shownHole = current;
  const SViewUpdate update = ViewUpdateForHint(otherHole ? UpdateHint::Hole : hint);
  if (update.resetTransform) transform.Reset();
  if (update.selectMeasureTool && document.IsWholeCourse()) tools.SetTool(ViewTool::MeasureTool);
  if (update.clearSelection) {
    // The markers of a gesture in progress may be gone, and the read-out of the selection
    // would describe markers that are no longer selected.
    tools.CancelGesture();
    selection.Clear();
    markerReadout.Clear();
  }
  // New units show at once.
  if (hint == UpdateHint::Preferences) markerReadout.Show(selection);
  if (update.clearReadouts) ClearReadouts();
  if (update.resetZoom) zoom.Reset();
  if (update.updateScrollBars) UpdateScrollBars();
  // The comments dialog follows the update's refresh; the import dialogs follow every change of
  // the course.
  if (comments) comments->OnUpdate(hint);
  if (imports) imports->OnUpdate(hint);
  if (update.redraw) services.window.Redraw();
}

void CCourseViewLogic::ShowMarkers(const std::vector<std::int32_t>& markerIds) {
  const CHole* hole = CurrentHole();
  if (!hole || document.IsWholeCourse()) return;
  tools.CancelGesture();
  selection.Clear();
  for (const std::int32_t id : markerIds) {
    if (hole->FindMarker(id)) selection.Add(id);
  }
  // Measuring keeps no selection.
  if (!selection.Empty() && tools.Tool() == ViewTool::MeasureTool)
    tools.Choose(ViewTool::SelectTool);
  markerReadout.Show(selection);
  // The last paint's fit places them; a hole shown afresh is fitted unzoomed anyway.
  if (!selection.Empty() && transform.IsValid() && transform.OriginHole() == hole) {
    // Pixels far off the picture saturate; held well inside the range, sizes stay sums.
    constexpr std::int32_t kFar = 1 << 29;
    const std::int32_t margin = transform.SymbolSize();
    SRect area{kFar, kFar, -kFar, -kFar};
    for (const std::int32_t id : selection.Ids()) {
      const SPoint p = transform.ToPixel(*hole->FindMarker(id));
      const std::int32_t x = std::clamp(p.x, -kFar, kFar);
      const std::int32_t y = std::clamp(p.y, -kFar, kFar);
      area = {std::min(area.left, x - margin), std::min(area.top, y - margin),
              std::max(area.right, x + margin + 1), std::max(area.bottom, y + margin + 1)};
    }
    if (zoom.ScrollToShow(client, area)) UpdateScrollBars();
  }
  services.window.Redraw();
}

void CCourseViewLogic::ClearReadouts() {
  // Until the pointer moves or the next paint, nothing of the previous hole or course shows;
  // a course without holes has no offsets to show and keeps them empty.
  services.readouts.ClearPosition();
  services.readouts.ShowPointerReadout({});
  services.readouts.ShowCourseOffset({});
  services.readouts.ShowHoleOffset({});
  services.readouts.ClearMarkerReadout();
  services.readouts.ShowGroundHeight({});
}

void CCourseViewLogic::OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition) {
  if (!ApplyScrollCode(zoom, axis, code, thumbPosition)) return;
  UpdateScrollBars();
  services.window.Redraw();
}

void CCourseViewLogic::PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  tools.PointerMove(p, keys, feedback);
  if (elevation && CurrentHole()) elevation->PointerMoved(transform, p);
}

void CCourseViewLogic::PointerLeft(CDrawSurface& feedback) {
  tools.PointerLeft(feedback);
}

void CCourseViewLogic::PointerPress(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  tools.PointerPress(p, keys, feedback);
}

void CCourseViewLogic::PointerRelease(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  ZoomChanged(tools.PointerRelease(p, keys, feedback));
}

bool CCourseViewLogic::KeyDown(ViewKey key, CDrawSurface& feedback) {
  if (key == ViewKey::Escape) return tools.Escape(feedback);
  SCommandState state;
  if (!OnUpdateCommand(ID_DELETE, state) || !state.enabled) return false;
  return OnCommand(ID_DELETE);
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
    case ID_IMAGE_TO_CLIPBOARD:
      CopyPicture();
      return true;
    default:
      for (CCommandTarget* target : PartsOf(*this)) {
        if (target->OnCommand(id)) return true;
      }
      return false;
  }
}

bool CCourseViewLogic::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_RIGHT_OUT:
    case ID_IMAGE_TO_CLIPBOARD:
      state.enabled = true;
      return true;
    default:
      for (CCommandTarget* target : PartsOf(*this)) {
        if (target->OnUpdateCommand(id, state)) return true;
      }
      return false;
  }
}

std::vector<int> CCourseViewLogic::CommandIds() const {
  std::vector<int> ids = {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_RIGHT_OUT, ID_IMAGE_TO_CLIPBOARD};
  for (const CCommandTarget* part : PartsOf(*this)) {
    const std::vector<int> partIds = part->CommandIds();
    ids.insert(ids.end(), partIds.begin(), partIds.end());
  }
  return ids;
}

void CCourseViewLogic::CopyPicture() {
  const CHolmarkApp& app = services.app;
  services.pictures.CopyViewPicture(
      document.GetCourse(), document.IsWholeCourse(), zoom,
      SDisplayPreferences{app.ShowMarkers(), app.ShowHeightLines(), app.Imperial()},
      SPictureOptions{app.ClipboardWithScale(), app.ClipboardWithTargetAndReference(),
                      app.ClipboardWithHoleNumbers()});
}

void CCourseViewLogic::UpdateScrollBars() {
  const SScrollBarState bars = ScrollBarsFor(zoom);
  services.window.ShowScrollBars(bars.visible, bars.horizontalPosition, bars.verticalPosition);
}

void CCourseViewLogic::ZoomChanged(bool changed) {
  if (!changed) return;
  UpdateScrollBars();
  services.window.Redraw();
}
