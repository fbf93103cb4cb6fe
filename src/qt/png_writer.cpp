#include "qt/png_writer.h"

#include <QBuffer>
#include <array>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {

// Deflating fast: the filtered rows of a course picture are mostly zeros.
constexpr int kDeflateLevel = 2;
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kColourTypeRgb = 2;

void PutBigEndian(QByteArray& out, std::uint32_t value) {
  const std::array<char, 4> bytes = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                     static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes.data(), bytes.size());
}

// A chunk: its length, its type and data, and the checksum over both.
void PutChunk(QByteArray& out, const char type[4], const char* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data, static_cast<qsizetype>(size));
  const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + start);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(size + 4))));
}

// One row as PNG stores it: a filter byte, then each sample less the one a pixel to its left.
void FilterRow(const QRgb* line, int width, std::vector<std::uint8_t>& row) {
  std::uint8_t* out = row.data();
  *out++ = kFilterSub;
  std::uint8_t r = 0, g = 0, b = 0;
  for (int x = 0; x < width; ++x) {
    const QRgb pixel = line[x];
    const auto red = static_cast<std::uint8_t>(qRed(pixel));
    const auto green = static_cast<std::uint8_t>(qGreen(pixel));
    const auto blue = static_cast<std::uint8_t>(qBlue(pixel));
    *out++ = static_cast<std::uint8_t>(red - r);
    *out++ = static_cast<std::uint8_t>(green - g);
    *out++ = static_cast<std::uint8_t>(blue - b);
    r = red;
    g = green;
    b = blue;
  }
}

// The image data: the filtered rows deflated one by one, so that neither the filtered picture
// nor a buffer for the worst case is ever held whole.
bool DeflateRows(const QImage& image, QByteArray& out) {
  z_stream stream{};
  if (deflateInit(&stream, kDeflateLevel) != Z_OK) return false;
  std::vector<std::uint8_t> row(1 + 3 * static_cast<std::size_t>(image.width()));
  std::array<std::uint8_t, 64 * 1024> chunk;
  int result = Z_OK;
  for (int y = 0; y <= image.height() && result == Z_OK; ++y) {
    const bool last = y == image.height();
    if (!last) FilterRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), row);
    stream.next_in = last ? nullptr : row.data();
    stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
    do {
      stream.next_out = chunk.data();
      stream.avail_out = static_cast<uInt>(chunk.size());
      result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<qsizetype>(chunk.size() - stream.avail_out));
    } while (stream.avail_out == 0 && result == Z_OK);
  }
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

QByteArray QtPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  if (image.hasAlphaChannel()) return QtPng(image);
  const QImage rgb = image.format() == QImage::Format_RGB32
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  // The deflated rows must fit the 32-bit length of a chunk: far beyond any picture here.
  const double filteredSize = (1.0 + 3.0 * rgb.width()) * rgb.height();
  if (filteredSize > 0x7fffffff) return QtPng(image);

  QByteArray compressed;
  if (!DeflateRows(rgb, compressed)) return {};
  QByteArray out;
  out.reserve(compressed.size() + 64);
  out.append("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  PutBigEndian(header, static_cast<std::uint32_t>(rgb.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(rgb.height()));
  // 8 bits per sample, RGB, deflate, adaptive filtering, not interlaced.
  header.append(static_cast<char>(8));
  header.append(static_cast<char>(kColourTypeRgb));
  header.append(3, '\0');
  PutChunk(out, "IHDR", header.constData(), static_cast<std::size_t>(header.size()));
  PutChunk(out, "IDAT", compressed.constData(), static_cast<std::size_t>(compressed.size()));
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}
