#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_target.h"
#include "platform/document_host.h"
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
#include "view/zoom_navigation.h"
#include "view/zoom_state.h"

class CClipboard;
class CHeightDialog;
class CHolmarkApp;
class CHolmarkDoc;
class CPlanUnderlay;
class CReadoutSink;
class CViewWindow;

// What the course view reaches besides its document.
struct SCourseViewServices {
  const CHolmarkApp& app;
  CReadoutSink& readouts;
  CViewWindow& window;
  CClipboard& clipboard;
  CHeightDialog& heightDialog;
};

struct SElevationServices;
class CElevationHeights;

// Keys the course view answers itself.
enum class ViewKey {
  Delete,
  // Abandons the press under way; without one, takes the select tool.
  Escape,
  // The arrow keys move the view over the hole, an eighth of its size at a time.
  Left,
  Right,
  Up,
  Down,
};

// The course view without its window: paints the current hole or the whole course, zooms and
// scrolls, follows the document's update hints, hands the pointer to the tools and runs the
// commands on markers. The window turns its events into these calls and shows what is painted.
// The wheel, the middle button, Space with the left button and the arrow keys zoom and scroll
// through the same zoom state as the commands; the status bar hears what the tool in use does
// and what is selected.
class CCourseViewLogic : public CCommandTarget, private CMarkerEditHost, private CZoomHost {
 public:
  CCourseViewLogic(CHolmarkDoc& document, const SCourseViewServices& services);
  ~CCourseViewLogic() override;

  // Paints the picture into the client rectangle (for a course without holes, that it has no
  // data yet) and shows the offset read-outs. Ends the drags of the rubber figures, which the
  // picture wipes. False when nothing was drawn.
  bool Paint(CDrawSurface& surface, const SRect& clientRect);
  void OnUpdate(UpdateHint hint);
  // A scroll-bar event, by the platform's scroll codes.
  void OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition);

  // The pointer in client coordinates; feedback goes on the surface of the shown picture.
  void PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  // The pointer left the view: the status bar no longer speaks of the tool.
  void PointerLeft(CDrawSurface& feedback);
  void LeftButtonDown(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  void LeftButtonUp(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  // The middle button drags the view.
  void MiddleButtonDown(SPoint p);
  void MiddleButtonUp(SPoint p, CDrawSurface& feedback);
  // The wheel turned by `notches` (positive away from the user, parts of a notch from a
  // touchpad) with the pointer at p: zooms in or out with the ground under p kept there.
  void Wheel(SPoint p, double notches);
  // The right button asks for the view's menu at p. A marker there that is not selected becomes
  // the selection, with the select tool, so that the menu's commands act on it; Paste here aims
  // at p. False while a press is under way: no menu then.
  bool ContextMenuAt(SPoint p);
  // True when the view used the key.
  bool KeyDown(ViewKey key, CDrawSurface& feedback);

  // Selects those of the markers that the current hole holds, in place of the selection, with
  // the select tool where the measure tool would not keep them, and scrolls a zoomed picture
  // to show them (zooming right out when they cannot show whole). Nothing in whole-course
  // mode.
  void ShowMarkers(const std::vector<std::int32_t>& markerIds);

  // Zoom, tools, marker commands, the marker clipboard and the height operations.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;

  // Drawn under the markers of every paint (the imagery); none by default.
  void SetUnderlay(const CPlanUnderlay* drawnUnder) { underlay = drawnUnder; }
  // The windows "Heights from elevation model..." reaches; the command is there from now on.
  void SetElevationServices(const SElevationServices& elevationServices);

  const CZoomState& Zoom() const { return zoom; }
  const CHoleTransform& Transform() const { return transform; }
  const SRect& Client() const { return client; }
  ViewTool Tool() const { return tools.Tool(); }
  const CMarkerSelection& Selection() const { return selection; }
  const CPointerTools& Tools() const { return tools; }
  // The markers marked with the selection: the rest of its lines and areas.
  const std::vector<std::int32_t>& Alongside() const { return alongside; }

 private:
  // CMarkerEditHost
  CHole* CurrentHole() override;
  bool IsWholeCourse() const override;
  bool CommitEdit(std::unique_ptr<CUndoAction> action, EditRepaint repaint,
                  UpdateHint hint) override;
  void Redraw() override;
  void ShowStatusMessage(const std::string& text) override;
  // CZoomHost
  void ZoomChanged() override;

  // The command targets behind the view, in the order they are asked; absent ones are null.
  std::array<CCommandTarget*, 5> Targets();
  void UpdateScrollBars();
  void ClearReadouts();
  void ZoomChanged(bool changed);
  // Moves the picture by the offset, as far as the zoomed rectangle reaches; false when the
  // view is not zoomed.
  bool Scroll(SPoint offset);
  // After every event: the tool's hint while the pointer is over the view, and, once no press
  // is under way, the selection's summary and marks when the selection changed (always when
  // `always`).
  void FollowState(bool always = false);

  CHolmarkDoc& document;
  SCourseViewServices services;
  CHoleTransform transform;
  CZoomState zoom;
  // The client rectangle of the last paint.
  SRect client;
  CMarkerSelection selection;
  // The selection as the status bar and the marks show it.
  std::uint64_t shownSelection = 0;
  std::vector<std::int32_t> alongside;
  bool pointerInside = false;
  bool pointerSeen = false;
  // The ground the wheel zooms around while the pointer stays on its pixel: kept from the first
  // turn, so that whole pixels of scrolling do not add up over many turns.
  struct SWheelAnchor {
    SPoint pixel;
    SPlanePoint ground;
  };
  std::optional<SWheelAnchor> wheelAnchor;
  // Where Paste here puts the markers: the last pointer position over the view, or the middle of
  // the view before the pointer came.
  SPoint pastePoint;
  CMarkerReadout markerReadout;
  CPointerTools tools;
  CMarkerCommands markerCommands;
  CMarkerClipboard markerClipboard;
  CHeightOperations heightOperations;
  const CPlanUnderlay* underlay = nullptr;
  // The current hole as of the last update hint.
  const CHole* shownHole = nullptr;
  std::unique_ptr<CElevationHeights> elevation;
};
