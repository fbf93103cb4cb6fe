#pragma once

#include <cstdint>
#include <vector>

#include "view/marker_readout.h"
#include "view/pointer_tool.h"
#include "view/rubber_figure.h"

class CHole;
class CHoleTransform;
class CHolmarkApp;
class CMarkerEditHost;
class CMarkerSelection;

// What the select tool works with: the hole and the commit, the selection it builds, the
// transform of the last paint, the marker read-out and the height-lines preference.
struct SSelectContext {
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CHoleTransform& transform;
  CMarkerReadout& readout;
  const CHolmarkApp& preferences;
  // The client rectangle of the last paint, which clips the selection rectangle.
  const SRect& client;
};

// Picks markers by click (Shift adds whole lines and areas, Ctrl toggles) or by rectangle, and
// drags the selected markers across the ground or, while height lines are shown, up and down
// in height. A drag is committed on release as one undo step of "move marker" actions.
class CSelectTool : public CPointerTool {
 public:
  // How far the pointer may wander from the press before the press becomes a drag.
  static constexpr std::int32_t kDragThreshold = 3;

  enum DragState : std::int32_t {
    Idle = 0,
    Pressed = 1,
    Moved = 2,
    FeedbackShown = 3,
  };

  explicit CSelectTool(const SSelectContext& context) : context(context) {}

  void Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void Move(SPoint p, CDrawSurface& feedback) override;
  SToolOutcome Release(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  bool Escape(CDrawSurface& feedback) override;
  void Repainted() override;
  void Cancel() override;

  DragState State() const { return dragState; }

 private:
  // A selected marker as the drag found it: its pixel and the pixel length of its height.
  struct SDragged {
    SPoint pixel;
    std::int32_t height = 0;
  };

  void SelectInRectangle(const SRect& area, CDrawSurface& feedback);
  void Click(const CHole& hole, std::int32_t markerId, SPointerKeys keys, CDrawSurface& feedback);
  // Adds the marker and draws its box; false when it was selected already.
  bool AddWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback);
  void RemoveWithBox(const CHole& hole, std::int32_t markerId, CDrawSurface& feedback);
  void EraseAllBoxes(const CHole& hole, CDrawSurface& feedback);
  void BeginDrag(const CHole& hole);
  void DrawFeedback(SPoint p, CDrawSurface& feedback);
  // Draws (and so erases) the feedback of every dragged marker for the pointer at p.
  void DrawDragFigures(SPoint p, CDrawSurface& feedback) const;
  void Commit(CHole& hole, SPoint p);
  SDragOffset OffsetAt(SPoint p) const;

  SSelectContext context;
  CRubberRect rectangle;
  DragState dragState = Idle;
  std::int32_t grabbedId = 0;
  // The grabbed marker joined the selection only for the drag.
  bool grabbedJoined = false;
  bool heightDrag = false;
  SPoint pressPoint;
  SPoint lastPoint;
  std::vector<SDragged> dragged;
};
