#include "view/select_tool.h"

#include <cstdlib>
#include <memory>

#include "app/holmark_app.h"
#include "history/undo_group.h"
#include "model/hole.h"
#include "view/draw_layout.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"

namespace {

// Selection boxes and drag feedback are drawn inverted in black, so that drawing them again
// erases them.
class CInvertedPen {
 public:
  explicit CInvertedPen(CDrawSurface& surface) : surface(surface) {
    surface.SetInvertMode(true);
    surface.SelectPen(kBlack);
  }
  ~CInvertedPen() { surface.SetInvertMode(false); }
  CInvertedPen(const CInvertedPen&) = delete;
  CInvertedPen& operator=(const CInvertedPen&) = delete;

 private:
  CDrawSurface& surface;
};

bool IsLineOrArea(const CMarkerSet* set) {
  return set && (set->displayMode == Joined || set->displayMode == FloodFilled);
}

}  // namespace

void CSelectTool::Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  CHole* hole = context.host.CurrentHole();
  if (!hole) return;
  // A release that never reached the view leaves its figure behind; it goes before the next.
  Escape(feedback);
  const std::int32_t hit = context.transform.HitTest(p.x, p.y);
  if (hit != 0) {
    // The selection changes on release: a click or the end of a drag.
    dragState = Pressed;
    grabbedId = hit;
    pressPoint = lastPoint = p;
    heightDrag = context.preferences.ShowHeightLines();
    return;
  }
  if (context.selection.Empty() || keys.shift) {
    rectangle.Start(p);
  } else {
    EraseAllBoxes(*hole, feedback);
    context.selection.Clear();
  }
}

void CSelectTool::Move(SPoint p, CDrawSurface& feedback) {
  const CHole* hole = context.host.CurrentHole();
  if (!hole) return;
  if (rectangle.IsActive()) {
    rectangle.Move(p, feedback);
    return;
  }
  if (dragState == Pressed && (std::abs(p.x - pressPoint.x) > kDragThreshold ||
                               std::abs(p.y - pressPoint.y) > kDragThreshold)) {
    dragState = Moved;
    // The grabbed marker moves with the others; it has no box while it moves.
    grabbedJoined = context.selection.Add(grabbedId);
    BeginDrag(*hole);
  }
  if (dragState == Moved || dragState == FeedbackShown) {
    DrawFeedback(p, feedback);
    context.readout.Show(context.selection, OffsetAt(p));
  }
}

SToolOutcome CSelectTool::Release(SPoint p, SPointerKeys keys, CDrawSurface& feedback) {
  CHole* hole = context.host.CurrentHole();
  if (!hole) return {};
  if (rectangle.IsActive()) {
    rectangle.Finish(feedback, context.client);
    const SRect& area = rectangle.Result();
    if (!area.IsEmpty()) SelectInRectangle(area, feedback);
  } else if (dragState == Pressed || dragState == Moved) {
    // Within the threshold: a click on the marker under the release point.
    dragState = Idle;
    if (const std::int32_t hit = context.transform.HitTest(p.x, p.y)) {
      Click(*hole, hit, keys, feedback);
    }
  } else if (dragState == FeedbackShown) {
    Commit(*hole, p);
  }
  context.readout.Show(context.selection);
  return {};
}

bool CSelectTool::Escape(CDrawSurface& feedback) {
  if (rectangle.IsActive()) {
    rectangle.Finish(feedback, context.client);
    return true;
  }
  if (dragState == Idle) return false;
  if (dragState == FeedbackShown) {
    const CInvertedPen pen(feedback);
    DrawDragFigures(lastPoint, feedback);
  }
  // The selection is as it was before the press.
  if (grabbedJoined) context.selection.Remove(grabbedId);
  grabbedJoined = false;
  dragState = Idle;
  context.readout.Show(context.selection);
  return true;
}

void CSelectTool::Repainted() {
  rectangle.Forget();
  // The feedback went with the old picture; the next move draws it afresh.
  if (dragState == FeedbackShown) {
    dragState = Moved;
    lastPoint = pressPoint;
  }
}

void CSelectTool::Cancel() {
  rectangle.Forget();
  dragState = Idle;
  grabbedJoined = false;
  dragged.clear();
}

void CSelectTool::SelectInRectangle(const SRect& area, CDrawSurface& feedback) {
  const CInvertedPen pen(feedback);
  const CHoleTransform& t = context.transform;
  const std::int32_t s = t.SymbolSize();
  // The hole's markers in walking order, as the view places them.
  for (const SPlaced& place : t.Places()) {
    const SPoint p = t.PixelOf(place);
    if (!area.Contains(p) || !context.selection.Add(place.markerId)) continue;
    DrawBoxOutline(feedback, p, s);
  }
}

void CSelectTool::Click(const CHole& hole, std::int32_t markerId, SPointerKeys keys,
                        CDrawSurface& feedback) {
  if (keys.shift) {
    // Shift takes a whole line or area, in its own order.
    const CMarkerSet* set = hole.FindSetOf(markerId);
    if (IsLineOrArea(set)) {
      for (const auto& marker : set->markers) AddWithBox(hole, marker.markerId, feedback);
    } else {
      AddWithBox(hole, markerId, feedback);
    }
  } else if (keys.ctrl) {
    if (context.selection.Contains(markerId)) {
      RemoveWithBox(hole, markerId, feedback);
    } else {
      AddWithBox(hole, markerId, feedback);
    }
  } else {
    EraseAllBoxes(hole, feedback);
    context.selection.Clear();
    AddWithBox(hole, markerId, feedback);
  }
}

bool CSelectTool::AddWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback) {
  const CMarker* marker = hole.FindMarker(markerId);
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
  context.selection.Remove(markerId);
}

void CSelectTool::EraseAllBoxes(const CHole& hole, CDrawSurface& feedback) {
  const CInvertedPen pen(feedback);
  const std::int32_t s = context.transform.SymbolSize();
  for (const std::int32_t id : context.selection.Ids()) {
    if (const CMarker* marker = hole.FindMarker(id)) {
      DrawBoxOutline(feedback, context.transform.ToPixel(*marker), s);
    }
  }
}

void CSelectTool::BeginDrag(const CHole& hole) {
  // The pixels stay put while the pointer moves; only the offset changes.
  dragged.clear();
  dragged.reserve(context.selection.Count());
  const CHoleTransform& t = context.transform;
  for (const std::int32_t id : context.selection.Ids()) {
    const CMarker* marker = hole.FindMarker(id);
    if (!marker) continue;
    dragged.push_back({t.ToPixel(*marker), t.PixelsForHeight(marker->altitude - t.BaseAltitude())});
  }
}

void CSelectTool::DrawFeedback(SPoint p, CDrawSurface& feedback) {
  if (p == lastPoint) return;
  const CInvertedPen pen(feedback);
  if (dragState == FeedbackShown) DrawDragFigures(lastPoint, feedback);
  DrawDragFigures(p, feedback);
  lastPoint = p;
  dragState = FeedbackShown;
}

void CSelectTool::DrawDragFigures(SPoint p, CDrawSurface& feedback) const {
  const std::int32_t s = context.transform.SymbolSize();
  const SPoint offset{p.x - pressPoint.x, p.y - pressPoint.y};
  for (const SDragged& d : dragged) {
    if (heightDrag) {
      // A stick standing up from the marker as tall as its height, with a tick on top; the
      // tick follows the pointer, so pulling up lifts it as the release will.
      const std::int32_t top = d.pixel.y - (d.height - offset.y);
      feedback.MoveTo(d.pixel);
      feedback.LineTo({d.pixel.x, top});
      feedback.MoveTo({d.pixel.x - s, top});
      feedback.LineTo({d.pixel.x + s + 1, top});
    } else {
      DrawBoxOutline(feedback, {d.pixel.x + offset.x, d.pixel.y + offset.y}, s);
    }
  }
}

SDragOffset CSelectTool::OffsetAt(SPoint p) const {
  return {p.x - pressPoint.x, p.y - pressPoint.y, heightDrag};
}

void CSelectTool::Commit(CHole& hole, SPoint p) {
  const SDragOffset offset = OffsetAt(p);
  auto group = std::make_unique<CUndoGroup>();
  for (const std::int32_t id : context.selection.Ids()) {
    const CMarker* marker = hole.FindMarker(id);
    if (!marker) continue;
    CMarker moved(*marker, true);
    ApplyDragOffset(moved, context.transform, offset);
    std::unique_ptr<CUndoAction> action;
    if (hole.MoveMarker(moved, id, &action)) group->Add(std::move(action));
  }
  dragState = Idle;
  grabbedJoined = false;
  dragged.clear();
  context.selection.Clear();
  context.host.Commit(std::move(group));
  context.host.Redraw();
}
