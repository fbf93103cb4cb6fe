#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/move_markers.h"
#include "view/pointer_tool.h"
#include "view/snap_index.h"
#include "view/snap_mark.h"

class CHoleTransform;
class CMarker;
class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;

// What a drag of the selected markers works with: the hole, the selection it moves, the
// transform of the last paint, the marker read-out that follows it and the markers the
// dragged one may snap to.
struct SMarkerDragContext {
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  const CHoleTransform& transform;
  CMarkerReadout& readout;
  CSnapIndex& snap;
};

// The selected markers dragged by the pointer from the press point, the grabbed marker with
// them. Their feedback follows the pointer, the read-out shows where they would go, and the
// release moves them all as one undo step and empties the selection.
class CMarkerDrag : public CPointerGesture {
 public:
  // The grabbed marker joins the selection for the drag, without a box.
  CMarkerDrag(const SMarkerDragContext& context, SPoint pressPoint, std::int32_t grabbedId);

  void Preview(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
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
  // Where the pointer takes the markers: the offset of their feedback from where the picture
  // shows them and, when the grabbed marker snapped to another, that marker and how far the
  // plane moves the grabbed one onto it.
  struct SAim {
    SPoint offset;
    std::optional<SSnapTarget> snapped{};
    double planeDx = 0;
    double planeDy = 0;
    // The caught marker's place, which the grabbed one takes exactly.
    double latitude = 0;
    double longitude = 0;
  };

  // Where the pointer at p with the keys takes the markers; by default by the pointer's
  // offset from the press.
  virtual SAim AimAt(SPoint p, SPointerKeys keys) const;
  // Draws (and so erases) the feedback of one marker for the aim's offset.
  virtual void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const = 0;
  // Where the marker goes for the aim.
  virtual void Place(CMarker& marker, const SAim& aim) const = 0;

  const CHoleTransform& Transform() const { return context.transform; }
  const SMarkerDragContext& Context() const { return context; }
  SPoint PressPoint() const { return pressPoint; }
  std::int32_t GrabbedId() const { return grabbedId; }
  // The grabbed marker on the picture: its pixel and its place in the plane.
  SPoint GrabbedPixel() const { return grabbedPixel; }
  double GrabbedX() const { return grabbedX; }
  double GrabbedY() const { return grabbedY; }

 private:
  // The selected markers' pixels on the picture now.
  void TakePixels();
  void DrawAll(SPoint offset, CDrawSurface& feedback) const;
  // Where the markers go for the aim.
  MarkerChange ChangeAt(const SAim& aim) const;

  SMarkerDragContext context;
  SPoint pressPoint;
  // The offset the feedback was drawn at last.
  SPoint lastOffset;
  bool drawn = false;
  std::int32_t grabbedId = 0;
  bool grabbedJoined = false;
  SPoint grabbedPixel;
  double grabbedX = 0;
  double grabbedY = 0;
  // Taken afresh after a repaint, which may have fitted the hole anew.
  bool pixelsStale = false;
  std::vector<SDragged> dragged;
  CSnapMark mark;
};

// Across the ground: the boxes follow the pointer and the markers keep their altitude. Within
// the snap radius of another marker the grabbed marker snaps onto it, taking its latitude and
// longitude exactly, and the other markers move as far; Ctrl lets it go where the pointer is.
class CGroundDrag final : public CMarkerDrag {
 public:
  using CMarkerDrag::CMarkerDrag;

 private:
  SAim AimAt(SPoint p, SPointerKeys keys) const override;
  void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const override;
  void Place(CMarker& marker, const SAim& aim) const override;
};

// Up and down in height, while height lines are shown: pulling the pointer up raises the
// markers, their positions kept, and each shows the height line it will have once released.
class CHeightDrag final : public CMarkerDrag {
 public:
  using CMarkerDrag::CMarkerDrag;

 private:
  void DrawFigure(const SDragged& marker, SPoint offset, CDrawSurface& feedback) const override;
  void Place(CMarker& marker, const SAim& aim) const override;
  // Metres the markers go up for the pointer `offset` from the press.
  double RaiseFor(SPoint offset) const;
};
