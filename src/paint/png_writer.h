#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

// The bytes of a PNG file of 8-bit RGB samples, written for speed: every row filtered by its
// left neighbour, which turns the plain background of a course picture into runs of zeros, and
// deflated at a low level. The rows are cut into strips that are deflated side by side, each
// on a thread of its own, and joined into the one stream PNG wants.
class CPngWriter {
 public:
  // As many strips as the picture is worth: one per core for a large picture, one for a small.
  static int StripsFor(int width, int height);
  // Whether a picture of that size fits in one image chunk, however badly it packs.
  static bool Takes(int width, int height);

  // How the rows are shared out among the strips.
  enum class StripSharing {
    // So that the strips are done together when deflating is all there is to do: the last
    // strip, deflated the quicker, takes more rows.
    ForDeflating,
    // Even strips, for when drawing the picture's band of each strip costs more than deflating.
    Even,
  };
  // A picture of the given size, which Takes(), in the given number of strips, at most one
  // per row and at least one.
  CPngWriter(int width, int height, int strips, StripSharing sharing = StripSharing::ForDeflating);

  int Strips() const { return static_cast<int>(parts.size()); }
  struct SRows {
    int first = 0;
    int end = 0;
  };
  // The rows [first, end) of a strip.
  SRows Rows(int strip) const;
  // Filters and deflates the strip's rows of the picture, a 32-bit RGB image of the writer's
  // size. A strip between the first and the last also reads the rows just above it, which must
  // be final by then. Different strips may be deflated on different threads at once.
  void Deflate(const QImage& image, int strip);
  // The file, once every strip is deflated; empty when one could not be. Called once.
  QByteArray Finish();

  // Rows [first, end) of the picture, deflated on their own. A strip ends on a byte boundary
  // without closing the stream, unless it is the last, so that the strips read as one stream.
  struct SStrip {
    int first = 0;
    int end = 0;
    bool last = false;
    QByteArray deflated;
    // The checksum of the strip's filtered rows; of no rows, to begin with.
    std::uint32_t adler = 1;
    bool done = false;
  };

 private:
  int width;
  int height;
  std::vector<SStrip> parts;
  // The file so far, with the first strip; the others join it when all are done.
  QByteArray out;
  qsizetype idatStart = 0;
};

// The image as the bytes of a PNG file, with as many strips as it is worth. Images with
// transparent pixels are written by Qt's own writer, with an alpha channel. Empty when the
// image is null or cannot be written.
QByteArray EncodePng(const QImage& image);

// The same, with the rows cut into the given number of strips (at most one per row), each
// but the first deflated on a thread of its own. The bytes decode to the same pixels whatever
// the number.
QByteArray EncodePngInStrips(const QImage& image, int strips);
