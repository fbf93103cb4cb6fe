#pragma once

#include <cstdint>
#include <string>

#include "app/command_target.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/rubber_figure.h"

class CCourse;
class CHole;
class CHoleTransform;
class CHolmarkApp;
class CMarker;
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
std::string PointerReadoutText(const CHole& hole, CMarker& position, double rotation,
                               bool imperial);
// "Distance: ... Bearing: ...": the measure line's length and its bearing clockwise from the
// top of the window, from -180 to 180 degrees.
std::string MeasureReadoutText(const CMarker& start, CMarker& end, double rotation, bool imperial);

// What the left button and the pointer do in the course view: the active tool, its rubber
// figures, and the position and distance read-outs that follow the pointer whatever the tool.
// Works on the view's transform, zoom and client rectangle of the last paint; draws its
// feedback on the surface each event hands in.
class CPointerTools : public CCommandTarget {
 public:
  CPointerTools(CCourse& course, const CHoleTransform& transform, CZoomState& zoom,
                const SRect& client, const CHolmarkApp& preferences, CReadoutSink& readouts);

  ViewTool Tool() const { return tool; }
  void SetTool(ViewTool t) { tool = t; }

  void PointerMove(SPoint p, CDrawSurface& surface);
  void LeftButtonDown(SPoint p, CDrawSurface& surface);
  // True when a zoom rectangle changed the zoom: the view then updates its scroll bars and
  // redraws.
  bool LeftButtonUp(SPoint p, CDrawSurface& surface);
  // A paint wipes every rubber figure off the picture and ends its drag.
  void ForgetFigures();

  // The measure and zoom-to-area tools.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

 private:
  void ShowReadouts(const CHole& hole, SPoint p);

  CCourse& course;
  const CHoleTransform& transform;
  CZoomState& zoom;
  const SRect& client;
  const CHolmarkApp& preferences;
  CReadoutSink& readouts;
  ViewTool tool = MeasureTool;
  CRubberRect rubberRect;
  CRubberLine rubberLine;
};
