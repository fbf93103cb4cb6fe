#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pixel_geometry.h"

// The pixels of a picture that one colour has covered so far, so that a dense hole's markers
// landing on pixels already drawn in their colour need not be drawn again: the picture comes
// out the same, at the detail its pixels can show.
class CPixelCover {
 public:
  // Whether a hole of that many markers is drawn so: one marker or more to every 16 pixels of
  // the area. Smaller holes are drawn marker by marker, as a recording shows them.
  static bool IsDense(std::size_t markers, const SRect& area);

  // Nothing covered, over the area.
  void Reset(const SRect& area);
  // True when the pixel was not covered yet, or lies outside the area; covered from now on.
  bool Cover(SPoint p) {
    if (!area.Contains(p)) return true;
    const auto bit = static_cast<std::size_t>(p.y - area.top) * width +
                     static_cast<std::size_t>(p.x - area.left);
    std::uint64_t& word = bits[bit >> 6];
    const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
    if (word & mask) return false;
    word |= mask;
    return true;
  }

 private:
  SRect area;
  std::size_t width = 0;
  std::vector<std::uint64_t> bits;
};

// Whether a one-pixel step of a line, which draws only its first pixel, would draw nothing a
// marker's symbol there has not: the line between two markers a pixel or less apart.
inline bool IsWithinAPixel(SPoint a, SPoint b) {
  return a.x - b.x <= 1 && b.x - a.x <= 1 && a.y - b.y <= 1 && b.y - a.y <= 1;
}
