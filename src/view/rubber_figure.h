#pragma once

#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"

// Feedback that follows the pointer while the left button is held: drawn inverted with a black
// one-pixel pen, so that drawing it again erases it. The window keeps sending the pointer to
// the view until the button is released, even outside it.
class CRubberFigure {
 public:
  virtual ~CRubberFigure() = default;

  void Start(SPoint p);
  // Erases the figure where it was and draws it to the new end; only while active.
  void Move(SPoint p, CDrawSurface& surface);
  // The picture was painted again and took the figure with it: the drag is over.
  virtual void Forget();

  bool IsActive() const { return active; }
  bool IsDrawn() const { return drawn; }
  SPoint StartPoint() const { return start; }
  SPoint EndPoint() const { return end; }

 protected:
  // Erases the figure when it is on the picture and ends the drag.
  void End(CDrawSurface& surface);
  // The figure's lines from start to end; the pen and the inverting mode are set.
  virtual void DrawLines(CDrawSurface& surface) const = 0;

 private:
  void Draw(CDrawSurface& surface) const;

  SPoint start;
  SPoint end;
  bool active = false;
  bool drawn = false;
};

// The measure line, from the press point to the pointer.
class CRubberLine : public CRubberFigure {
 public:
  // Only while active.
  void Finish(CDrawSurface& surface);

 private:
  void DrawLines(CDrawSurface& surface) const override;
};

// The outline of the rectangle between the press point and the pointer, for zooming to an
// area and, later, for selecting markers.
class CRubberRect : public CRubberFigure {
 public:
  // Only while active: ends the drag and keeps the rectangle, normalised and clipped to the
  // client rectangle; an edge pair without room between them becomes 0, 0.
  void Finish(CDrawSurface& surface, const SRect& client);
  void Forget() override;
  // The rectangle of the last finished drag; all 0 after a paint.
  const SRect& Result() const { return result; }

 private:
  void DrawLines(CDrawSurface& surface) const override;

  SRect result;
};
