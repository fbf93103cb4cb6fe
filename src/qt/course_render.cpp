/*
 * Draws a course picture without a window, as SVG text, as an image or as PNG data. The SVG and
 * the image go through the same steps: check the request, set the font resolution, prepare the
 * surface, then draw the course. The result is empty when the area has no size, the zoom is
 * missing or the drawing yields nothing.
 */
#include "qt/course_render.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "qt/painter_surface.h"
#include "qt/png_writer.h"
#include "view/hole_transform.h"
#include "view/zoom_state.h"

QByteArray RenderSvg(const SPictureRequest& request) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0 || !request.zoom) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  // The view box equals the size, so one unit of the drawing is one pixel of the request.
  generator.setViewBox(QRect(0, 0, width, height));
  // Rounded to a whole number and kept at 1 or more: 95.6 gives 96, and 0.3 gives 1 instead of 0.
  generator.setResolution(std::max(1, qRound(request.screenPixelsPerInch)));
  generator.setTitle("holmark");
  bool drawn = false;
  {
    // The generator completes the document when painting on it ends, so the surface lives in a
    // block of its own and is gone before the buffer is read.
    CPainterSurface surface(generator);
    surface.SetFontResolution(request.fontPixelsPerInch);
    if (request.fillBackground) surface.FillRect(request.client, kBackgroundColour);
    CHoleTransform transform;
    const SDrawLayout layout = PrepareViewSurface(surface, request.client);
    drawn = DrawCoursePicture(surface, request.course, request.wholeCourse, layout, *request.zoom,
                              request.preferences, request.options, transform)
                .has_value();
  }
  return drawn ? buffer.data() : QByteArray();
}

QImage RenderImage(const SPictureRequest& request) {
  const int width = request.client.right - request.client.left;
  const int height = request.client.bottom - request.client.top;
  if (width <= 0 || height <= 0 || !request.zoom) return {};
  // A filled picture has no transparent pixel: without an alpha channel it is smaller, and its
  // PNG quicker to write.
  QImage image(width, height,
               request.fillBackground ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // Qt returns a null image when it cannot allocate the pixels.
  if (image.isNull()) return {};
  // A new QImage holds undefined pixels, so it is filled in the transparent case too.
  image.fill(request.fillBackground ? QColor(kBackgroundColour.r, kBackgroundColour.g,
                                             kBackgroundColour.b)
                                    : QColor(Qt::transparent));
  bool drawn = false;
  {
    // Drawn as the recorded picture is, so that both kinds of picture agree.
    CPainterSurface surface(image, SPictureStyle{true, true});
    surface.SetFontResolution(request.fontPixelsPerInch);
    CHoleTransform transform;
    const SDrawLayout layout = PrepareViewSurface(surface, request.client);
    drawn = DrawCoursePicture(surface, request.course, request.wholeCourse, layout, *request.zoom,
                              request.preferences, request.options, transform)
                .has_value();
  }
  return drawn ? image : QImage();
}

QByteArray RenderPng(const SPictureRequest& request) {
  return EncodePng(RenderImage(request));
}
