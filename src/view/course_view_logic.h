#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_target.h"
#include "document/document_view.h"
#include "document/update_hint.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/comments_owner.h"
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
class CSetHeightWindow;
class CHolmarkApp;
class CHolmarkDoc;
class CImportCommands;
class CPictureClipboard;
class CPlanUnderlay;
class CReadoutSink;
class CViewWindow;
struct SImportServices;

// What the course view reaches besides its document.
struct SCourseViewServices {
  const CHolmarkApp& app;
  CReadoutSink& readouts;
  CViewWindow& window;
  CClipboard& clipboard;
  CSetHeightWindow& heightDialog;
  // Image to clipboard puts what the view shows there.
  CPictureClipboard& pictures;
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
// scrolls, follows the document's update hints, hands the pointer to the tools and runs every
// command of the view (markers, heights, imports, comments, its picture). The window turns its
// events into these calls and shows what is painted.
// The wheel, the middle button, Space with the left button and the arrow keys zoom and scroll
// through the same zoom state as the commands; the status bar hears what the tool in use does
// and what is selected.
class CCourseViewLogic : public CDocumentView,
                         public CCommandTarget,
                         private CMarkerEditHost,
                         private CZoomHost {
 public:
  CCourseViewLogic(CHolmarkDoc& document, const SCourseViewServices& services);
  // An open comments or import dialog outlives the view: it no longer reports to it.
  ~CCourseViewLogic() override;

  // Paints the picture into the client rectangle (for a course without holes, that it has no
  // data yet) and shows the offset read-outs. Ends the drags of the rubber figures, which the
  // picture wipes. False when nothing was drawn.
  bool Paint(CDrawSurface& surface, const SRect& clientRect);
  // The document changed: the view takes the steps the hint asks for (ViewUpdateForHint).
  void OnUpdate(UpdateHint hint) override;
  // A scroll-bar event, by the platform's scroll codes.
  void OnScroll(ScrollAxis axis, std::int32_t code, std::uint32_t thumbPosition);

  // The left button went down, the pointer moved, the left button came up, at p in client
  // coordinates; feedback goes on the surface of the shown picture.
  void PointerPress(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  void PointerMove(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  void PointerRelease(SPoint p, SPointerKeys keys, CDrawSurface& feedback);
  // The pointer left the view: the status bar no longer speaks of the tool.
  void PointerLeft(CDrawSurface& feedback);
  // The middle button drags the view.
  void MiddlePress(SPoint p);
  void MiddleRelease(SPoint p, CDrawSurface& feedback);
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

  // The comments dialog, which the factory makes when Comments ... opens it; without one the
  // view does not answer Comments ... .
  void SetCommentsFactory(CCommentsOwner::Factory factory);
  // The windows the imports reach; without them the view answers none of the import commands.
  void SetImportServices(const SImportServices& services);

  // Zoom, Paste here, tools, marker commands, the marker clipboard, the height operations, the
  // imports, the comments, the heights from an elevation model and the picture.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  // The view's own commands and those of its parts, which share none.
  std::vector<int> CommandIds() const override;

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

  // The command targets the view's logic is made of, asked in turn (const ones of a const view).
  template <typename Logic>
  static auto PartsOf(Logic& logic);
  void CopyPicture();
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
  std::unique_ptr<CCommentsOwner> comments;
  std::unique_ptr<CImportCommands> imports;
  const CPlanUnderlay* underlay = nullptr;
  // The current hole as of the last update hint.
  const CHole* shownHole = nullptr;
  std::unique_ptr<CElevationHeights> elevation;
};
