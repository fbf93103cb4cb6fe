#pragma once

#include <cstdint>
#include <vector>

// An image of 0xAARRGGBB words, the colour premultiplied by its alpha (the layout Qt names
// ARGB32_Premultiplied), rows from the top. A transparent pixel is 0.
struct SArgbImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;

  static SArgbImage Transparent(std::int32_t width, std::int32_t height);
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

// One opaque or translucent colour as the image stores it.
std::uint32_t PremultipliedArgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                std::uint8_t alpha);
