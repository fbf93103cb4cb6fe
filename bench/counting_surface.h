/*
 * Stands in for a real drawing target by tallying calls: fills, lines, rectangles, polygons,
 * images and texts each add one primitive, while pen, brush, font, clip and invert changes do
 * nothing. Totals run on until the caller resets them.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/draw_surface.h"

// A draw surface that only counts what it is asked to draw, so that benchmarks measure the
// drawing logic alone.
class CCountingSurface : public CDrawSurface {
 public:
  std::int64_t primitives = 0;
  // A mixed sum of coordinates and polygon corner counts, not a number of points; it can fall when
  // coordinates are negative.
  std::int64_t points = 0;

  bool IsRecordedImage() const override { return false; }
  std::int32_t PixelsPerInchY() const override { return 96; }
  void FillRect(const SRect&, SRgb) override { ++primitives; }
  void SelectPen(SRgb) override {}
  void SelectBrush(SRgb) override {}
  void MoveTo(SPoint p) override { points += p.x; }
  void LineTo(SPoint p) override {
    ++primitives;
    points += p.y;
  }
  void Rectangle(const SRect& rect) override {
    ++primitives;
    points += rect.left;
  }
  void Polygon(std::span<const SPoint> corners) override {
    ++primitives;
    points += static_cast<std::int64_t>(corners.size());
  }
  void SetInvertMode(bool) override {}
  void SetClip(const SRect&) override {}
  void RemoveClip() override {}
  void DrawImage(const SImageView&, const SImageTransform&, double) override { ++primitives; }
  void SelectFont(const SFontSpec&) override {}
  // The same metrics come back whatever font was selected, so layout that depends on them does not
  // vary with installed fonts.
  STextMetrics TextMetrics() const override { return {14, 2, 7}; }
  void TextOut(SPoint, std::string_view, const STextStyle&) override { ++primitives; }
  void CentredText(const SRect&, std::string_view, TextPlacement, const STextStyle&) override {
    ++primitives;
  }
};
