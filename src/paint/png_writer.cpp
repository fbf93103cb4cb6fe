#include "paint/png_writer.h"

#include <libdeflate.h>
#include <zlib.h>

#include <QBuffer>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Deflating fast: the filtered rows of a course picture are mostly zeros.
constexpr int kDeflateLevel = 2;
// Only zlib can end a strip on a byte boundary without closing the stream, so it deflates every
// strip but the last; libdeflate always closes its data, but packs about a third quicker and
// tighter, so it takes the last strip, with more rows, so that all strips end together.
constexpr int kZlibStripShare = 3;
constexpr int kLastStripShare = 4;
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

// Each sample less the one a pixel to its left, from `left` on: the sub filter of a row.
void SubtractLeft(const QRgb* line, int from, int width, QRgb left, std::uint8_t* out) {
  for (int x = from; x < width; ++x) {
    const QRgb pixel = line[x];
    *out++ = static_cast<std::uint8_t>(qRed(pixel) - qRed(left));
    *out++ = static_cast<std::uint8_t>(qGreen(pixel) - qGreen(left));
    *out++ = static_cast<std::uint8_t>(qBlue(pixel) - qBlue(left));
    left = pixel;
  }
}

// One row as PNG stores it: a filter byte, then each sample less the one a pixel to its left.
// A picture is millions of samples: four pixels at a time where the processor has the vector
// instructions for it.
void FilterRow(const QImage& image, int y, std::uint8_t* out) {
  const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  *out++ = kFilterSub;
  const int width = image.width();
  int x = 0;
  QRgb left = 0;
#if defined(__SSE2__)
  // Pixels are words of blue, green, red and unused bytes, lowest first; the row wants red,
  // green and blue. Each store writes eight bytes for six samples: the last pixel, whose
  // samples the last store would run past, is left to the plain loop.
  const __m128i red = _mm_set1_epi32(0xff);
  const __m128i green = _mm_set1_epi32(0xff00);
  const __m128i lowSamples = _mm_set1_epi64x(0xffffff);
  const __m128i highSamples = _mm_set1_epi64x(0xffffff000000);
  __m128i before = _mm_setzero_si128();
  for (; x + 4 < width; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
    const __m128i lefts = _mm_or_si128(_mm_slli_si128(pixels, 4), _mm_srli_si128(before, 12));
    const __m128i sub = _mm_sub_epi8(pixels, lefts);
    before = pixels;
    // Red to the lowest byte, blue to the third, green where it is.
    const __m128i rgb = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(sub, 16), red), _mm_and_si128(sub, green)),
        _mm_slli_epi32(_mm_and_si128(sub, red), 16));
    // Two pixels' six samples together in each half.
    const __m128i packed = _mm_or_si128(_mm_and_si128(rgb, lowSamples),
                                        _mm_and_si128(_mm_srli_epi64(rgb, 8), highSamples));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_srli_si128(packed, 8));
    out += 12;
  }
  if (x > 0) left = line[x - 1];
#endif
  SubtractLeft(line, x, width, left, out);
}

using SStrip = CPngWriter::SStrip;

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

// The strip's rows filtered and deflated one by one, so that neither the filtered rows nor a
// buffer for the worst case is ever held whole.
bool DeflateRows(const QImage& image, SStrip& strip, z_stream& stream, QByteArray& out) {
  std::vector<std::uint8_t> row(FilteredRowSize(image.width()));
  std::array<std::uint8_t, 64 * 1024> chunk;
  int result = Z_OK;
  for (int y = strip.first; y <= strip.end; ++y) {
    const bool end = y == strip.end;
    if (!end) {
      FilterRow(image, y, row.data());
      strip.adler = libdeflate_adler32(strip.adler, row.data(), row.size());
    }
    stream.next_in = end ? nullptr : row.data();
    stream.avail_in = end ? 0 : static_cast<uInt>(row.size());
    const int flush = end ? Z_SYNC_FLUSH : Z_NO_FLUSH;
    do {
      stream.next_out = chunk.data();
      stream.avail_out = static_cast<uInt>(chunk.size());
      result = deflate(&stream, flush);
      // A call that finds nothing left to write after a full chunk is no error.
      if (result == Z_BUF_ERROR) result = Z_OK;
      if (result != Z_OK) return false;
      out.append(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<qsizetype>(chunk.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  return true;
}

bool DeflateInnerStrip(const QImage& image, SStrip& strip, QByteArray& out) {
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kRawDeflate, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  const std::unique_ptr<z_stream, int (*)(z_streamp)> ended(&stream, &deflateEnd);
  return PrimeWindow(stream, image, strip.first) && DeflateRows(image, strip, stream, out);
}

using UCompressor = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;

// The last strip filtered whole and deflated in one go; it starts afresh, without the rows
// above, which costs a course picture a few hundred bytes.
bool DeflateLastStrip(const QImage& image, SStrip& strip, QByteArray& out) {
  const UCompressor compressor(libdeflate_alloc_compressor(kDeflateLevel),
                               &libdeflate_free_compressor);
  if (!compressor) return false;
  const std::size_t rowSize = FilteredRowSize(image.width());
  const std::size_t size = rowSize * static_cast<std::size_t>(strip.end - strip.first);
  const auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  for (int y = strip.first; y < strip.end; ++y) {
    FilterRow(image, y, rows.get() + static_cast<std::size_t>(y - strip.first) * rowSize);
  }
  strip.adler = libdeflate_adler32(strip.adler, rows.get(), size);
  // Room for a picture that packs four to one first, as course pictures do by far: memory for
  // the worst case is slow to come by. Then, for the rare picture that does not, that room.
  const qsizetype start = out.size();
  std::size_t written = 0;
  for (const std::size_t room :
       {size / 4 + 1024, libdeflate_deflate_compress_bound(compressor.get(), size)}) {
    out.resize(start + static_cast<qsizetype>(room));
    written =
        libdeflate_deflate_compress(compressor.get(), rows.get(), size, out.data() + start, room);
    if (written != 0) break;
  }
  out.resize(start + static_cast<qsizetype>(written));
  return written != 0;
}

bool DeflateStrip(const QImage& image, SStrip& strip, QByteArray& out) {
  try {
    return strip.last ? DeflateLastStrip(image, strip, out) : DeflateInnerStrip(image, strip, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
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

double FilteredSize(int width, int height) {
  return (1.0 + 3.0 * width) * height;
}

}  // namespace

int CPngWriter::StripsFor(int width, int height) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(static_cast<int>(FilteredSize(width, height) / kBytesPerStrip), 1, cores);
}

bool CPngWriter::Takes(int width, int height) {
  return width > 0 && height > 0 && FilteredSize(width, height) <= kLargestFiltered;
}

CPngWriter::CPngWriter(int width, int height, int strips, StripSharing sharing)
    : width(width), height(height), parts(static_cast<std::size_t>(std::clamp(strips, 1, height))) {
  const int count = static_cast<int>(parts.size());
  const bool even = sharing == StripSharing::Even;
  const std::int64_t innerShare = even ? 1 : kZlibStripShare;
  const std::int64_t shares = innerShare * (count - 1) + (even ? 1 : kLastStripShare);
  for (int i = 0, first = 0; i < count; ++i) {
    SStrip& strip = parts[static_cast<std::size_t>(i)];
    strip.first = first;
    strip.last = i == count - 1;
    // Every strip keeps at least one row.
    const auto share = static_cast<int>(height * innerShare * (i + 1) / shares);
    strip.end = strip.last ? height : std::clamp(share, first + 1, height - (count - 1 - i));
    first = strip.end;
  }
  const double filteredSize = FilteredSize(width, height);
  // Room for a picture that packs eight to one, as course pictures do.
  out.reserve(static_cast<qsizetype>(filteredSize / 8) + 128);
  out.append("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits per sample, RGB, deflate, adaptive filtering, not interlaced.
  header.append(static_cast<char>(8));
  header.append(static_cast<char>(kColourTypeRgb));
  header.append(3, '\0');
  PutChunk(out, "IHDR", header.constData(), static_cast<std::size_t>(header.size()));
  idatStart = out.size();
  PutBigEndian(out, 0);
  out.append("IDAT", 4);
  PutZlibHeader(out);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!parts[i].last) {
      parts[i].deflated.reserve(static_cast<qsizetype>(filteredSize / 8 / count) + 128);
    }
  }
}

CPngWriter::SRows CPngWriter::Rows(int strip) const {
  const SStrip& part = parts[static_cast<std::size_t>(strip)];
  return {part.first, part.end};
}

void CPngWriter::Deflate(const QImage& image, int strip) {
  SStrip& part = parts[static_cast<std::size_t>(strip)];
  // The first strip goes straight after the header, the others into their own bytes.
  part.done = image.format() == QImage::Format_RGB32 && image.width() == width &&
              image.height() == height &&
              DeflateStrip(image, part, strip == 0 ? out : part.deflated);
}

QByteArray CPngWriter::Finish() {
  uLong adler = parts.front().adler;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const SStrip& strip = parts[i];
    if (!strip.done) return {};
    if (i == 0) continue;
    out.append(strip.deflated);
    const auto stripSize = static_cast<z_off_t>(FilteredRowSize(width) *
                                                static_cast<std::size_t>(strip.end - strip.first));
    adler = adler32_combine(adler, strip.adler, stripSize);
  }
  PutBigEndian(out, static_cast<std::uint32_t>(adler));
  const qsizetype idatSize = out.size() - idatStart - 8;
  if (idatSize > static_cast<qsizetype>(kLargestIdat)) return {};
  for (int i = 0; i < 4; ++i) {
    out[idatStart + i] = static_cast<char>(static_cast<std::uint32_t>(idatSize) >> (24 - 8 * i));
  }
  PutChunkEnd(out, idatStart + 4);
  PutChunk(out, "IEND", nullptr, 0);
  return std::move(out);
}

QByteArray EncodePng(const QImage& image) {
  return EncodePngInStrips(image, CPngWriter::StripsFor(image.width(), image.height()));
}

QByteArray EncodePngInStrips(const QImage& image, int strips) {
  if (image.isNull()) return {};
  if (image.hasAlphaChannel() || !CPngWriter::Takes(image.width(), image.height())) {
    return QtPng(image);
  }
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  CPngWriter writer(rgb.width(), rgb.height(), strips);
  // The first strip is deflated here, the others on threads of their own, or here when no
  // thread can be had.
  std::vector<std::thread> workers;
  // No growing once a thread runs: a failure to grow would leave it unjoined.
  workers.reserve(static_cast<std::size_t>(writer.Strips()));
  for (int i = 1; i < writer.Strips(); ++i) {
    try {
      workers.emplace_back([&rgb, &writer, i] { writer.Deflate(rgb, i); });
    } catch (const std::system_error&) {
      break;
    }
  }
  writer.Deflate(rgb, 0);
  for (int i = 1 + static_cast<int>(workers.size()); i < writer.Strips(); ++i) {
    writer.Deflate(rgb, i);
  }
  for (std::thread& worker : workers) worker.join();
  QByteArray png = writer.Finish();
  // Deflating can only fail for memory, or for a picture too big for one chunk when it does
  // not pack at all, which Qt's writer then takes in several.
  return png.isEmpty() ? QtPng(image) : png;
}
