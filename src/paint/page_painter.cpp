/*
 * Lays out printed pages in a drawing space of kPageDrawingDpi, which a painter scale maps to the
 * device. PagesToPdf sets up a PDF writer on a memory buffer and hands it to PaintPages, which
 * steps through the device's pages and calls PaintPage for each. PaintPage stacks the texts
 * downward through a running top, sets the footer at the bottom and gives the rectangle left
 * between them to DrawPagePicture.
 */
#include "paint/page_painter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "model/course.h"
#include "paint/painter_surface.h"
#include "view/course_picture.h"
#include "view/printed_pages.h"

namespace {

// Font sizes in points, drawn in pixels of the page drawing.
int PixelsForPoints(double points) {
  // Adding 0.5 rounds to the nearest pixel: 10 points give 20.83 and so 21.
  return static_cast<int>(points * kPageDrawingDpi / 72 + 0.5);
}

QFont PageFont(double points, bool bold) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  // Sized in pixels because the painter is already scaled; a point size would depend on the
  // device's resolution as well.
  font.setPixelSize(PixelsForPoints(points));
  font.setBold(bold);
  return font;
}

// Draws one page into the rectangle, in pixels of the page drawing.
void PaintPage(QPainter& painter, const QRect& area, CCourse& course, const SPrintedPage& page,
               const SDisplayPreferences& preferences, const QString& footer) {
  const int gap = PixelsForPoints(6);
  int top = area.top();

  painter.setPen(Qt::black);
  // The title, then the hole's yardages under it, each wrapped across the page.
  const auto heading = [&](const std::string& text, const QFont& font) {
    painter.setFont(font);
    const QString line = QString::fromStdString(text);
    // Only the height of this measurement is used; the text itself goes at the running top.
    const QRect used = painter.boundingRect(area, Qt::TextWordWrap, line);
    painter.drawText(QRect(area.left(), top, area.width(), used.height()), Qt::TextWordWrap, line);
    top += used.height() + gap / 2;
  };
  heading(page.title, PageFont(14, true));
  if (!page.yardages.empty()) heading(page.yardages, PageFont(11, false));

  if (!page.comment.empty()) {
    painter.setFont(PageFont(10, false));
    const QString comment = QString::fromStdString(page.comment);
    // A long comment takes at most a third of the page.
    const QRect room(area.left(), top, area.width(), area.height() / 3);
    // Cutting to room keeps top from advancing by more than that third when the text is longer.
    const QRect used = painter.boundingRect(room, Qt::TextWordWrap, comment).intersected(room);
    painter.drawText(room, Qt::TextWordWrap, comment);
    top += used.height() + gap / 2;
  }
  painter.drawLine(area.left(), top, area.right(), top);
  top += gap;

  painter.setFont(PageFont(8, false));
  const int footerHeight = painter.fontMetrics().height();
  painter.drawText(QRect(area.left(), area.bottom() - footerHeight, area.width(), footerHeight),
                   Qt::AlignRight | Qt::AlignVCenter, footer);

  const QRect picture(area.left(), top, area.width(), area.bottom() - footerHeight - gap - top);
  // Headings that use up the page leave no height here; the page then keeps its texts without a
  // picture.
  if (picture.width() <= 0 || picture.height() <= 0) return;
  painter.save();
  painter.translate(picture.topLeft());
  {
    // The surface saves the borrowed painter's state and restores it when destroyed, so it has to
    // go before the restore below for the two pairs to nest.
    CPainterSurface surface(painter, kPageDrawingDpi);
    const SDrawLayout layout =
        PrepareViewSurface(surface, {0, 0, picture.width(), picture.height()});
    DrawPagePicture(surface, course, page, layout, preferences);
  }
  painter.restore();
}

}  // namespace

bool PaintPages(QPagedPaintDevice& device, CCourse& course, const std::vector<SPrintedPage>& pages,
                const SDisplayPreferences& preferences) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The painter works in pixels of the page drawing; the device maps them to its own.
  const double scale = static_cast<double>(device.logicalDpiY()) / kPageDrawingDpi;
  // At 600 dots per inch the scale is 4, so the area is a quarter of the device's width and
  // height.
  const QRect area(0, 0, static_cast<int>(device.width() / scale),
                   static_cast<int>(device.height() / scale));
  const QString name = QString::fromStdString(course.name);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Beginning the painter already opened the first page; asking for another would leave it
    // blank.
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    const QString number = QString("page %1 of %2").arg(i + 1).arg(pages.size());
    PaintPage(painter, area, course, pages[i], preferences,
              name.isEmpty() ? number : name + QStringLiteral(" \u2013 ") + number);
    painter.restore();
  }
  return painter.end();
}

QByteArray PagesToPdf(CCourse& course, const std::vector<SPrintedPage>& pages,
                      const SDisplayPreferences& preferences, const QString& documentTitle) {
  if (pages.empty()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(documentTitle);
    writer.setCreator(QStringLiteral("holmark"));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    if (!PaintPages(writer, course, pages, preferences)) return {};
  }
  return bytes;
}
