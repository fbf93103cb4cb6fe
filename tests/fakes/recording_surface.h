#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_surface.h"

enum class DrawOp {
  FillRect,
  SelectPen,
  SelectBrush,
  MoveTo,
  LineTo,
  Rectangle,
  Polygon,
  InvertMode,
  SetClip,
  RemoveClip,
  SelectFont,
  TextOut,
  CentredText,
  DrawImage,
};

// One call on the surface, with the pen, brush and modes in force when it was made.
struct SDrawCall {
  DrawOp op;
  // FillRect, Rectangle, SetClip, CentredText; DrawImage: where the image's corners land.
  SRect rect;
  // DrawImage: its opacity, its pixels (rows from the top) and how they were placed.
  double opacity = 1;
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  std::vector<std::uint32_t> imagePixels;
  SImageTransform imagePlacement;
  // MoveTo: the point; LineTo: from and to; Polygon: the corners; TextOut: the top left.
  std::vector<SPoint> points;
  // FillRect, SelectPen, SelectBrush.
  SRgb colour{0, 0, 0};
  SRgb pen{0, 0, 0};
  SRgb brush{255, 255, 255};
  bool invert = false;
  bool clipped = false;
  SRect clip;
  std::string text;
  STextStyle style;
  TextPlacement placement = TextPlacement::TopCentre;
  SFontSpec font;
};

// A drawn line segment, as the tests look at them.
struct SLine {
  SPoint from;
  SPoint to;
  SRgb pen;
  friend bool operator==(const SLine&, const SLine&) = default;
};

// A draw surface that keeps every call with exact pixel coordinates. Text metrics are fixed
// (14 pixels high plus 2 of leading, 7 wide per character) so that layouts are deterministic.
class CRecordingSurface : public CDrawSurface {
 public:
  static constexpr STextMetrics kMetrics{14, 2, 7};

  explicit CRecordingSurface(bool recordedImage = false, std::int32_t pixelsPerInch = 96)
      : recordedImage(recordedImage), pixelsPerInch(pixelsPerInch) {}

  std::vector<SDrawCall> calls;

  bool IsRecordedImage() const override { return recordedImage; }
  std::int32_t PixelsPerInchY() const override { return pixelsPerInch; }
  void FillRect(const SRect& rect, SRgb colour) override;
  void SelectPen(SRgb colour) override;
  void SelectBrush(SRgb colour) override;
  void MoveTo(SPoint p) override;
  void LineTo(SPoint p) override;
  void Rectangle(const SRect& rect) override;
  void Polygon(std::span<const SPoint> points) override;
  void SetInvertMode(bool on) override;
  void SetClip(const SRect& rect) override;
  void RemoveClip() override;
  void DrawImage(const SImageView& image, const SImageTransform& placement,
                 double opacity) override;
  void SelectFont(const SFontSpec& font) override;
  STextMetrics TextMetrics() const override { return kMetrics; }
  void TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) override;
  void CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                   const STextStyle& style) override;

  std::vector<SDrawCall> Calls(DrawOp op) const;
  std::vector<SLine> Lines() const;
  std::vector<SRect> Rectangles() const;
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  SDrawCall& Record(DrawOp op);

  bool recordedImage;
  std::int32_t pixelsPerInch;
  SRgb pen{0, 0, 0};
  SRgb brush{255, 255, 255};
  bool invert = false;
  bool clipped = false;
  SRect clip;
  SPoint position;
};
