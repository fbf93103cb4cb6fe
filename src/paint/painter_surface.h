#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <limits>
#include <optional>

#include "platform/draw_surface.h"

class QPaintDevice;

// How a picture painted on pixels comes out.
struct SPictureStyle {
  // Smooth line edges, as a recorded picture comes out when it is rasterised.
  bool antialiased = false;
  // Drawn as a recorded picture is: no background of its own, so that what the caller left in
  // the image shows through.
  bool recorded = false;
};

// The draw surface on any Qt paint device: the course view's backing image, or a recorder of
// the picture such as an SVG generator. Draws until it is destroyed.
class CPainterSurface : public CDrawSurface {
 public:
  explicit CPainterSurface(QPaintDevice& device, const SPictureStyle& style = {});
  // Draws on a painter that is already active, such as one going through a printer's pages:
  // one pixel of the drawing is one unit of the painter's transform, the fonts are sized for
  // the given pixels per inch, and lines are one pixel of the drawing wide. The painter is left
  // as it was found.
  CPainterSurface(QPainter& painter, std::int32_t pixelsPerInch);
  CPainterSurface(const CPainterSurface&) = delete;
  CPainterSurface& operator=(const CPainterSurface&) = delete;
  ~CPainterSurface() override;

  // Images, pixmaps and widgets are drawn on; every other device records the picture.
  bool IsRecordedImage() const override { return recorded; }
  // The device's resolution, unless fonts are to be sized for another one.
  std::int32_t PixelsPerInchY() const override;
  // Fonts come out as on a device of this resolution; a recorder of a picture of the screen
  // takes the screen's.
  void SetFontResolution(std::int32_t pixelsPerInch) { fontResolution = pixelsPerInch; }
  // Keeps count of the pixels drawing calls may change from here on, for Drawn(). Off by
  // default: a picture of a large hole is hundreds of thousands of calls.
  void TrackDrawn() { trackingDrawn = true; }
  // The device pixels the drawing calls since TrackDrawn() may have changed, or an empty
  // rectangle; without tracking, the whole device.
  QRect Drawn() const;

  void FillRect(const SRect& rect, SRgb colour) override;
  void SelectPen(SRgb colour) override { pen = colour; }
  void SelectBrush(SRgb colour) override { brush = colour; }
  void MoveTo(SPoint p) override { position = p; }
  void LineTo(SPoint p) override;
  void Rectangle(const SRect& rect) override;
  void Polygon(std::span<const SPoint> points) override;
  // On a recorded image there are no pixels to invert; lines are drawn in the pen's colour.
  void SetInvertMode(bool on) override;
  void SetClip(const SRect& rect) override;
  void RemoveClip() override;
  void DrawImage(const SImageView& image, const SImageTransform& placement,
                 double opacity) override;
  // An image of premultiplied pixels, transparent until drawn on; none on a recorder.
  std::unique_ptr<CKeptPicture> KeepPicture(std::int32_t width, std::int32_t height) override;

  void SelectFont(const SFontSpec& font) override;
  STextMetrics TextMetrics() const override;
  std::int32_t TextWidth(std::string_view text) const override;
  void TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) override;
  void CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                   const STextStyle& style) override;

 private:
  // Puts the selected pen (and brush) on the painter when they are not there yet.
  void UsePen();
  void UseBrush();
  void UseTextStyle(const STextStyle& style);
  // A rectangle of one colour written straight into the image's pixels.
  void FillPixels(const SRect& rect, SRgb colour);
  // Whether a line end is close enough to the image to draw the line pixel by pixel.
  bool NearImage(SPoint p) const;
  // A line in the pen's colour, or inverting, written straight into the image's pixels.
  void LinePixels(SPoint from, SPoint to);
  void SetPixelBounds(const QRect& rect);
  // Counts the rectangle, cut to the clip, among the drawn pixels.
  void MarkDrawn(const QRect& rect);
  void MarkLineDrawn(SPoint from, SPoint to);

  QPaintDevice& device;
  std::optional<QPainter> ownPainter;
  QPainter& painter;
  bool recorded;
  // A borrowed painter scales the drawing: lines are then of the drawing's width.
  bool borrowedPainter = false;
  // The pixels of a 32-bit image, or null. Marker symbols are tens of thousands of squares of
  // a few pixels, and Qt's cost per call is many times that of filling them directly.
  uchar* pixels = nullptr;
  qsizetype bytesPerLine = 0;
  // Where pixels may be written: the image, within the clip rectangle while one is set.
  QRect pixelBounds;
  QRect imageBounds;
  // The same, inclusive at all four edges, for the line loops.
  struct SBounds {
    int left = 0, top = 0, right = -1, bottom = -1;
  } bounds;
  bool inverting = false;
  bool antialiased = false;
  bool trackingDrawn = false;
  // Inclusive at all four edges; empty while nothing was drawn.
  struct SDrawnBounds {
    int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::min();
  } drawnBounds;
  std::int32_t fontResolution = 0;
  SRgb pen{0, 0, 0};
  SRgb brush{255, 255, 255};
  bool penSet = false;
  SRgb painterPen{0, 0, 0};
  bool brushSet = false;
  SRgb painterBrush{255, 255, 255};
  SPoint position;
  QFont font;
  QPolygon corners;
};
