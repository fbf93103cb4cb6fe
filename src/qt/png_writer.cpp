#include "qt/png_writer.h"

#include <zlib.h>

#include <QBuffer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Deflating fast: the filtered rows of a course picture are mostly zeros.
constexpr int kDeflateLevel = 2;
// Negative window bits ask zlib for bare deflate data, which strips can be joined from; the
// stream's own header and checksum are written here.
constexpr int kRawDeflate = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kWindowSize = std::size_t{1} << 15;
constexpr std::uint8_t kZlibMethod = 0x78;  // deflate with a 32 KiB window
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kColourTypeRgb = 2;
// A thread costs about as much as deflating a few kilobytes; below this a strip is not worth it.
constexpr double kBytesPerStrip = 512.0 * 1024.0;
// The largest chunk PNG allows, less room for the few bytes deflate adds to unpackable data.
constexpr double kLargestIdat = 0x7fffffff;
constexpr double kLargestFiltered = kLargestIdat - kLargestIdat / 64;

void PutBigEndian(QByteArray& out, std::uint32_t value) {
  const std::array<char, 4> bytes = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                     static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes.data(), bytes.size());
}

void PutChunkEnd(QByteArray& out, qsizetype typeStart) {
  const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + typeStart);
  const auto size = static_cast<uInt>(out.size() - typeStart);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, size)));
}

// A chunk: its length, its type and data, and the checksum over both.
void PutChunk(QByteArray& out, const char type[4], const char* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data, static_cast<qsizetype>(size));
  PutChunkEnd(out, start);
}

std::size_t FilteredRowSize(int width) {
  return 1 + 3 * static_cast<std::size_t>(width);
}

// One row as PNG stores it: a filter byte, then each sample less the one a pixel to its left.
void FilterRow(const QImage& image, int y, std::uint8_t* out) {
  const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  *out++ = kFilterSub;
  std::uint8_t r = 0, g = 0, b = 0;
  const int width = image.width();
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

// Rows [first, end) of the picture, deflated on their own. A strip ends on a byte boundary
// without closing the stream, unless it is the last, so that the strips read as one stream.
struct SStrip {
  int first = 0;
  int end = 0;
  bool last = false;
  QByteArray deflated;
  uLong adler = adler32(0, nullptr, 0);
  bool done = false;
};

// The rows above a strip are what an inflater has just produced when it reaches the strip:
// deflating against them lets the strip's first rows repeat the ones before.
bool PrimeWindow(z_stream& stream, const QImage& image, int first) {
  if (first == 0) return true;
  const std::size_t rowSize = FilteredRowSize(image.width());
  const int rows = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(first),
                                                          (kWindowSize + rowSize - 1) / rowSize));
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(rows) * rowSize);
  for (int i = 0; i < rows; ++i) {
    FilterRow(image, first - rows + i, seen.data() + static_cast<std::size_t>(i) * rowSize);
  }
  const std::size_t size = std::min(seen.size(), kWindowSize);
  return deflateSetDictionary(&stream, seen.data() + seen.size() - size, static_cast<uInt>(size)) ==
         Z_OK;
}

// The strip's rows filtered and deflated one by one, so that neither the filtered picture nor
// a buffer for the worst case is ever held whole.
bool DeflateRows(const QImage& image, SStrip& strip, z_stream& stream, QByteArray& out) {
  std::vector<std::uint8_t> row(FilteredRowSize(image.width()));
  std::array<std::uint8_t, 64 * 1024> chunk;
  int result = Z_OK;
  for (int y = strip.first; y <= strip.end; ++y) {
    const bool end = y == strip.end;
    if (!end) {
      FilterRow(image, y, row.data());
      strip.adler = adler32(strip.adler, row.data(), static_cast<uInt>(row.size()));
    }
    stream.next_in = end ? nullptr : row.data();
    stream.avail_in = end ? 0 : static_cast<uInt>(row.size());
    const int flush = !end ? Z_NO_FLUSH : strip.last ? Z_FINISH : Z_SYNC_FLUSH;
    do {
      stream.next_out = chunk.data();
      stream.avail_out = static_cast<uInt>(chunk.size());
      result = deflate(&stream, flush);
      // A call that finds nothing left to write after a full chunk is no error.
      if (result == Z_BUF_ERROR) result = Z_OK;
      if (result != Z_OK && result != Z_STREAM_END) return false;
      out.append(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<qsizetype>(chunk.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  return !strip.last || result == Z_STREAM_END;
}

bool DeflateStrip(const QImage& image, SStrip& strip, QByteArray& out) {
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kRawDeflate, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  bool written = false;
  try {
    written = PrimeWindow(stream, image, strip.first) && DeflateRows(image, strip, stream, out);
  } catch (const std::bad_alloc&) {
    written = false;
  }
  deflateEnd(&stream);
  return written;
}

// The two bytes before the deflate data: the method, then the level class and a check that
// makes the pair a multiple of 31.
void PutZlibHeader(QByteArray& out) {
  const int levelClass = kDeflateLevel < 2 ? 0 : kDeflateLevel < 6 ? 1 : kDeflateLevel == 6 ? 2 : 3;
  int flags = levelClass << 6;
  flags += 31 - (kZlibMethod * 256 + flags) % 31;
  out.append(static_cast<char>(kZlibMethod));
  out.append(static_cast<char>(flags));
}

QByteArray QtPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  const double filteredSize = (1.0 + 3.0 * image.width()) * image.height();
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return EncodePngInStrips(image,
                           std::clamp(static_cast<int>(filteredSize / kBytesPerStrip), 1, cores));
}

QByteArray EncodePngInStrips(const QImage& image, int strips) {
  if (image.isNull()) return {};
  if (image.hasAlphaChannel()) return QtPng(image);
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const double filteredSize = (1.0 + 3.0 * rgb.width()) * rgb.height();
  if (filteredSize > kLargestFiltered) return QtPng(image);

  const int height = rgb.height();
  const int count = std::clamp(strips, 1, height);
  std::vector<SStrip> parts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SStrip& strip = parts[static_cast<std::size_t>(i)];
    strip.first = static_cast<int>(std::int64_t{height} * i / count);
    strip.end = static_cast<int>(std::int64_t{height} * (i + 1) / count);
    strip.last = i == count - 1;
  }

  QByteArray out;
  // Room for a picture that packs ten to one, as course pictures do.
  out.reserve(static_cast<qsizetype>(filteredSize / 8) + 128);
  out.append("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  PutBigEndian(header, static_cast<std::uint32_t>(rgb.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits per sample, RGB, deflate, adaptive filtering, not interlaced.
  header.append(static_cast<char>(8));
  header.append(static_cast<char>(kColourTypeRgb));
  header.append(3, '\0');
  PutChunk(out, "IHDR", header.constData(), static_cast<std::size_t>(header.size()));
  const qsizetype idatStart = out.size();
  PutBigEndian(out, 0);
  out.append("IDAT", 4);
  PutZlibHeader(out);

  // The first strip goes straight after the header, the others into their own bytes on
  // threads of their own, or here when no thread can be had.
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    SStrip& strip = parts[i];
    try {
      workers.emplace_back(
          [&rgb, &strip] { strip.done = DeflateStrip(rgb, strip, strip.deflated); });
    } catch (const std::system_error&) {
      break;
    }
  }
  parts.front().done = DeflateStrip(rgb, parts.front(), out);
  for (std::size_t i = 1 + workers.size(); i < parts.size(); ++i) {
    parts[i].done = DeflateStrip(rgb, parts[i], parts[i].deflated);
  }
  for (std::thread& worker : workers) worker.join();

  uLong adler = parts.front().adler;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const SStrip& strip = parts[i];
    if (!strip.done) return {};
    if (i == 0) continue;
    out.append(strip.deflated);
    const auto stripSize = static_cast<z_off_t>(FilteredRowSize(rgb.width()) *
                                                static_cast<std::size_t>(strip.end - strip.first));
    adler = adler32_combine(adler, strip.adler, stripSize);
  }
  PutBigEndian(out, static_cast<std::uint32_t>(adler));
  const qsizetype idatSize = out.size() - idatStart - 8;
  if (idatSize > static_cast<qsizetype>(kLargestIdat)) return QtPng(image);
  for (int i = 0; i < 4; ++i) {
    out[idatStart + i] = static_cast<char>(static_cast<std::uint32_t>(idatSize) >> (24 - 8 * i));
  }
  PutChunkEnd(out, idatStart + 4);
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}
