#pragma once

#include <cstdint>
#include <memory>

#include "view/pointer_tool.h"

class CHole;
class CHoleTransform;
class CHolmarkApp;
class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;
class CSnapIndex;

// What the select tool works with: the hole, the selection it builds, the transform of the last
// paint, the marker read-out and the height-lines preference.
struct SSelectContext {
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CHoleTransform& transform;
  CMarkerReadout& readout;
  const CHolmarkApp& preferences;
  // The client rectangle of the last paint, which clips the selection rectangle.
  const SRect& client;
  // The markers a dragged marker snaps to.
  CSnapIndex& snap;
};

// Picks markers by click (Shift adds whole lines and areas, Ctrl toggles) or by rectangle. A
// press on a marker that becomes a drag drags the selected markers across the ground or, while
// height lines are shown, up and down in height; with Ctrl and Shift held it drags a selection
// rectangle instead.
class CSelectTool : public CPointerTool {
 public:
  explicit CSelectTool(const SSelectContext& context) : context(context) {}

  // On a marker: a drag (with Ctrl+Shift a selection rectangle) or, on release, a click. On the
  // ground: a selection rectangle, or, with markers selected and no Shift, an empty selection.
  SPress Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // The click rules for the marker under the release point.
  void Click(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // The marker read-out shows the selection as it now is.
  AfterRelease Released() override;

 private:
  // The drag of the selected markers and the grabbed one, by the preference at the press.
  std::unique_ptr<CPointerGesture> StartDrag(SPoint pressPoint, std::int32_t grabbedId,
                                             bool heightDrag);
  // Adds the marker and draws its box; false when it was selected already.
  bool AddWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback);
  void RemoveWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback);
  void EraseAllBoxes(const CHole& hole, CDrawSurface& feedback);

  SSelectContext context;
};
