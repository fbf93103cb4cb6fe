#pragma once

#include <cstdint>
#include <vector>

#include "model/move_markers.h"
#include "view/pointer_tool.h"

class CHoleTransform;
class CMarker;
class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;

// What a drag of the selected markers works with: the hole, the selection it moves, the
// transform of the last paint and the marker read-out that follows it.
struct SMarkerDragContext {
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CHoleTransform& transform;
  CMarkerReadout& readout;
};

// The selected markers dragged by the pointer from the press point, the grabbed marker with
// them. Their feedback follows the pointer, the read-out shows where they would go, and the
// release moves them all as one undo step and empties the selection.
class CMarkerDrag : public CPointerGesture {
 public:
  // The grabbed marker joins the selection for the drag, without a box.
  CMarkerDrag(const SMarkerDragContext& context, SPoint pressPoint, std::int32_t grabbedId);

  void Preview(SPoint p, CDrawSurface& feedback) override;
  // The drag goes on; the next Preview draws where the markers are on the new picture.
  bool Repainted() override;
  SGestureEnd Finish(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // The selection is as it was before the press.
  void Cancel(CDrawSurface* feedback) override;

 protected:
  // A selected marker as the picture shows it: its pixel and its height above the base
  // altitude, in metres.
  struct SDragged {
    SPoint pixel;
    double height = 0;
  };

  // Draws (and so erases) the feedback of one marker for the pointer `offset` from the press.
  virtual void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const = 0;
  // Where the marker goes for the pointer `offset` from the press.
  virtual void Place(CMarker& marker, SPoint offset) const = 0;

  const CHoleTransform& Transform() const { return context.transform; }

 private:
  // The selected markers' pixels on the picture now.
  void TakePixels();
  void DrawAll(SPoint p, CDrawSurface& feedback) const;
  // Where the markers go for the pointer at p.
  MarkerChange ChangeAt(SPoint p) const;

  SMarkerDragContext context;
  SPoint pressPoint;
  // Where the feedback was drawn last; the press point while none is on the picture.
  SPoint lastPoint;
  bool drawn = false;
  std::int32_t grabbedId = 0;
  bool grabbedJoined = false;
  // Taken afresh after a repaint, which may have fitted the hole anew.
  bool pixelsStale = false;
  std::vector<SDragged> dragged;
};

// Across the ground: the boxes follow the pointer and the markers keep their altitude.
class CGroundDrag final : public CMarkerDrag {
 public:
  using CMarkerDrag::CMarkerDrag;

 private:
  void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const override;
  void Place(CMarker& marker, SPoint offset) const override;
};

// Up and down in height, while height lines are shown: pulling the pointer up raises the
// markers, their positions kept, and each shows the height line it will have once released.
class CHeightDrag final : public CMarkerDrag {
 public:
  using CMarkerDrag::CMarkerDrag;

 private:
  void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const override;
  void Place(CMarker& marker, SPoint offset) const override;
  // Metres the markers go up for the pointer `offset` from the press.
  double RaiseFor(SPoint offset) const;
};
