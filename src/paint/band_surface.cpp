#include "paint/band_surface.h"

#include <algorithm>
#include <cstdint>

namespace {

// How far a shape's pixels may lie beyond its corners: a line's end is drawn a pixel on when
// it runs up or left, and a smooth edge reaches into the pixel beyond it.
constexpr std::int32_t kReach = 3;

}  // namespace

CBandSurface::CBandSurface(CDrawSurface& surface, const SRect& band)
    : surface(surface), band(band) {
  surface.SetClip(band);
}

CBandSurface::~CBandSurface() {
  surface.RemoveClip();
}

bool CBandSurface::Reaches(std::int32_t top, std::int32_t bottom) const {
  // Far outside the picture a figure's rows come near the limits of their type.
  return std::int64_t{bottom} + kReach >= band.top && std::int64_t{top} - kReach < band.bottom;
}

void CBandSurface::FillRect(const SRect& rect, SRgb colour) {
  if (Reaches(std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom))) {
    surface.FillRect(rect, colour);
  }
}

void CBandSurface::MoveTo(SPoint p) {
  position = p;
  surface.MoveTo(p);
}

void CBandSurface::LineTo(SPoint p) {
  const SPoint from = position;
  position = p;
  if (Reaches(std::min(from.y, p.y), std::max(from.y, p.y))) {
    surface.LineTo(p);
  } else {
    surface.MoveTo(p);
  }
}

void CBandSurface::Rectangle(const SRect& rect) {
  if (Reaches(std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom))) {
    surface.Rectangle(rect);
  }
}

void CBandSurface::Polygon(std::span<const SPoint> points) {
  if (points.empty()) return;
  const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](SPoint a, SPoint b) { return a.y < b.y; });
  if (Reaches(low->y, high->y)) surface.Polygon(points);
}

void CBandSurface::SetClip(const SRect& rect) {
  surface.SetClip(rect.Normalised().Intersect(band));
}

void CBandSurface::RemoveClip() {
  surface.SetClip(band);
}
