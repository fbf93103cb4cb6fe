/*
 * Makes blank images and packs single colours into their premultiplied pixel format.
 */
#include "imagery/argb_image.h"

SArgbImage SArgbImage::Transparent(std::int32_t width, std::int32_t height) {
  SArgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return image;
}

std::uint32_t PremultipliedArgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                std::uint8_t alpha) {
  const auto scale = [alpha](std::uint8_t c) {
    // Adding 127 rounds to the nearest value: 3 at alpha 128 gives 511 / 255 = 2, where plain
    // division gives 1.
    return static_cast<std::uint32_t>((c * alpha + 127) / 255);
  };
  return static_cast<std::uint32_t>(alpha) << 24 | scale(red) << 16 | scale(green) << 8 |
         scale(blue);
}
