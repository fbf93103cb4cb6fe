#pragma once

#include <cstdint>
#include <memory>

#include "app/command_target.h"
#include "document/update_hint.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/height_operations.h"
#include "view/hole_transform.h"
#include "view/marker_clipboard.h"
#include "view/marker_commands.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/pointer_tools.h"
#include "view/zoom_state.h"

class CClipboard;
class CSetHeightWindow;
class CHolmarkApp;
class CHolmarkDoc;
class CReadoutSink;
class CViewWindow;

// What the course view reaches besides its document.
struct SCourseViewServices {
  const CHolmarkApp& app;
  CReadoutSink& readouts;
  CViewWindow& window;
  CClipboard& clipboard;
  CSetHeightWindow& heightDialog;
};

// Keys the course view answers itself.
enum class ViewKey { Delete, Escape };

// The course view without its window: paints the current hole or the whole course, zooms and
// scrolls, follows the document's update hints, hands the pointer to the tools and runs the
// commands on markers. The window turns its events into these calls and shows what is painted.
class CCourseViewLogic : public CCommandTarget, private CMarkerEditHost {
 public:
  CCourseViewLogic(CHolmarkDoc& document, const SCourseViewServices& services);

  // Paints the picture into the client rectangle (for a course without holes, that it has no
  // data yet) and shows the offset read-outs. Ends the drags of the rubber figures, which the
  // picture wipes. False when nothing was drawn.
  bool Paint(CDrawSurface& surface, const SRect& clientRect);
  void OnUpdate(UpdateHint hint);
  // A scroll-bar event, by the platform's scroll codes.
  void OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition);

  // The pointer in client coordinates; feedback goes on the surface of the shown picture.
  void PointerMove(SPoint p, CDrawSurface& feedback);
  void LeftButtonDown(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  void LeftButtonUp(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  // True when the view used the key.
  bool KeyDown(ViewKey key, CDrawSurface& feedback);

  // Zoom, tools, marker commands, the marker clipboard and the height operations.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

  const CZoomState& Zoom() const { return zoom; }
  const CHoleTransform& Transform() const { return transform; }
  const SRect& Client() const { return client; }
  ViewTool Tool() const { return tools.Tool(); }
  const CMarkerSelection& Selection() const { return selection; }
  const CPointerTools& Tools() const { return tools; }

 private:
  // CMarkerEditHost
  CHole* CurrentHole() override;
  bool IsWholeCourse() const override;
  bool CommitEdit(std::unique_ptr<CUndoAction> action, EditRepaint repaint,
                  UpdateHint hint) override;
  void Redraw() override;

  void UpdateScrollBars();
  void ClearReadouts();
  void ZoomChanged(bool changed);

  CHolmarkDoc& document;
  SCourseViewServices services;
  CHoleTransform transform;
  CZoomState zoom;
  // The client rectangle of the last paint.
  SRect client;
  CMarkerSelection selection;
  CMarkerReadout markerReadout;
  CPointerTools tools;
  CMarkerCommands markerCommands;
  CMarkerClipboard markerClipboard;
  CHeightOperations heightOperations;
};
