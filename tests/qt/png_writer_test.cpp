/*
 * Encodes pictures with EncodePng and loads the bytes back through Qt's own PNG reader, so the
 * encoder is judged by an independent decoder. Opaque pictures of awkward shapes must return with
 * equal pixels and no alpha channel, while a premultiplied one must keep its transparency.
 */
#include "qt/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

namespace {

// Every pixel's colour in every 8-bit sample, so that a wrong filter or a lost byte shows.
QImage Noise(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  // The fixed seed gives the same picture on every run; the unsigned arithmetic wraps at 32 bits.
  // Colours come from the upper three bytes, because the low bits of such a generator repeat after
  // short periods.
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      image.setPixel(x, y, qRgb(state >> 24, (state >> 16) & 0xff, (state >> 8) & 0xff));
    }
  }
  return image;
}

QImage Picture() {
  QImage image(301, 97, QImage::Format_RGB32);
  image.fill(qRgb(235, 255, 235));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0, 128, 0));
  painter.drawLine(3, 90, 297, 4);
  painter.fillRect(40, 40, 7, 7, QColor(255, 200, 0));
  return image;
}

TEST(PngWriter, ReadsBackAsTheSamePixels) {
  // The last case has rows of 13 * 3 = 39 bytes, which QImage pads to 40, so a padding byte taken
  // for a sample would shift the pixels.
  const struct {
    const char* what;
    QImage image;
  } cases[] = {
      {"one pixel", Noise(1, 1, QImage::Format_RGB32)},
      {"noise", Noise(7, 5, QImage::Format_RGB32)},
      {"a wide row", Noise(1000, 2, QImage::Format_RGB32)},
      {"a tall column", Noise(1, 700, QImage::Format_RGB32)},
      {"a course picture", Picture()},
      {"24-bit rows", Noise(13, 11, QImage::Format_RGB888)},
  };
  for (const auto& c : cases) {
    const QByteArray png = EncodePng(c.image);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << c.what;
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG")) << c.what;
    EXPECT_FALSE(read.hasAlphaChannel()) << c.what;
    // QImage also compares formats, so both sides are brought to one format first.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              c.image.convertToFormat(QImage::Format_RGB32))
        << c.what;
  }
}

TEST(PngWriter, TransparencyIsKeptAndNothingGivesNothing) {
  QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setPixel(4, 5, qRgba(255, 0, 0, 255));
  QImage read;
  ASSERT_TRUE(read.loadFromData(EncodePng(image), "PNG"));
  EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
  EXPECT_EQ(read.pixel(4, 5), qRgba(255, 0, 0, 255));
  EXPECT_TRUE(EncodePng(QImage()).isEmpty());
}

}  // namespace
