#include "paint/course_render.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "model/course.h"
#include "paint/band_surface.h"
#include "paint/painter_surface.h"
#include "paint/png_writer.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

// Bands of a PNG picture drawn side by side. Only the first and the last strip of the file
// need no rows but their own, so two at most.
constexpr int kMostBands = 2;

QColor BackgroundColour(const SPictureRequest& request) {
  return request.fillBackground
             ? QColor(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b)
             : QColor(Qt::transparent);
}

// The picture drawn on a surface, whole or band by band; false when there is nothing to draw.
bool DrawPicture(CDrawSurface& surface, const SPictureRequest& request) {
  CHoleTransform transform;
  const SDrawLayout layout = PrepareViewSurface(surface, request.client);
  return DrawCoursePicture(surface, request.course, request.wholeCourse, layout, *request.zoom,
                           request.preferences, request.options, transform)
      .has_value();
}

// An image of the picture's size, filled with its background; null when memory is short.
QImage BlankImage(const SPictureRequest& request, int width, int height) {
  // A filled picture has no transparent pixel: without an alpha channel it is smaller, and its
  // PNG quicker to write.
  QImage image(width, height,
               request.fillBackground ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  if (!image.isNull()) image.fill(BackgroundColour(request));
  return image;
}

// One strip of a PNG file: its band of the picture drawn, then deflated at once while the
// other bands are still being drawn. Every band runs over the whole hole, but draws only what
// reaches it, into the one image's rows it owns.
class CBandRender {
 public:
  // The bands share the pixels of the image, taken from it before any band is drawn.
  CBandRender(const SPictureRequest& request, const QImage& image, uchar* bits, CPngWriter& writer,
              int strip)
      : request(request), image(image), bits(bits), writer(writer), strip(strip) {}

  void operator()() {
    try {
      // A header of its own on the shared pixels: painting on it moves none of them.
      QImage pixels(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
      {
        CPainterSurface surface(pixels, SPictureStyle{true, true});
        surface.SetFontResolution(request.fontPixelsPerInch);
        const CPngWriter::SRows rows = writer.Rows(strip);
        CBandSurface band(surface, {0, rows.first, image.width(), rows.end});
        drawn = DrawPicture(band, request);
      }
      if (drawn) writer.Deflate(pixels, strip);
    } catch (const std::bad_alloc&) {
      drawn = false;
    }
  }

  bool drawn = false;

 private:
  const SPictureRequest& request;
  const QImage& image;
  uchar* bits;
  CPngWriter& writer;
  int strip;
};

}  // namespace

QByteArray RenderSvg(const SPictureRequest& request) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0 || !request.zoom) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setResolution(std::max(1, qRound(request.screenPixelsPerInch)));
  generator.setTitle("holmark");
  bool drawn = false;
  {
    CPainterSurface surface(generator);
    surface.SetFontResolution(request.fontPixelsPerInch);
    if (request.fillBackground) surface.FillRect(request.client, kBackgroundColour);
    drawn = DrawPicture(surface, request);
  }
  return drawn ? buffer.data() : QByteArray();
}

QImage RenderImage(const SPictureRequest& request) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0 || !request.zoom) return {};
  QImage image = BlankImage(request, width, height);
  if (image.isNull()) return {};
  bool drawn = false;
  {
    // Drawn as the recorded picture is, so that both kinds of picture agree.
    CPainterSurface surface(image, SPictureStyle{true, true});
    surface.SetFontResolution(request.fontPixelsPerInch);
    drawn = DrawPicture(surface, request);
  }
  return drawn ? image : QImage();
}

QByteArray RenderPng(const SPictureRequest& request) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0) return {};
  // Drawing runs on one core: a large picture is drawn in bands on the cores instead.
  return RenderPngInBands(request, CPngWriter::StripsFor(width, height));
}

QByteArray RenderPngInBands(const SPictureRequest& request, int bands) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0 || !request.zoom) return {};
  // The bands' strips need none of the rows above them: the first strip starts the stream,
  // the last starts afresh.
  const int strips = std::clamp(bands, 1, std::min(kMostBands, height));
  if (!request.fillBackground || strips < 2 || !CPngWriter::Takes(width, height)) {
    return EncodePng(RenderImage(request));
  }
  QImage image = BlankImage(request, width, height);
  if (image.isNull()) return {};
  // The bands only read the course; looking up its current hole brings the hole's number into
  // range, which is done here, before they start, so that they find nothing to change.
  if (request.course) request.course->ClampCurrentHole();
  CPngWriter writer(width, height, strips, CPngWriter::StripSharing::Even);
  uchar* const bits = image.bits();
  std::vector<CBandRender> renders;
  for (int i = 0; i < writer.Strips(); ++i) renders.emplace_back(request, image, bits, writer, i);
  // The first band is drawn here, the others on threads of their own, or here when no thread
  // can be had.
  std::vector<std::thread> workers;
  // No growing once a thread runs: a failure to grow would leave it unjoined.
  workers.reserve(renders.size());
  for (std::size_t i = 1; i < renders.size(); ++i) {
    try {
      workers.emplace_back(std::ref(renders[i]));
    } catch (const std::system_error&) {
      break;
    }
  }
  renders.front()();
  for (std::size_t i = 1 + workers.size(); i < renders.size(); ++i) renders[i]();
  for (std::thread& worker : workers) worker.join();
  const bool drawn = std::all_of(renders.begin(), renders.end(),
                                 [](const CBandRender& render) { return render.drawn; });
  return drawn ? writer.Finish() : QByteArray();
}
