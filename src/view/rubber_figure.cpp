/*
 * Draws the line or rectangle that follows the pointer in inverting mode, where a second identical
 * pass restores the picture. Start only records the press point, each Move erases the old figure
 * and draws the new one, and End erases the last. The drawn flag tells whether a figure is on the
 * picture, so that an erasing pass never draws one instead.
 */
#include "view/rubber_figure.h"

#include <algorithm>

#include "view/draw_layout.h"

CInvertedPen::CInvertedPen(CDrawSurface& surface) : surface(surface) {
  surface.SetInvertMode(true);
  surface.SelectPen(kBlack);
}

CInvertedPen::~CInvertedPen() {
  surface.SetInvertMode(false);
}

void CRubberFigure::Start(SPoint p) {
  start = end = p;
  active = true;
  drawn = false;
}

void CRubberFigure::Move(SPoint p, CDrawSurface& surface) {
  if (!active) return;
  // Must come before the end point changes, as erasing has to retrace the lines drawn last.
  if (drawn) Draw(surface);
  end = p;
  Draw(surface);
  drawn = true;
}

void CRubberFigure::End(CDrawSurface& surface) {
  if (drawn) Draw(surface);
  drawn = false;
  active = false;
}

void CRubberFigure::Forget() {
  start = end = {};
  active = false;
  drawn = false;
}

void CRubberFigure::Draw(CDrawSurface& surface) const {
  const CInvertedPen pen(surface);
  DrawLines(surface);
}

void CRubberLine::Finish(CDrawSurface& surface) {
  if (IsActive()) End(surface);
}

void CRubberLine::DrawLines(CDrawSurface& surface) const {
  surface.MoveTo(StartPoint());
  surface.LineTo(EndPoint());
}

void CRubberRect::Finish(CDrawSurface& surface, const SRect& client) {
  if (!IsActive()) return;
  End(surface);
  // End leaves both points in place, so they can still be read here.
  const SPoint a = StartPoint();
  const SPoint b = EndPoint();
  result.left = std::max(std::min(a.x, b.x), client.left);
  result.right = std::min(std::max(a.x, b.x), client.right);
  result.top = std::max(std::min(a.y, b.y), client.top);
  result.bottom = std::min(std::max(a.y, b.y), client.bottom);
  // In a client rectangle 800 wide from 0, a drag from x 810 to 850 gives left 810 and right 800,
  // so both become 0.
  if (result.top >= result.bottom) result.top = result.bottom = 0;
  if (result.left >= result.right) result.left = result.right = 0;
}

void CRubberRect::Forget() {
  CRubberFigure::Forget();
  result = {};
}

void CRubberRect::DrawLines(CDrawSurface& surface) const {
  const SPoint a = StartPoint();
  const SPoint b = EndPoint();
  surface.MoveTo(a);
  surface.LineTo({b.x, a.y});
  surface.LineTo(b);
  surface.LineTo({a.x, b.y});
  surface.LineTo(a);
}
