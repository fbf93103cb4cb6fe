#pragma once

#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"
#include "view/pointer_tool.h"

// Selects the black one-pixel pen in the inverting mode for as long as it lives, so that what is
// drawn meanwhile is erased by drawing it again.
class CInvertedPen {
 public:
  explicit CInvertedPen(CDrawSurface& surface);
  ~CInvertedPen();
  CInvertedPen(const CInvertedPen&) = delete;
  CInvertedPen& operator=(const CInvertedPen&) = delete;

 private:
  CDrawSurface& surface;
};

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
  // Erases the figure when it is on the picture and ends the drag.
  void End(CDrawSurface& surface);

  bool IsActive() const { return active; }
  bool IsDrawn() const { return drawn; }
  SPoint StartPoint() const { return start; }
  SPoint EndPoint() const { return end; }

 protected:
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
// area and for selecting markers.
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

// A drag that is only its rubber figure from the press point: the figure follows the pointer,
// and a repaint, which takes it off the picture, ends the drag.
template <class Figure>
class CRubberGesture : public CPointerGesture {
 public:
  void Preview(SPoint p, SPointerKeys, CDrawSurface& feedback) override {
    figure.Move(p, feedback);
  }
  bool Repainted() override {
    figure.Forget();
    return false;
  }
  void Cancel(CDrawSurface* feedback) override {
    if (feedback) figure.End(*feedback);
  }

 protected:
  explicit CRubberGesture(SPoint start) { figure.Start(start); }

  Figure figure;
};
