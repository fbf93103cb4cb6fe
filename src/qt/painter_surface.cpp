#include "qt/painter_surface.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPolygon>
#include <QString>

namespace {

QColor ToColour(SRgb c) {
  return QColor(c.r, c.g, c.b);
}

QRect ToRect(const SRect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QString ToText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsRecorder(const QPaintDevice& device) {
  switch (device.devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget:
      return false;
    default:
      return true;
  }
}

}  // namespace

CPainterSurface::CPainterSurface(QPaintDevice& device)
    : device(device), painter(&device), recorded(IsRecorder(device)) {
  font.setFamily(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
}

CPainterSurface::~CPainterSurface() = default;

std::int32_t CPainterSurface::PixelsPerInchY() const {
  return device.logicalDpiY();
}

void CPainterSurface::UsePen() {
  if (penSet && painterPen == pen) return;
  QPen qpen(ToColour(pen));
  qpen.setWidth(1);
  qpen.setCosmetic(true);
  // Lines leave out their end pixel, so that joined lines touch each pixel once.
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(qpen);
  painterPen = pen;
  penSet = true;
}

void CPainterSurface::UseBrush() {
  if (brushSet && painterBrush == brush) return;
  painter.setBrush(ToColour(brush));
  painterBrush = brush;
  brushSet = true;
}

void CPainterSurface::FillRect(const SRect& rect, SRgb colour) {
  painter.fillRect(ToRect(rect), ToColour(colour));
}

void CPainterSurface::LineTo(SPoint p) {
  UsePen();
  const SPoint from = position;
  position = p;
  // Qt leaves out the pixel at the right or bottom end of a line, whichever way it runs. A
  // straight line drawn leftward or upward is drawn one pixel on instead, so that it keeps its
  // first pixel and leaves out its last, and the corners of outlines are each drawn once.
  if (from.y == p.y && p.x < from.x) {
    painter.drawLine(p.x + 1, p.y, from.x + 1, p.y);
  } else if (from.x == p.x && p.y < from.y) {
    painter.drawLine(p.x, p.y + 1, p.x, from.y + 1);
  } else {
    painter.drawLine(from.x, from.y, p.x, p.y);
  }
}

void CPainterSurface::Rectangle(const SRect& rect) {
  if (rect.IsEmpty()) return;
  if (pen == brush) {
    // A square of one colour, as every marker symbol is.
    painter.fillRect(ToRect(rect), ToColour(brush));
    return;
  }
  UsePen();
  UseBrush();
  // The outline runs on the last pixels inside the right and bottom edges.
  painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void CPainterSurface::Polygon(std::span<const SPoint> points) {
  if (points.empty()) return;
  UsePen();
  UseBrush();
  corners.resize(static_cast<qsizetype>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    corners[static_cast<qsizetype>(i)] = QPoint(points[i].x, points[i].y);
  }
  painter.drawPolygon(corners, Qt::OddEvenFill);
}

void CPainterSurface::SetInvertMode(bool on) {
  if (recorded) return;
  painter.setCompositionMode(on ? QPainter::RasterOp_NotDestination
                                : QPainter::CompositionMode_SourceOver);
}

void CPainterSurface::SetClip(const SRect& rect) {
  painter.setClipRect(ToRect(rect));
}

void CPainterSurface::RemoveClip() {
  painter.setClipping(false);
}

void CPainterSurface::SelectFont(const SFontSpec& spec) {
  // A negative height asks for the character height, a positive one for the cell height.
  if (spec.height < 0) {
    font.setPixelSize(-spec.height);
  } else if (spec.height > 0) {
    font.setPixelSize(spec.height);
  }
  font.setWeight(static_cast<QFont::Weight>(spec.weight));
  painter.setFont(font);
}

STextMetrics CPainterSurface::TextMetrics() const {
  const QFontMetrics metrics(font, &device);
  return {metrics.height(), metrics.leading(), metrics.averageCharWidth()};
}

void CPainterSurface::UseTextStyle(const STextStyle& style) {
  painter.setPen(ToColour(style.colour));
  penSet = false;
  painter.setBackgroundMode(style.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter.setBackground(ToColour(style.background));
}

void CPainterSurface::TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) {
  UseTextStyle(style);
  const QFontMetrics metrics(font, &device);
  painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), ToText(text));
}

void CPainterSurface::CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                                  const STextStyle& style) {
  UseTextStyle(style);
  const int vertical = placement == TextPlacement::TopCentre ? Qt::AlignTop : Qt::AlignVCenter;
  painter.drawText(ToRect(rect),
                   Qt::AlignHCenter | vertical | Qt::TextSingleLine | Qt::TextDontClip,
                   ToText(text));
}
