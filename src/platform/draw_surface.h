#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "model/marker_type.h"
#include "platform/pixel_geometry.h"

// A font by its description: sans-serif, in the system's character set.
struct SFontSpec {
  // Negative: the character height in pixels, as fonts are asked for by point size.
  std::int32_t height = 0;
  std::int32_t weight = 400;
  friend bool operator==(const SFontSpec&, const SFontSpec&) = default;
};

struct STextMetrics {
  std::int32_t height = 0;
  std::int32_t externalLeading = 0;
  std::int32_t averageCharWidth = 0;
};

struct STextStyle {
  SRgb colour{0, 0, 0};
  // An opaque text fills its cell with the background colour first.
  bool opaque = true;
  SRgb background{255, 255, 255};
  friend bool operator==(const STextStyle&, const STextStyle&) = default;
};

// Black on an opaque white cell, as a surface writes text unless told otherwise.
inline constexpr STextStyle kDefaultTextStyle{};
inline constexpr STextStyle kTransparentBlackText{{0, 0, 0}, false, {255, 255, 255}};

enum class TextPlacement {
  // Horizontally centred on the top edge of the rectangle.
  TopCentre,
  // Centred both ways on one line.
  Centre,
};

// Pixels of an image the caller keeps while it is drawn: 0xAARRGGBB words with the colour
// premultiplied by alpha, rows from the top.
struct SImageView {
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::uint32_t* pixels = nullptr;
};

// Where an image's pixel (x, y) lands on the surface: (x * m11 + y * m21 + dx,
// x * m12 + y * m22 + dy).
struct SImageTransform {
  double m11 = 1;
  double m12 = 0;
  double m21 = 0;
  double m22 = 1;
  double dx = 0;
  double dy = 0;

  static SImageTransform Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

class CDrawSurface;

// Pixels drawn once and shown again on later paints, such as the markers of a thumbnail: kept
// by the caller while what they show stays as it was.
class CKeptPicture {
 public:
  virtual ~CKeptPicture() = default;

  // A surface on the picture, wiped clear (transparent) first, with the picture's top left at
  // 0, 0; what it draws stays in the picture once it is gone.
  virtual std::unique_ptr<CDrawSurface> Draw() = 0;
  // The picture's pixels, for DrawImage.
  virtual SImageView Pixels() const = 0;
};

// What the course view and the hole list draw on: a window's backing image or a recorded
// picture for the clipboard. Lines leave out their end pixel; rectangles include their left
// and top edges and leave out the right and bottom ones.
class CDrawSurface {
 public:
  virtual ~CDrawSurface() = default;

  virtual bool IsRecordedImage() const = 0;
  virtual std::int32_t PixelsPerInchY() const = 0;

  virtual void FillRect(const SRect& rect, SRgb colour) = 0;
  // A solid pen one pixel wide, and a solid brush.
  virtual void SelectPen(SRgb colour) = 0;
  virtual void SelectBrush(SRgb colour) = 0;
  virtual void MoveTo(SPoint p) = 0;
  virtual void LineTo(SPoint p) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void Rectangle(const SRect& rect) = 0;
  virtual void Polygon(std::span<const SPoint> points) = 0;
  // While on, lines invert every pixel they touch, so drawing them twice erases them.
  virtual void SetInvertMode(bool on) = 0;
  virtual void SetClip(const SRect& rect) = 0;
  virtual void RemoveClip() = 0;
  // Draws the image under the transform, smoothed, over what is there, at the opacity (0 to
  // 1); inside the clip.
  virtual void DrawImage(const SImageView& image, const SImageTransform& placement,
                         double opacity) = 0;
  // A picture of the size whose pixels are kept, drawn as this surface draws; none on a surface
  // that keeps no pixels of its own, such as a recording.
  virtual std::unique_ptr<CKeptPicture> KeepPicture(std::int32_t width, std::int32_t height) {
    (void)width;
    (void)height;
    return nullptr;
  }

  virtual void SelectFont(const SFontSpec& font) = 0;
  virtual STextMetrics TextMetrics() const = 0;
  // How wide the text comes out in the selected font; by default its length in average
  // characters.
  virtual std::int32_t TextWidth(std::string_view text) const {
    return TextMetrics().averageCharWidth * static_cast<std::int32_t>(text.size());
  }
  virtual void TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) = 0;
  virtual void CentredText(const SRect& rect, std::string_view text, TextPlacement placement,
                           const STextStyle& style) = 0;
};
