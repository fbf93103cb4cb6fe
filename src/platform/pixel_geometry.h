#pragma once

#include <algorithm>
#include <cstdint>

// A pixel in client coordinates: x grows to the right, y downward.
struct SPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const SPoint&, const SPoint&) = default;
};

// A pixel rectangle: left and top edges inside, right and bottom edges outside.
struct SRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(SPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  SRect Normalised() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }
  // The intersection; an empty rectangle when the two do not overlap.
  SRect Intersect(const SRect& other) const {
    SRect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
    return r.IsEmpty() ? SRect{} : r;
  }
  friend bool operator==(const SRect&, const SRect&) = default;
};
