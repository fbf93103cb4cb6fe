#pragma once

#include <cstdint>
#include <string>

#include "app/command_target.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/measure_tool.h"
#include "view/place_tool.h"
#include "view/pointer_tool.h"
#include "view/select_tool.h"
#include "view/zoom_area_tool.h"

class CHole;
class CHoleTransform;
class CHolmarkApp;
class CMarker;
class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;
class CReadoutSink;
class CZoomState;

enum ViewTool : std::int32_t {
  SelectTool = 0,
  PlaceTool = 1,
  ZoomAreaTool = 2,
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
};

// The four tools of the course view and which of them has the left button, plus the position
// and distance read-outs that follow the pointer whatever the tool.
class CPointerTools : public CCommandTarget {
 public:
  explicit CPointerTools(const SToolContext& context);

  ViewTool Tool() const { return tool; }
  // A gesture of the tool being left is dropped.
  void SetTool(ViewTool t);
  CPlaceTool& Placing() { return place; }
  const CPlaceTool& Placing() const { return place; }
  const CSelectTool& Selecting() const { return select; }

  void PointerMove(SPoint p, CDrawSurface& surface);
  void LeftButtonDown(SPoint p, SPointerKeys keys, CDrawSurface& surface);
  // True when a zoom rectangle changed the zoom: the view then updates its scroll bars and
  // redraws.
  bool LeftButtonUp(SPoint p, SPointerKeys keys, CDrawSurface& surface);
  // Abandons the gesture in progress; false when there was none.
  bool Escape(CDrawSurface& surface);
  // A paint wipes every figure off the picture.
  void ForgetFigures();
  // The hole changed under the pointer: any gesture is dropped.
  void CancelGesture();

  // Select, measure and zoom to area.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

 private:
  CPointerTool& Active();
  void ShowReadouts(const CHole& hole, SPoint p);

  SToolContext context;
  CSelectTool select;
  CPlaceTool place;
  CZoomAreaTool zoomArea;
  CMeasureTool measure;
  ViewTool tool = MeasureTool;
};
