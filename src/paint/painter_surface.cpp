#include "paint/painter_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
[[gnu::target("avx")]] void ClearUpperVectorHalves() {
  _mm256_zeroupper();
}
#endif

// Qt's fills and blends leave the upper halves of the AVX registers in use, and on some
// processors every SSE instruction after that pays a heavy penalty until they are cleared: the
// position arithmetic between two primitives of a hole ran ten times slower. Clearing them
// after each primitive costs one instruction.
void SettleAfterQt() {
#if defined(__x86_64__)
  static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  if (hasAvx) ClearUpperVectorHalves();
#endif
}

QColor ToColour(SRgb c) {
  return QColor(c.r, c.g, c.b);
}

QRect ToRect(const SRect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QString ToText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Images whose pixels are 32-bit words with the colour in the low 24 bits, at one device pixel
// per pixel, so that a pixel can be written without Qt.
QImage* DirectImage(QPaintDevice& device) {
  if (device.devType() != QInternal::Image) return nullptr;
  auto& image = static_cast<QImage&>(device);
  const QImage::Format format = image.format();
  const bool plain = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                     format == QImage::Format_ARGB32_Premultiplied;
  return plain && image.devicePixelRatio() == 1.0 ? &image : nullptr;
}

// A picture kept in an image of its own, drawn on through a painter surface.
class CImagePicture final : public CKeptPicture {
 public:
  CImagePicture(std::int32_t width, std::int32_t height)
      : image(width, height, QImage::Format_ARGB32_Premultiplied) {}

  std::unique_ptr<CDrawSurface> Draw() override {
    image.fill(Qt::transparent);
    return std::make_unique<CPainterSurface>(image);
  }
  SImageView Pixels() const override {
    // Rows of 32-bit pixels are never padded.
    return {image.width(), image.height(), reinterpret_cast<const std::uint32_t*>(image.constBits())};
  }

 private:
  QImage image;
};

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

CPainterSurface::CPainterSurface(QPainter& borrowed, std::int32_t pixelsPerInch)
    : device(*borrowed.device()),
      painter(borrowed),
      recorded(IsRecorder(device)),
      borrowedPainter(true),
      fontResolution(pixelsPerInch) {
  painter.save();
  font.setFamily(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
}

CPainterSurface::CPainterSurface(QPaintDevice& device, const SPictureStyle& style)
    : device(device),
      ownPainter(std::in_place, &device),
      painter(*ownPainter),
      recorded(style.recorded || IsRecorder(device)),
      antialiased(style.antialiased) {
  font.setFamily(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  if (antialiased) painter.setRenderHint(QPainter::Antialiasing);
  if (QImage* image = DirectImage(device); image && painter.isActive()) {
    // Beginning to paint made the pixels the image's own, so taking them moves nothing.
    pixels = image->bits();
    bytesPerLine = image->bytesPerLine();
    imageBounds = pixelBounds = image->rect();
    SetPixelBounds(pixelBounds);
  }
}

CPainterSurface::~CPainterSurface() {
  if (!ownPainter) painter.restore();
}

std::int32_t CPainterSurface::PixelsPerInchY() const {
  return fontResolution > 0 ? fontResolution : device.logicalDpiY();
}

void CPainterSurface::UsePen() {
  if (penSet && painterPen == pen) return;
  QPen qpen(ToColour(pen));
  qpen.setWidth(1);
  // A borrowed painter scales the drawing, and its lines with it: on paper a device pixel is
  // too thin to see.
  qpen.setCosmetic(!borrowedPainter);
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
  MarkDrawn(ToRect(rect));
  painter.fillRect(ToRect(rect), ToColour(colour));
  SettleAfterQt();
}

void CPainterSurface::LineTo(SPoint p) {
  const SPoint from = position;
  position = p;
  MarkLineDrawn(from, p);
  // Pixels set one by one have hard edges; smooth lines are Qt's.
  if (pixels && !antialiased && NearImage(from) && NearImage(p)) {
    LinePixels(from, p);
    return;
  }
  UsePen();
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
  SettleAfterQt();
}

bool CPainterSurface::NearImage(SPoint p) const {
  // Lines between such points are short enough to be walked pixel by pixel; longer ones are
  // left to Qt, which clips them first.
  constexpr int kReach = 4096;
  return p.x > imageBounds.left() - kReach && p.x < imageBounds.right() + kReach &&
         p.y > imageBounds.top() - kReach && p.y < imageBounds.bottom() + kReach;
}

namespace {

// Walks the pixels of a line from its first to just before its last, one per step along the
// longer axis, calling plot with the pixel's address; inside says whether a pixel may be drawn.
template <typename Inside, typename Plot>
void WalkLine(SPoint from, SPoint to, uchar* pixels, qsizetype bytesPerLine, Inside inside,
              Plot plot) {
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  const qsizetype rowStep = sy * bytesPerLine;
  uchar* row = pixels + from.y * bytesPerLine;
  int error = dx + dy;
  int x = from.x;
  int y = from.y;
  while (x != to.x || y != to.y) {
    if (inside(x, y)) plot(reinterpret_cast<quint32*>(row) + x);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
      row += rowStep;
    }
  }
}

}  // namespace

void CPainterSurface::LinePixels(SPoint from, SPoint to) {
  // Crosses, height lines, ticks, selection boxes and drag feedback are hundreds of thousands
  // of short lines in a large hole; each costs Qt far more than its few pixels. Steps from the
  // first pixel and leaves out the last, as every line here does.
  const quint32 value = 0xff000000u | (quint32{pen.r} << 16) | (quint32{pen.g} << 8) | pen.b;
  if (from.y == to.y) {
    if (from.y < bounds.top || from.y > bounds.bottom) return;
    // Leftward lines keep their first pixel too: the run is (to, from] then.
    const int first = std::max(from.x <= to.x ? from.x : to.x + 1, bounds.left);
    const int last = std::min(from.x <= to.x ? to.x - 1 : from.x, bounds.right);
    auto* row = reinterpret_cast<quint32*>(pixels + from.y * bytesPerLine);
    for (int x = first; x <= last; ++x) row[x] = inverting ? row[x] ^ 0x00ffffffu : value;
    return;
  }
  if (from.x == to.x) {
    if (from.x < bounds.left || from.x > bounds.right) return;
    // Upward lines keep their first pixel too: the run is (to, from] then.
    const int first = std::max(from.y <= to.y ? from.y : to.y + 1, bounds.top);
    const int last = std::min(from.y <= to.y ? to.y - 1 : from.y, bounds.bottom);
    uchar* row = pixels + first * bytesPerLine;
    for (int y = first; y <= last; ++y, row += bytesPerLine) {
      auto* pixel = reinterpret_cast<quint32*>(row) + from.x;
      *pixel = inverting ? *pixel ^ 0x00ffffffu : value;
    }
    return;
  }
  const auto within = [this](SPoint p) {
    return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
  };
  const auto everywhere = [](int, int) { return true; };
  const auto checked = [this](int x, int y) {
    return x >= bounds.left && x <= bounds.right && y >= bounds.top && y <= bounds.bottom;
  };
  const auto paint = [value](quint32* pixel) { *pixel = value; };
  const auto invert = [](quint32* pixel) { *pixel ^= 0x00ffffffu; };
  // Both ends inside: so is every pixel between them.
  if (within(from) && within(to)) {
    if (inverting) {
      WalkLine(from, to, pixels, bytesPerLine, everywhere, invert);
    } else {
      WalkLine(from, to, pixels, bytesPerLine, everywhere, paint);
    }
  } else if (inverting) {
    WalkLine(from, to, pixels, bytesPerLine, checked, invert);
  } else {
    WalkLine(from, to, pixels, bytesPerLine, checked, paint);
  }
}

void CPainterSurface::FillPixels(const SRect& rect, SRgb colour) {
  // Inclusive edges, as the bounds.
  const int left = std::max(rect.left, bounds.left);
  const int right = std::min(rect.right - 1, bounds.right);
  const int top = std::max(rect.top, bounds.top);
  const int bottom = std::min(rect.bottom - 1, bounds.bottom);
  if (left > right || top > bottom) return;
  const quint32 value =
      0xff000000u | (quint32{colour.r} << 16) | (quint32{colour.g} << 8) | colour.b;
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<quint32*>(pixels + y * bytesPerLine);
    std::fill(row + left, row + right + 1, value);
  }
}

void CPainterSurface::Rectangle(const SRect& rect) {
  if (rect.IsEmpty()) return;
  MarkDrawn(ToRect(rect));
  if (pen == brush && pixels && !inverting) {
    // A square of one colour, as every marker symbol is.
    FillPixels(rect, brush);
    return;
  }
  if (pen == brush) {
    painter.fillRect(ToRect(rect), ToColour(brush));
  } else {
    UsePen();
    UseBrush();
    // The outline runs on the last pixels inside the right and bottom edges.
    painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  }
  SettleAfterQt();
}

void CPainterSurface::Polygon(std::span<const SPoint> points) {
  if (points.empty()) return;
  UsePen();
  UseBrush();
  corners.resize(static_cast<qsizetype>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    corners[static_cast<qsizetype>(i)] = QPoint(points[i].x, points[i].y);
  }
  MarkDrawn(corners.boundingRect());
  painter.drawPolygon(corners, Qt::OddEvenFill);
  SettleAfterQt();
}

void CPainterSurface::SetInvertMode(bool on) {
  if (recorded) return;
  inverting = on;
  painter.setCompositionMode(on ? QPainter::RasterOp_NotDestination
                                : QPainter::CompositionMode_SourceOver);
}

void CPainterSurface::SetClip(const SRect& rect) {
  painter.setClipRect(ToRect(rect));
  SetPixelBounds(imageBounds.intersected(ToRect(rect)));
}

void CPainterSurface::RemoveClip() {
  painter.setClipping(false);
  SetPixelBounds(imageBounds);
}

void CPainterSurface::DrawImage(const SImageView& image, const SImageTransform& placement,
                                double opacity) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels || !(opacity > 0)) return;
  // The caller's pixels, read where they lie.
  const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                      static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32_Premultiplied);
  const QTransform transform(placement.m11, placement.m12, placement.m21, placement.m22,
                             placement.dx, placement.dy);
  painter.save();
  painter.setTransform(transform, true);
  painter.setOpacity(std::min(opacity, 1.0));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPoint(0, 0), pixels);
  painter.restore();
  MarkDrawn(transform.mapRect(QRect(0, 0, image.width, image.height)).adjusted(-1, -1, 1, 1));
  SettleAfterQt();
}

std::unique_ptr<CKeptPicture> CPainterSurface::KeepPicture(std::int32_t width,
                                                            std::int32_t height) {
  if (recorded || width <= 0 || height <= 0) return nullptr;
  return std::make_unique<CImagePicture>(width, height);
}

void CPainterSurface::MarkDrawn(const QRect& rect) {
  if (!trackingDrawn) return;
  drawnBounds.left = std::min(drawnBounds.left, rect.left());
  drawnBounds.top = std::min(drawnBounds.top, rect.top());
  drawnBounds.right = std::max(drawnBounds.right, rect.right());
  drawnBounds.bottom = std::max(drawnBounds.bottom, rect.bottom());
}

void CPainterSurface::MarkLineDrawn(SPoint from, SPoint to) {
  if (!trackingDrawn) return;
  // Lines drawn leftward or upward are shifted by a pixel, and smooth edges reach half a pixel
  // beyond the line: one pixel more on every side covers both.
  drawnBounds.left = std::min(drawnBounds.left, std::min(from.x, to.x) - 1);
  drawnBounds.top = std::min(drawnBounds.top, std::min(from.y, to.y) - 1);
  drawnBounds.right = std::max(drawnBounds.right, std::max(from.x, to.x) + 1);
  drawnBounds.bottom = std::max(drawnBounds.bottom, std::max(from.y, to.y) + 1);
}

QRect CPainterSurface::Drawn() const {
  if (!trackingDrawn) return QRect(0, 0, device.width(), device.height());
  if (drawnBounds.left > drawnBounds.right || drawnBounds.top > drawnBounds.bottom) return {};
  // Smooth edges reach half a pixel beyond a shape.
  const int margin = antialiased ? 1 : 0;
  const QRect reach = QRect(QPoint(drawnBounds.left, drawnBounds.top),
                            QPoint(drawnBounds.right, drawnBounds.bottom))
                          .adjusted(-margin, -margin, margin, margin);
  return reach.intersected(QRect(0, 0, device.width(), device.height()));
}

void CPainterSurface::SetPixelBounds(const QRect& rect) {
  pixelBounds = rect;
  bounds = {rect.left(), rect.top(), rect.right(), rect.bottom()};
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

std::int32_t CPainterSurface::TextWidth(std::string_view text) const {
  const QFontMetrics metrics(font, &device);
  return metrics.horizontalAdvance(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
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
  MarkDrawn(
      QRect(topLeft.x, topLeft.y, metrics.horizontalAdvance(ToText(text)) + 2, metrics.height() + 2)
          .adjusted(-1, -1, 1, 1));
  painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), ToText(text));
  SettleAfterQt();
}

void CPainterSurface::CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                                  const STextStyle& style) {
  UseTextStyle(style);
  // Centred text may run out of its rectangle on either side.
  MarkDrawn(QRect(QPoint(0, 0), QSize(device.width(), device.height())));
  const int vertical = placement == TextPlacement::TopCentre ? Qt::AlignTop : Qt::AlignVCenter;
  painter.drawText(ToRect(rect),
                   Qt::AlignHCenter | vertical | Qt::TextSingleLine | Qt::TextDontClip,
                   ToText(text));
  SettleAfterQt();
}
