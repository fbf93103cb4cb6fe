#pragma once

#include <cstdint>

#include "app/command_target.h"
#include "platform/document_host.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/hole_transform.h"
#include "view/pointer_tools.h"
#include "view/zoom_state.h"

class CHolmarkApp;
class CHolmarkDoc;
class CReadoutSink;
class CViewWindow;

// The course view without its window: paints the current hole or the whole course, zooms and
// scrolls, follows the document's update hints and hands the pointer to the tools. The window
// turns its events into these calls and shows what is painted.
class CCourseViewLogic : public CCommandTarget {
 public:
  CCourseViewLogic(CHolmarkDoc& document, const CHolmarkApp& app, CReadoutSink& readouts,
                   CViewWindow& window);

  // Paints the picture into the client rectangle and shows the offset read-outs. Ends the
  // drags of the rubber figures, which the picture wipes. False when the course has no hole to
  // show: nothing was drawn.
  bool Paint(CDrawSurface& surface, const SRect& clientRect);
  void OnUpdate(UpdateHint hint);
  // A scroll-bar event, by the platform's scroll codes.
  void OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition);

  // The pointer in client coordinates; feedback goes on the surface of the shown picture.
  void PointerMove(SPoint p, CDrawSurface& feedback);
  void LeftButtonDown(SPoint p, CDrawSurface& feedback);
  void LeftButtonUp(SPoint p, CDrawSurface& feedback);

  // The zoom commands, then the tool commands.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

  const CZoomState& Zoom() const { return zoom; }
  const CHoleTransform& Transform() const { return transform; }
  const SRect& Client() const { return client; }
  ViewTool Tool() const { return tools.Tool(); }

 private:
  void UpdateScrollBars();
  void ClearReadouts();
  void ZoomChanged(bool changed);

  CHolmarkDoc& document;
  const CHolmarkApp& app;
  CReadoutSink& readouts;
  CViewWindow& window;
  CHoleTransform transform;
  CZoomState zoom;
  // The client rectangle of the last paint.
  SRect client;
  CPointerTools tools;
};
