/*
 * Turns presses, clicks and drags into changes of the marker selection, keeping the box around
 * each selected marker in step with it. Press only decides what a press may become; on a marker
 * the selection waits for the release or the drag. Boxes are drawn inverted, so a second drawing
 * erases them: each change of the selection has to be paired with exactly one drawing per marker.
 * The read-out is refreshed once, in Released, and not by the single changes.
 */
#include "view/select_tool.h"

#include "app/holmark_app.h"
#include "model/hole.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/marker_drag.h"
#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/rubber_figure.h"

namespace {

// False for no set at all, so Click falls back to adding the one marker.
bool IsLineOrArea(const CMarkerSet* set) {
  return set &&
         (set->displayMode == DisplayMode::Joined || set->displayMode == DisplayMode::FloodFilled);
}

// The rectangle dragged over the ground: the markers inside it join the selection.
class CSelectRectangle final : public CRubberGesture<CRubberRect> {
 public:
  CSelectRectangle(const SSelectContext& context, SPoint start)
      : CRubberGesture(start), context(context) {}

  SGestureEnd Finish(SPoint, SPointerKeys, CDrawSurface& feedback) override {
    figure.Finish(feedback, context.client);
    const SRect& area = figure.Result();
    if (!area.IsEmpty()) SelectInside(area, feedback);
    return {};
  }

 private:
  void SelectInside(const SRect& area, CDrawSurface& feedback) {
    const CInvertedPen pen(feedback);
    const CHoleTransform& t = context.transform;
    const std::int32_t s = t.SymbolSize();
    // The hole's markers in walking order, as the view places them.
    for (const SPlaced& place : t.Places()) {
      const SPoint p = t.PixelOf(place);
      // Add is tried last and is false for a marker already selected, whose box a second drawing
      // would erase.
      if (!area.Contains(p) || !context.selection.Add(place.markerId)) continue;
      DrawBoxOutline(feedback, p, s);
    }
  }

  SSelectContext context;
};

}  // namespace

SPress CSelectTool::Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  CHole* hole = context.host.CurrentHole();
  if (!hole) return SPress::Done();
  // An id of 0 means no marker was hit, here and in Click.
  if (const std::int32_t hit = context.transform.HitTest(p.x, p.y)) {
    if (keys.shift && keys.ctrl) {
      // Where markers lie close, every press lands on one: Ctrl+Shift drags a rectangle from
      // it all the same, and a click keeps its rules.
      return SPress::AwaitingDrag(
          [this, p] { return std::make_unique<CSelectRectangle>(context, p); });
    }
    // The selection changes on release: a click or the end of a drag.
    const bool heightDrag = context.preferences.ShowHeightLines();
    return SPress::AwaitingDrag(
        [this, p, hit, heightDrag] { return StartDrag(p, hit, heightDrag); });
  }
  // The rectangle only ever adds markers, so with Shift it extends the selection. Without Shift a
  // press on the ground first empties an existing selection and starts no rectangle; Ctrl alone
  // makes no difference here.
  if (context.selection.Empty() || keys.shift) {
    return SPress::Gesture(std::make_unique<CSelectRectangle>(context, p));
  }
  EraseAllBoxes(*hole, feedback);
  context.selection.Clear();
  return SPress::Done();
}

std::unique_ptr<CPointerGesture> CSelectTool::StartDrag(SPoint pressPoint, std::int32_t grabbedId,
                                                        bool heightDrag) {
  const SMarkerDragContext drag{context.host, context.selection, context.transform, context.readout,
                                context.snap};
  // The grabbed marker is passed by id because it need not be in the selection yet: the press has
  // left that unchanged.
  if (heightDrag) return std::make_unique<CHeightDrag>(drag, pressPoint, grabbedId);
  return std::make_unique<CGroundDrag>(drag, pressPoint, grabbedId);
}

void CSelectTool::Click(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  const CHole* hole = context.host.CurrentHole();
  const std::int32_t markerId = context.transform.HitTest(p.x, p.y);
  if (!hole || markerId == 0) return;
  // Shift is tested before Ctrl, so a click with both held follows the Shift rule.
  if (keys.shift) {
    // Shift takes a whole line or area, in its own order.
    const CMarkerSet* set = hole->FindSetOf(markerId);
    if (IsLineOrArea(set)) {
      for (const auto& marker : set->markers) AddWithBox(*hole, marker.markerId, feedback);
    } else {
      AddWithBox(*hole, markerId, feedback);
    }
  } else if (keys.ctrl) {
    if (context.selection.Contains(markerId)) {
      RemoveWithBox(*hole, markerId, feedback);
    } else {
      AddWithBox(*hole, markerId, feedback);
    }
  } else {
    // Erasing has to come before Clear, since the ids of the selection tell which boxes to draw
    // over. The clicked marker's own box goes too if it was selected, and AddWithBox draws it
    // afresh.
    EraseAllBoxes(*hole, feedback);
    context.selection.Clear();
    AddWithBox(*hole, markerId, feedback);
  }
}

AfterRelease CSelectTool::Released() {
  context.readout.Show(context.selection);
  return AfterRelease::Stay;
}

bool CSelectTool::AddWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback) {
  const CMarker* marker = hole.FindMarker(markerId);
  // The marker is looked up first, so an id the hole does not hold never enters the selection.
  if (!marker || !context.selection.Add(markerId)) return false;
  const CInvertedPen pen(feedback);
  DrawBoxOutline(feedback, context.transform.ToPixel(*marker), context.transform.SymbolSize());
  return true;
}

void CSelectTool::RemoveWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback) {
  if (const CMarker* marker = hole.FindMarker(markerId)) {
    const CInvertedPen pen(feedback);
    DrawBoxOutline(feedback, context.transform.ToPixel(*marker), context.transform.SymbolSize());
  }
  // Removed even when the hole no longer holds the marker, so that no stale id stays behind.
  context.selection.Remove(markerId);
}

// Draws each box a second time to erase it. This works only while the transform and symbol size
// are those the boxes were drawn with; otherwise the outlines would not coincide.
void CSelectTool::EraseAllBoxes(const CHole& hole, CDrawSurface& feedback) {
  const CInvertedPen pen(feedback);
  const std::int32_t s = context.transform.SymbolSize();
  for (const std::int32_t id : context.selection.Ids()) {
    if (const CMarker* marker = hole.FindMarker(id)) {
      DrawBoxOutline(feedback, context.transform.ToPixel(*marker), s);
    }
  }
}
