#include "view/pixel_cover.h"

namespace {
// A hole has at least one marker to this many pixels to be drawn at the detail of its pixels.
constexpr std::size_t kDensePixelsPerMarker = 16;
}  // namespace

bool CPixelCover::IsDense(std::size_t markers, const SRect& area) {
  if (area.IsEmpty()) return false;
  const auto pixels = static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height());
  return markers * kDensePixelsPerMarker >= pixels;
}

void CPixelCover::Reset(const SRect& covered) {
  area = covered.IsEmpty() ? SRect{} : covered;
  width = static_cast<std::size_t>(area.Width());
  bits.assign((width * static_cast<std::size_t>(area.Height()) + 63) / 64, 0);
}
