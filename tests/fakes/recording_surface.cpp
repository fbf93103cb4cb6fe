/*
 * Turns drawing calls into a list of records that tests inspect instead of pixels. The Select,
 * clip and invert calls change the current state, and Record stamps that state on every entry, so
 * each one tells how it would have been drawn. Calls, Lines, Rectangles and Texts then filter the
 * list in drawing order.
 */
#include "recording_surface.h"

#include <algorithm>
#include <utility>

// Appends an entry with the current state and hands it back for the caller to fill in its own
// details. The reference points into the calls vector, so it is good only until the next Record.
SDrawCall& CRecordingSurface::Record(DrawOp op) {
  SDrawCall call{};
  call.op = op;
  call.pen = pen;
  call.brush = brush;
  call.invert = invert;
  call.clipped = clipped;
  call.clip = clip;
  calls.push_back(std::move(call));
  return calls.back();
}

void CRecordingSurface::FillRect(const SRect& rect, SRgb colour) {
  SDrawCall& call = Record(DrawOp::FillRect);
  call.rect = rect;
  call.colour = colour;
}

void CRecordingSurface::SelectPen(SRgb colour) {
  // State changes before Record here and in the other setters, so the entry of the change already
  // carries the new value.
  pen = colour;
  Record(DrawOp::SelectPen).colour = colour;
}

void CRecordingSurface::SelectBrush(SRgb colour) {
  brush = colour;
  Record(DrawOp::SelectBrush).colour = colour;
}

void CRecordingSurface::MoveTo(SPoint p) {
  position = p;
  Record(DrawOp::MoveTo).points = {p};
}

void CRecordingSurface::LineTo(SPoint p) {
  // Stored as start and end, which lets Lines read a segment without looking back for the MoveTo.
  // The position must move on only afterwards, or both points would be the same.
  Record(DrawOp::LineTo).points = {position, p};
  position = p;
}

void CRecordingSurface::Rectangle(const SRect& rect) {
  Record(DrawOp::Rectangle).rect = rect;
}

void CRecordingSurface::Polygon(std::span<const SPoint> points) {
  Record(DrawOp::Polygon).points.assign(points.begin(), points.end());
}

void CRecordingSurface::SetInvertMode(bool on) {
  invert = on;
  Record(DrawOp::InvertMode);
}

void CRecordingSurface::SetClip(const SRect& rect) {
  clipped = true;
  clip = rect;
  Record(DrawOp::SetClip).rect = rect;
}

void CRecordingSurface::RemoveClip() {
  clipped = false;
  clip = {};
  Record(DrawOp::RemoveClip);
}

void CRecordingSurface::DrawImage(const SImageView& image, const SImageTransform& placement,
                                  double opacity) {
  // The rectangle the image's corners span on the surface.
  double lowX = 1e300, lowY = 1e300, highX = -1e300, highY = -1e300;
  // All four corners are needed because a rotation can make any of them the extreme one. With m11
  // = 0, m12 = 1, m21 = -1, m22 = 0, dx = 50 and dy = 0, a 100 by 50 image spans (0, 0) to (50,
  // 100), its origin landing at (50, 0).
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{image.width, 0}, std::pair{0, image.height},
                             std::pair{image.width, image.height}}) {
    const double sx = x * placement.m11 + y * placement.m21 + placement.dx;
    const double sy = x * placement.m12 + y * placement.m22 + placement.dy;
    lowX = std::min(lowX, sx);
    lowY = std::min(lowY, sy);
    highX = std::max(highX, sx);
    highY = std::max(highY, sy);
  }
  SDrawCall& call = Record(DrawOp::DrawImage);
  // The casts cut towards zero: 10.9 becomes 10 and -0.5 becomes 0. The exact placement is kept
  // below.
  call.rect = {static_cast<std::int32_t>(lowX), static_cast<std::int32_t>(lowY),
               static_cast<std::int32_t>(highX), static_cast<std::int32_t>(highY)};
  call.opacity = opacity;
  call.imageWidth = image.width;
  call.imageHeight = image.height;
  call.imagePlacement = placement;
  // Copies the pixels, so the entry stays readable after the image is gone; rows are taken as
  // lying back to back. Without pixels or with an empty size, imagePixels stays empty.
  if (image.pixels && image.width > 0 && image.height > 0) {
    call.imagePixels.assign(image.pixels, image.pixels + static_cast<std::size_t>(image.width) *
                                                           static_cast<std::size_t>(image.height));
  }
}

void CRecordingSurface::SelectFont(const SFontSpec& font) {
  Record(DrawOp::SelectFont).font = font;
}

void CRecordingSurface::TextOut(SPoint topLeft, std::string_view text, const STextStyle& style) {
  SDrawCall& call = Record(DrawOp::TextOut);
  call.points = {topLeft};
  call.text = text;
  call.style = style;
}

void CRecordingSurface::CentredText(const SRect& rect, std::string_view text,
                                    TextPlacement placement, const STextStyle& style) {
  SDrawCall& call = Record(DrawOp::CentredText);
  call.rect = rect;
  call.text = text;
  call.placement = placement;
  call.style = style;
}

std::vector<SDrawCall> CRecordingSurface::Calls(DrawOp op) const {
  std::vector<SDrawCall> found;
  for (const SDrawCall& call : calls) {
    if (call.op == op) found.push_back(call);
  }
  return found;
}

std::vector<SLine> CRecordingSurface::Lines() const {
  std::vector<SLine> lines;
  for (const SDrawCall& call : calls) {
    // The pen is the one stamped when the line was drawn, not the one selected now.
    if (call.op == DrawOp::LineTo) lines.push_back({call.points[0], call.points[1], call.pen});
  }
  return lines;
}

std::vector<SRect> CRecordingSurface::Rectangles() const {
  std::vector<SRect> rects;
  for (const SDrawCall& call : calls) {
    if (call.op == DrawOp::Rectangle) rects.push_back(call.rect);
  }
  return rects;
}

std::vector<std::string> CRecordingSurface::Texts() const {
  std::vector<std::string> texts;
  for (const SDrawCall& call : calls) {
    if (call.op == DrawOp::TextOut || call.op == DrawOp::CentredText) texts.push_back(call.text);
  }
  return texts;
}

// Forgets the entries but not the state: pen, brush, clip, invert mode and position carry over
// into what is drawn next.
void CRecordingSurface::Clear() {
  calls.clear();
}
