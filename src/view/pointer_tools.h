#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/command_target.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/measure_tool.h"
#include "view/place_tool.h"
#include "view/pointer_tool.h"
#include "view/select_tool.h"
#include "view/snap_index.h"
#include "view/view_drag.h"
#include "view/zoom_area_tool.h"

class CHole;
class CHoleTransform;
class CHolmarkApp;
class CMarker;
class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;
class CReadoutSink;
class CZoomHost;
class CZoomState;

// The tool that has the left button of the course view.
enum class ViewTool : std::int32_t {
  // Picks markers and drags them.
  SelectTool = 0,
  // Adds a marker of the chosen type with each click.
  PlaceTool = 1,
  // Drags a rectangle to zoom into.
  ZoomAreaTool = 2,
  // Draws a line and reads out its length and bearing.
  MeasureTool = 3,
};

// "From Ref: ..." with the distance from the hole's reference marker, and to its target when
// it has one. The position is projected from them with the view's rotation.
std::string PointerReadoutText(const CHole& hole, const CMarker& position, double rotation,
                               bool imperial);
// "Distance: ... Bearing: ...": the measure line's length and its bearing clockwise from the
// top of the window, from -180 to 180 degrees.
std::string MeasureReadoutText(const CMarker& start, const CMarker& end, double rotation,
                               bool imperial);

// What the tools of the course view work with.
struct SToolContext {
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  // The transform, zoom and client rectangle of the last paint.
  const CHoleTransform& transform;
  CZoomState& zoom;
  const SRect& client;
  const CHolmarkApp& preferences;
  CReadoutSink& readouts;
  CMarkerReadout& markerReadout;
  // Shows a scroll made by dragging the view.
  CZoomHost& zoomHost;
};

// The four tools of the course view and which of them has the left button, plus the position
// and distance read-outs that follow the pointer whatever the tool. The tools run every press:
// the gesture it starts and the drag threshold are kept here, and an edit a press or gesture
// makes is committed here, once, with a fresh picture even when nothing was kept. The middle
// button, and the left one with Space held, drag the view whatever the tool.
class CPointerTools : public CCommandTarget {
 public:
  // How far the pointer may wander from a press on a marker before the press becomes a drag.
  static constexpr std::int32_t kDragThreshold = 3;

  explicit CPointerTools(const SToolContext& context);

  // The tool that has the left button.
  ViewTool Tool() const { return tool; }
  // The user chose the tool: it takes the left button, if it had not, and is activated.
  void Choose(ViewTool t);
  // Hands the left button to the tool without activating it, as a zoom rectangle hands it to
  // the measure tool. The gesture in progress is dropped and the tool being left deactivated.
  void SetTool(ViewTool t);
  // The place tool, for the type and linking commands.
  CPlaceTool& Placing() { return place; }
  const CPlaceTool& Placing() const { return place; }

  // The pointer moved to p with the keys: the read-outs follow it, and so does the gesture in
  // progress or, without one, the active tool's feedback (the place tool's snap mark).
  void PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& surface);
  // The pointer left the view: the tool's feedback that follows it goes.
  void PointerLeft(CDrawSurface& surface);
  // Starts what the active tool's press starts; a gesture a lost release left behind goes first.
  void PointerPress(SPoint p, SPointerKeys keys, CDrawSurface& surface);
  // Ends the press: the gesture finishes and its edit is committed, or the press was a click.
  // True when a zoom rectangle changed the zoom: the view then updates its scroll bars and
  // redraws.
  bool PointerRelease(SPoint p, SPointerKeys keys, CDrawSurface& surface);
  // The middle button drags the view, unless a press of the left button is under way.
  void MiddlePress(SPoint p);
  void MiddleRelease(SPoint p, CDrawSurface& surface);
  // Abandons the gesture or the press in progress, or the drag of the view; false when there
  // was none.
  bool Escape(CDrawSurface& surface);
  // A press is under way: a gesture, a press waiting for the drag threshold or a drag of the
  // view.
  bool PressUnderWay() const { return gesture || dragStart || viewDrag; }
  // A paint wiped the feedback off the picture: a rubber figure's drag ends with it, a marker
  // drag draws afresh at the next move, a snap mark at the next move.
  void ForgetFigures();
  // The hole changed under the pointer: any gesture is dropped without drawing.
  void CancelGesture();

  // Select, measure and zoom to area.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  CPointerTool& Active();
  void ShowReadouts(const CHole& hole, SPoint p);
  // Ends the gesture and the press without finishing them; the feedback is erased on the
  // surface when there is one.
  void DropPress(CDrawSurface* surface);
  // The one way a tool's edit enters the history, followed by a fresh picture.
  void Commit(std::unique_ptr<CUndoAction> edit);
  void StartViewDrag(SPoint p, bool leftButton);
  // The button is up: the view stays where the pointer took it.
  void EndViewDrag(SPoint p, CDrawSurface& surface);

  SToolContext context;
  // The markers of the shown hole the pointer snaps to, for placing and dragging.
  CSnapIndex snap;
  CSelectTool select;
  CPlaceTool place;
  CZoomAreaTool zoomArea;
  CMeasureTool measure;
  ViewTool tool = ViewTool::MeasureTool;
  // The press in progress: where it went down, the drag it may become, the gesture it started.
  SPoint pressPoint;
  SPress::DragStart dragStart;
  std::unique_ptr<CPointerGesture> gesture;
  // The view dragged by the middle button, or by the left one with Space: apart from the tools'
  // gestures, so that the tool in use neither sees it nor ends with it.
  std::unique_ptr<CViewDrag> viewDrag;
  bool viewDragByLeftButton = false;
};
