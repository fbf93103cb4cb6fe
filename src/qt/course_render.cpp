#include "qt/course_render.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <algorithm>

#include "qt/painter_surface.h"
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
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setResolution(std::max(1, qRound(request.screenPixelsPerInch)));
  generator.setTitle("holmark");
  bool drawn = false;
  {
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

QImage RenderSvgToImage(const QByteArray& svg, const SRect& client) {
  QImage image(client.right - client.left, client.bottom - client.top,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}
