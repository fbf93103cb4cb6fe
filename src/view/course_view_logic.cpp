#include "view/course_view_logic.h"

#include <algorithm>
#include <cmath>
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
#include "view/hole_frame.h"
#include "view/selection_summary.h"
#include "view/tool_hint.h"
#include "view/view_paint.h"
#include "view/view_update.h"

CCourseViewLogic::CCourseViewLogic(CHolmarkDoc& document, const SCourseViewServices& services)
    : document(document),
      services(services),
      markerReadout(*this, services.app, services.readouts),
      tools(SToolContext{*this, selection, transform, zoom, client, services.app, services.readouts,
                         markerReadout, *this}),
      markerCommands(*this, document.GetCourse(), selection, tools),
      markerClipboard(*this, selection, tools, services.clipboard, transform, pastePoint),
      heightOperations(*this, document.GetCourse(), selection, tools, services.app,
                       services.heightDialog),
      shownHole(document.GetCourse().GetCurrentHole()) {
  // The outermost markers, a far-off one the check panel shows among them, are whole in view.
  transform.SetFitMargin(FitMargin::BoxRoom);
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

void CCourseViewLogic::SetElevationServices(const SElevationServices& elevationServices) {
  CMarkerEditHost& host = *this;
  elevation = std::make_unique<CElevationHeights>(
      host, document.GetCourse(), selection, services.app, services.readouts, elevationServices);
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
  if (kept || repaint == EditRepaint::Always) Redraw();
  return kept;
}

void CCourseViewLogic::Redraw() {
  // The selection changed, or its markers moved: the read-out follows.
  markerReadout.Show(selection);
  services.window.Redraw();
}

void CCourseViewLogic::ShowStatusMessage(const std::string& text) {
  document.ShowStatusMessage(text);
}

void CCourseViewLogic::ZoomChanged() {
  // The view moved by other means than the wheel: its next turn starts from the pointer.
  wheelAnchor.reset();
  UpdateScrollBars();
  services.window.Redraw();
}

bool CCourseViewLogic::Paint(CDrawSurface& surface, const SRect& clientRect) {
  client = clientRect;
  if (!pointerSeen) {
    pastePoint = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  }
  tools.ForgetFigures();
  const CHolmarkApp& app = services.app;
  const SDisplayPreferences preferences{.showMarkers = app.ShowMarkers(),
                                        .showHeightLines = app.ShowHeightLines(),
                                        .imperialUnits = app.Imperial(),
                                        .underlay = underlay,
                                        .emptyHoles = EmptyHoleFraming::Borrowed};
  const auto paint =
      PaintCourseView(surface, &document.GetCourse(), document.IsWholeCourse(), client, zoom,
                      preferences, transform, selection.Ids(), alongside);
  if (!paint) return false;
  services.readouts.ShowCourseOffset(paint->offsets.course);
  services.readouts.ShowHoleOffset(paint->offsets.hole);
  return true;
}

void CCourseViewLogic::OnUpdate(UpdateHint hint) {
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
  if (update.clearReadouts) ClearReadouts();
  if (update.showMarkerReadout) markerReadout.Show(selection);
  if (update.resetZoom) zoom.Reset();
  // The fit may change with the hole; the next turn of the wheel starts from the pointer.
  wheelAnchor.reset();
  if (update.updateScrollBars) UpdateScrollBars();
  // The comments dialog follows the update's refresh; the import dialogs follow every change of
  // the course.
  if (comments) comments->OnUpdate(hint);
  if (imports) imports->OnUpdate(hint);
  if (update.redraw) services.window.Redraw();
  // Lines and areas may have changed under a selection that stayed.
  FollowState(true);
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
    if (zoom.ScrollToShow(client, area)) {
      wheelAnchor.reset();
      UpdateScrollBars();
    }
  }
  services.window.Redraw();
  FollowState();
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
  ZoomChanged();
}

void CCourseViewLogic::PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  pointerInside = true;
  pointerSeen = true;
  pastePoint = p;
  tools.PointerMove(p, keys, feedback);
  if (elevation && CurrentHole()) elevation->PointerMoved(transform, p);
  FollowState();
}

void CCourseViewLogic::PointerLeft(CDrawSurface& feedback) {
  tools.PointerLeft(feedback);
  pointerInside = false;
  services.readouts.ShowToolHint({});
}

void CCourseViewLogic::PointerPress(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  tools.PointerPress(p, keys, feedback);
  FollowState();
}

void CCourseViewLogic::PointerRelease(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  ZoomChanged(tools.PointerRelease(p, keys, feedback));
  FollowState();
}

void CCourseViewLogic::MiddlePress(SPoint p) {
  tools.MiddlePress(p);
}

void CCourseViewLogic::MiddleRelease(SPoint p, CDrawSurface& feedback) {
  tools.MiddleRelease(p, feedback);
  FollowState();
}

void CCourseViewLogic::Wheel(SPoint p, double notches) {
  CZoomState next = zoom;
  if (!ScaleZoom(next, std::pow(kWheelZoomRatio, notches))) return;
  SWheelAnchor anchor{p, {}};
  if (wheelAnchor && wheelAnchor->pixel == p) {
    anchor = *wheelAnchor;
  } else {
    anchor.ground = GroundUnder(p, transform, zoom, services.window.ClientRect());
  }
  // The scroll bars come or go first, so that the ground is kept in the room they leave.
  const SScrollBarState bars = ScrollBarsFor(next);
  if (bars.visible != zoom.IsZoomed()) {
    services.window.ShowScrollBars(bars.visible, bars.horizontalPosition, bars.verticalPosition);
  }
  BringGroundUnder(anchor.ground, p, transform, next, services.window.ClientRect());
  zoom = next;
  ZoomChanged();
  wheelAnchor = anchor;
}

bool CCourseViewLogic::ContextMenuAt(SPoint p) {
  if (tools.PressUnderWay()) return false;
  pointerSeen = true;
  pastePoint = p;
  const CHole* hole = CurrentHole();
  const std::int32_t hit = transform.HitTest(p.x, p.y);
  if (hole && !document.IsWholeCourse() && hit != 0 && !selection.Contains(hit)) {
    tools.Choose(ViewTool::SelectTool);
    selection.Clear();
    selection.Add(hit);
    markerReadout.Show(selection);
    services.window.Redraw();
  }
  FollowState();
  return true;
}

bool CCourseViewLogic::Scroll(SPoint offset) {
  // Without a zoom there is nowhere to go, and the keys are left to the window.
  if (!zoom.IsZoomed()) return false;
  const SPoint origin = ZoomedOrigin(zoom, client);
  if (MoveZoomedOrigin(zoom, client, {origin.x + offset.x, origin.y + offset.y})) ZoomChanged();
  return true;
}

bool CCourseViewLogic::KeyDown(ViewKey key, CDrawSurface& feedback) {
  // An eighth of the view at a time.
  const std::int32_t stepX = std::max(1, client.Width() / 8);
  const std::int32_t stepY = std::max(1, client.Height() / 8);
  bool used = false;
  switch (key) {
    case ViewKey::Escape: {
      used = tools.Escape(feedback);
      SCommandState select;
      if (!used && tools.Tool() != ViewTool::SelectTool && OnUpdateCommand(ID_SELECT, select) &&
          select.enabled) {
        used = OnCommand(ID_SELECT);
      }
      break;
    }
    // The picture moves the other way: Left shows what lies to the left.
    case ViewKey::Left:
      used = Scroll({stepX, 0});
      break;
    case ViewKey::Right:
      used = Scroll({-stepX, 0});
      break;
    case ViewKey::Up:
      used = Scroll({0, stepY});
      break;
    case ViewKey::Down:
      used = Scroll({0, -stepY});
      break;
    case ViewKey::Delete: {
      SCommandState state;
      used = OnUpdateCommand(ID_DELETE, state) && state.enabled && OnCommand(ID_DELETE);
      break;
    }
  }
  FollowState();
  return used;
}

void CCourseViewLogic::FollowState(bool always) {
  if (pointerInside) services.readouts.ShowToolHint(ToolHint(tools));
  // A drag takes the grabbed marker into the selection for a while; the selection shows again
  // once the button is up.
  if (tools.PressUnderWay()) return;
  if (!always && selection.Revision() == shownSelection) return;
  shownSelection = selection.Revision();
  const CHole* hole = CurrentHole();
  SSelectionSummary summary;
  if (hole && !document.IsWholeCourse()) summary = SummariseSelection(*hole, selection);
  services.readouts.ShowSelectionSummary(SelectionSummaryText(summary));
  if (summary.alongside == alongside) return;
  alongside = std::move(summary.alongside);
  services.window.Redraw();
}

bool CCourseViewLogic::OnCommand(int id) {
  bool handled = true;
  switch (id) {
    case ID_ZOOM_IN:
      ZoomChanged(zoom.StepZoom(true));
      break;
    case ID_ZOOM_OUT:
      ZoomChanged(zoom.StepZoom(false));
      break;
    case ID_ZOOM_RIGHT_OUT: {
      // The whole hole: the ground a hole was begun over gives way to the hole's own, which
      // over imagery reaches as far as its green may lie while it has no target.
      const CHole* hole = CurrentHole();
      const bool begunOverOtherGround = hole && transform.KeepsAreaInViewFor(*hole);
      transform.ForgetKeptArea();
      ZoomChanged(zoom.SetStep(0) || begunOverOtherGround);
      break;
    }
    case ID_IMAGE_TO_CLIPBOARD:
      CopyPicture();
      break;
    case ID_PASTE_HERE: {
      // Markers pasted beyond the hole's extent widen the fit of the next paint; the scroll
      // position makes up for it where the zoom leaves room, so that they land where aimed.
      // The aim on the ground, as the plane may start from elsewhere once the markers are in.
      CMarker aim = CMarker::Unnumbered();
      if (transform.IsValid()) {
        const SPlanePoint ground = GroundUnder(pastePoint, transform, zoom, client);
        aim.PlaceFromLocal(transform.OriginMarker(), transform.Rotation(), {ground.x, ground.y, 0});
      }
      const std::uint64_t before = selection.Revision();
      markerClipboard.OnCommand(id);
      const CHole* hole = CurrentHole();
      if (selection.Revision() == before || !hole) break;
      if (zoom.IsZoomed()) {
        // Fitted as the next paint will fit it, which then finds the fit it made.
        FitHoleFrame(transform, *hole, &document.GetCourse(), underlay, EmptyHoleFraming::Borrowed,
                     zoom.ZoomedRect(client));
        if (transform.IsValid()) {
          const SLocalPoint ground =
              aim.ProjectFrom(transform.OriginMarker(), transform.Rotation());
          BringGroundUnder({ground.x, ground.y}, pastePoint, transform, zoom, client);
          UpdateScrollBars();
        }
      }
      break;
    }
    default: {
      const auto parts = PartsOf(*this);
      handled = std::any_of(parts.begin(), parts.end(),
                            [id](CCommandTarget* part) { return part->OnCommand(id); });
      break;
    }
  }
  FollowState();
  return handled;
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
      for (CCommandTarget* part : PartsOf(*this)) {
        if (part->OnUpdateCommand(id, state)) return true;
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
  if (changed) ZoomChanged();
}
