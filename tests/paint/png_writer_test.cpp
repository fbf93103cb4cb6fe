#include "paint/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every pixel's colour in every 8-bit sample, so that a wrong filter or a lost byte shows.
QImage Noise(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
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

// Rows of noise that come back every few rows, so that a strip's first rows are best deflated
// as copies of the rows before it, which the inflater has only from the strip above.
QImage RepeatedRows(int width, int height, int period) {
  const QImage rows = Noise(width, period, QImage::Format_RGB32);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, rows.pixel(x, y % period));
  }
  return image;
}

QImage Plain(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(235, 255, 235));
  return image;
}

QImage BigPicture() {
  QImage image(800, 700, QImage::Format_RGB32);
  image.fill(qRgb(235, 255, 235));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 60; ++i) {
    painter.setPen(QColor(i * 4, 128, 255 - i * 4));
    painter.drawLine(10, 10 + i * 11, 790, 40 + i * 11);
  }
  return image;
}

// What a PNG reader that trusts nothing checks: the signature, every chunk's checksum, and an
// image stream whose own checksum holds and which inflates to exactly the rows of the picture.
::testing::AssertionResult IsWholePng(const QByteArray& png, int width, int height) {
  if (!png.startsWith("\x89PNG\r\n\x1a\n")) return ::testing::AssertionFailure() << "signature";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.constData());
  const auto size = static_cast<std::size_t>(png.size());
  auto number = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  std::vector<std::uint8_t> stream;
  std::string types;
  for (std::size_t at = 8; at < size;) {
    if (size - at < 12) return ::testing::AssertionFailure() << "cut chunk at " << at;
    const std::size_t length = number(at);
    if (length > size - at - 12) return ::testing::AssertionFailure() << "chunk length " << length;
    const std::string type(png.constData() + at + 4, 4);
    const uLong crc = crc32(0, bytes + at + 4, static_cast<uInt>(length + 4));
    if (crc != number(at + 8 + length)) return ::testing::AssertionFailure() << type << " crc";
    if (type == "IDAT") stream.insert(stream.end(), bytes + at + 8, bytes + at + 8 + length);
    types += type + " ";
    at += 12 + length;
  }
  if (types.rfind("IHDR ", 0) != 0 || !types.ends_with("IEND ")) {
    return ::testing::AssertionFailure() << "chunks " << types;
  }
  const std::size_t expected = (1 + 3 * static_cast<std::size_t>(width)) * height;
  std::vector<std::uint8_t> rows(expected + 1);
  uLongf inflated = rows.size();
  const int result = uncompress(rows.data(), &inflated, stream.data(), stream.size());
  if (result != Z_OK) return ::testing::AssertionFailure() << "inflate gave " << result;
  if (inflated != expected) return ::testing::AssertionFailure() << inflated << " bytes inflated";
  return ::testing::AssertionSuccess();
}

TEST(PngWriter, ReadsBackAsTheSamePixels) {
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
      {"a picture big enough to share out", BigPicture()},
      {"all background", Plain(800, 1280)},
  };
  for (const auto& c : cases) {
    const QByteArray png = EncodePng(c.image);
    ASSERT_TRUE(IsWholePng(png, c.image.width(), c.image.height())) << c.what;
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG")) << c.what;
    EXPECT_FALSE(read.hasAlphaChannel()) << c.what;
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              c.image.convertToFormat(QImage::Format_RGB32))
        << c.what;
  }
}

// However the rows are shared out, the strips join into one stream that reads back exactly.
TEST(PngWriter, StripsJoinIntoTheSamePixels) {
  const struct {
    const char* what;
    QImage image;
    int strips;
  } cases[] = {
      {"an odd width in two strips", Noise(333, 50, QImage::Format_RGB32), 2},
      {"an odd height in three strips", Noise(64, 101, QImage::Format_RGB32), 3},
      {"one row asked for four strips", Noise(257, 1, QImage::Format_RGB32), 4},
      {"a strip for every row", Noise(9, 6, QImage::Format_RGB32), 6},
      {"more strips than rows", Noise(9, 5, QImage::Format_RGB32), 8},
      {"no strips asked for", Noise(9, 5, QImage::Format_RGB32), 0},
      {"rows repeating across two strips", RepeatedRows(101, 40, 3), 2},
      {"rows repeating across seven strips", RepeatedRows(37, 40, 5), 7},
      // Rows about as long as the deflate window: a strip sees the end of the row above only,
      // or that row and the end of the one before it.
      {"rows wider than the window", RepeatedRows(12000, 4, 1), 4},
      {"rows nearly as wide as the window", RepeatedRows(10000, 4, 1), 4},
      {"a course picture in two strips", Picture(), 2},
      {"a 24-bit picture in two strips", Noise(31, 17, QImage::Format_RGB888), 2},
  };
  for (const auto& c : cases) {
    const QByteArray png = EncodePngInStrips(c.image, c.strips);
    ASSERT_TRUE(IsWholePng(png, c.image.width(), c.image.height())) << c.what;
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG")) << c.what;
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              c.image.convertToFormat(QImage::Format_RGB32))
        << c.what;
  }
}

// The filter takes four pixels at a time and leaves the rest of a row to a plain loop; every
// width up to a few steps of four, with the row's last pixel next to a row of its own above.
TEST(PngWriter, EveryRowWidthReadsBack) {
  for (int width = 1; width <= 21; ++width) {
    const QImage image = Noise(width, 9, QImage::Format_RGB32);
    for (const int strips : {1, 2}) {
      const QByteArray png = EncodePngInStrips(image, strips);
      ASSERT_TRUE(IsWholePng(png, width, 9)) << width << " wide in " << strips;
      QImage read;
      ASSERT_TRUE(read.loadFromData(png, "PNG")) << width;
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image)
          << width << " wide in " << strips;
    }
  }
}

// Strips written by hand, the last first and each from a thread of its own, with the rows
// shared out evenly, as a picture drawn in bands does.
TEST(PngWriter, StripsDeflatedInAnyOrderJoinUp) {
  const QImage image = Noise(45, 31, QImage::Format_RGB32);
  for (const int strips : {2, 3}) {
    CPngWriter writer(image.width(), image.height(), strips, CPngWriter::StripSharing::Even);
    ASSERT_EQ(writer.Strips(), strips);
    int first = 0;
    for (int i = 0; i < strips; ++i) {
      EXPECT_EQ(writer.Rows(i).first, first);
      EXPECT_NEAR(writer.Rows(i).end - first, 31.0 / strips, 1.0);
      first = writer.Rows(i).end;
    }
    EXPECT_EQ(first, 31);
    for (int i = strips - 1; i >= 0; --i) {
      std::thread([&writer, &image, i] { writer.Deflate(image, i); }).join();
    }
    const QByteArray png = writer.Finish();
    ASSERT_TRUE(IsWholePng(png, image.width(), image.height())) << strips;
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image) << strips;
  }
  // A strip left out, or given a picture of another size, makes no file.
  CPngWriter missing(image.width(), image.height(), 2);
  missing.Deflate(image, 0);
  EXPECT_TRUE(missing.Finish().isEmpty());
  CPngWriter wrongSize(image.width(), image.height(), 2);
  wrongSize.Deflate(image, 0);
  wrongSize.Deflate(Noise(44, 31, QImage::Format_RGB32), 1);
  EXPECT_TRUE(wrongSize.Finish().isEmpty());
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
  EXPECT_TRUE(EncodePngInStrips(QImage(), 2).isEmpty());
}

}  // namespace
