#pragma once

#include "platform/draw_surface.h"

// A band of rows of another surface: what is drawn lands only between the band's top and
// bottom, and a shape that cannot reach the band is not drawn at all. A picture drawn band by
// band, each band on the same surface, comes out as the picture drawn whole; each band can be
// handed on as soon as it is done.
class CBandSurface : public CDrawSurface {
 public:
  CBandSurface(CDrawSurface& surface, const SRect& band);
  ~CBandSurface() override;
  CBandSurface(const CBandSurface&) = delete;
  CBandSurface& operator=(const CBandSurface&) = delete;

  bool IsRecordedImage() const override { return surface.IsRecordedImage(); }
  std::int32_t PixelsPerInchY() const override { return surface.PixelsPerInchY(); }
  void FillRect(const SRect& rect, SRgb colour) override;
  void SelectPen(SRgb colour) override { surface.SelectPen(colour); }
  void SelectBrush(SRgb colour) override { surface.SelectBrush(colour); }
  void MoveTo(SPoint p) override;
  void LineTo(SPoint p) override;
  void Rectangle(const SRect& rect) override;
  void Polygon(std::span<const SPoint> points) override;
  void SetInvertMode(bool on) override { surface.SetInvertMode(on); }
  void SetClip(const SRect& rect) override;
  void RemoveClip() override;
  // The band's clip keeps the image to its rows.
  void DrawImage(const SImageView& image, const SImageTransform& placement,
                 double opacity) override {
    surface.DrawImage(image, placement, opacity);
  }
  void SelectFont(const SFontSpec& font) override { surface.SelectFont(font); }
  STextMetrics TextMetrics() const override { return surface.TextMetrics(); }
  std::int32_t TextWidth(std::string_view text) const override { return surface.TextWidth(text); }
  void TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) override {
    surface.TextOut(topLeft, text, style);
  }
  void CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                   const STextStyle& style) override {
    surface.CentredText(rect, text, placement, style);
  }

 private:
  // Whether a figure over the rows from top to bottom, both inside, may change pixels of the
  // band.
  bool Reaches(std::int32_t top, std::int32_t bottom) const;

  CDrawSurface& surface;
  SRect band;
  SPoint position;
};
