/*
 * Makes the pictures for toolbar commands and for the windows. CommandIcon asks the desktop theme
 * first, by the name ThemeName gives. Failing that, it paints on a transparent pixmap, where a
 * command that places a marker goes to DrawMarkerIcon and any other to DrawToolIcon. Both set pen
 * and brush themselves before drawing, and a later shape covers an earlier one, so the order of
 * the calls is part of the picture. ApplicationIcon stands apart and paints one scaled drawing at
 * several sizes.
 */
#include "qt/command_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include "app/command_table.h"
#include "model/marker_type.h"
#include "view/marker_commands.h"

namespace {

// The drawings below use fixed coordinates from 0 to about 16 and are not scaled, so a larger
// value would leave them in the top left corner.
constexpr int kSize = 16;

// The colour comes from the marker type's own entry, so a change there reaches the button as well.
QColor TypeColour(MarkerType type) {
  const SRgb c = MarkerTypeInfo(type).colour;
  return QColor(c.r, c.g, c.b);
}

// The names follow the freedesktop icon naming scheme. A null result sends the command straight to
// the drawn icons; marker commands, measuring and linking take that way.
const char* ThemeName(int id) {
  switch (id) {
    case ID_FILE_NEW: return "document-new";
    case ID_FILE_OPEN: return "document-open";
    case ID_FILE_SAVE: return "document-save";
    case ID_EDIT_COPY: return "edit-copy";
    case ID_EDIT_PASTE: return "edit-paste";
    case ID_EDIT_UNDO: return "edit-undo";
    case ID_EDIT_REDO: return "edit-redo";
    case ID_ZOOM_IN: return "zoom-in";
    case ID_ZOOM_OUT: return "zoom-out";
    case ID_ZOOM_RIGHT_OUT: return "zoom-original";
    case ID_DELETE: return "edit-delete";
    default: return nullptr;
  }
}

// A marker button in its type's colour, each type in a shape of its own, so that the buttons
// stay apart also when they are greyed out (and green and tee, of one colour, always).
void DrawMarkerIcon(QPainter& p, int id) {
  // CommandIcon comes here only when this is not None. A type without a case of its own ends as
  // the plain square of the default branch.
  const MarkerType type = CMarkerCommands::PlacedTypeOfCommand(id);
  const QColor colour = TypeColour(type);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(colour);
  switch (type) {
    case MarkerType::Ref:
      // The peg every distance is measured from, with its sight lines.
      p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
      p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
      p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
      break;
    case MarkerType::Tgt:
      p.drawLine(5, 2, 5, 14);
      p.drawPolygon(QPolygon({QPoint(5, 2), QPoint(13, 5), QPoint(5, 8)}));
      break;
    case MarkerType::Tee:
      p.drawRect(2, 5, 11, 6);
      // The brush changes after the body is filled, so that the two dots stand out white on the
      // type's colour.
      p.setBrush(Qt::white);
      p.drawEllipse(QPoint(5, 8), 1, 1);
      p.drawEllipse(QPoint(10, 8), 1, 1);
      break;
    case MarkerType::Tree:
      p.drawEllipse(3, 1, 10, 10);
      p.drawLine(8, 11, 8, 15);
      break;
    case MarkerType::Wat: {
      QPainterPath wave;
      wave.moveTo(1, 9);
      wave.cubicTo(5, 4, 9, 14, 15, 8);
      // The curve ends at (15, 8); the two corners at the bottom and the closing line turn it into
      // an area the brush can fill.
      wave.lineTo(15, 15);
      wave.lineTo(1, 15);
      wave.closeSubpath();
      p.drawPath(wave);
      break;
    }
    case MarkerType::Grn:
      p.drawEllipse(1, 4, 14, 9);
      p.drawLine(8, 1, 8, 8);
      break;
    case MarkerType::Fway:
      // A mown strip running up the hole, with its stripes.
      p.drawRoundedRect(QRectF(4.5, 0.5, 7, 15), 3.5, 3.5);
      p.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
      p.drawLine(QPointF(9.5, 3), QPointF(9.5, 13));
      break;
    case MarkerType::Sand: {
      // A kidney-shaped bunker with grains.
      QPainterPath bunker;
      bunker.moveTo(2, 9);
      bunker.cubicTo(1, 3, 8, 2, 9, 6);
      bunker.cubicTo(10, 8, 15, 5, 15, 10);
      bunker.cubicTo(15, 15, 3, 15, 2, 9);
      p.drawPath(bunker);
      // The outline is already filled in the type's colour; black now serves the grains alone.
      p.setBrush(Qt::black);
      for (const QPointF dot : {QPointF(5, 8), QPointF(8, 11), QPointF(12, 11), QPointF(5, 12)}) {
        p.drawEllipse(dot, 0.6, 0.6);
      }
      break;
    }
    case MarkerType::OOB:
      // A boundary stake, pointed at its foot.
      p.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(10.5, 0.5), QPointF(10.5, 11),
                               QPointF(8, 15.5), QPointF(5.5, 11)}));
      p.drawLine(QPointF(5.5, 4), QPointF(10.5, 4));
      break;
    case MarkerType::Othr:
      p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
      break;
    default:
      p.drawRect(3, 3, 10, 10);
      break;
  }
}

// A case whose command has a theme name is reached only when the theme lacks that icon. Shapes are
// outlines unless a case sets a brush, and a command without a case gets a plain square.
void DrawToolIcon(QPainter& p, int id) {
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(Qt::NoBrush);
  switch (id) {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_RIGHT_OUT:
    case ID_ZOOM_AREA:
      p.drawEllipse(2, 2, 9, 9);
      p.drawLine(10, 10, 14, 14);
      // The zoom commands share the lens and its handle and differ in what is added: a bar for
      // out, a bar and an upright for in, a bar and an outer frame for right out, and a small box
      // for an area.
      if (id != ID_ZOOM_AREA) p.drawLine(4, 6, 9, 6);
      if (id == ID_ZOOM_IN) p.drawLine(6, 4, 6, 9);
      if (id == ID_ZOOM_RIGHT_OUT) p.drawRect(0, 0, 15, 15);
      if (id == ID_ZOOM_AREA) p.drawRect(4, 4, 5, 5);
      break;
    case ID_MEASURE:
      p.drawLine(1, 12, 15, 4);
      // Four ticks, each 3 to the right of and 2 above the one before, follow the slope of the
      // ruler: the first runs from (3, 11) to (4, 13), the last from (12, 5) to (13, 7).
      for (int i = 0; i < 4; ++i) p.drawLine(3 + 3 * i, 11 - 2 * i, 4 + 3 * i, 13 - 2 * i);
      break;
    case ID_SELECT:
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(3, 13), QPoint(6, 10), QPoint(9, 15),
                              QPoint(11, 14), QPoint(8, 9), QPoint(12, 9)}));
      break;
    case ID_DELETE:
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.drawLine(3, 3, 13, 13);
      p.drawLine(13, 3, 3, 13);
      break;
    case ID_LINK:
      // The two rings meet at x = 8. Those of the unlink icon end at 6 and start again at 10,
      // which leaves a gap for the stroke between them.
      p.drawEllipse(1, 5, 7, 6);
      p.drawEllipse(8, 5, 7, 6);
      break;
    case ID_UNLINK:
      p.drawEllipse(0, 5, 6, 6);
      p.drawEllipse(10, 5, 6, 6);
      p.drawLine(7, 3, 9, 13);
      break;
    case ID_FLOOD:
      p.setBrush(QColor(102, 153, 255));
      p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 2), QPoint(14, 5), QPoint(12, 14)}));
      break;
    case ID_UNFLOOD:
      // The same outline as for flooding, left empty by the brush set at the top.
      p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 2), QPoint(14, 5), QPoint(12, 14)}));
      break;
    case ID_FILE_NEW:
      p.setBrush(Qt::white);
      p.drawRect(3, 1, 10, 14);
      break;
    case ID_FILE_OPEN:
      p.setBrush(QColor(255, 220, 120));
      p.drawRect(1, 5, 14, 9);
      p.drawLine(1, 5, 4, 2);
      p.drawLine(4, 2, 8, 2);
      break;
    case ID_FILE_SAVE:
      p.setBrush(QColor(80, 110, 200));
      p.drawRect(1, 1, 14, 14);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 8, 5);
      break;
    case ID_EDIT_COPY:
      // White filling lets the second sheet hide the corner of the first that it overlaps.
      p.setBrush(Qt::white);
      p.drawRect(1, 1, 8, 10);
      p.drawRect(6, 5, 8, 10);
      break;
    case ID_EDIT_PASTE:
      p.setBrush(QColor(200, 160, 100));
      p.drawRect(2, 2, 11, 13);
      p.setBrush(Qt::white);
      p.drawRect(5, 5, 8, 9);
      break;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
      const bool undo = id == ID_EDIT_UNDO;
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Both
      // arcs are the upper half of the same ellipse; the two lines that follow make the arrowhead,
      // at its left end (x = 3) for undo and at its right end (x = 13) for redo.
      p.drawArc(3, 4, 10, 9, undo ? 0 : 180 * 16, undo ? 180 * 16 : -180 * 16);
      const int x = undo ? 3 : 13;
      p.drawLine(x, 8, undo ? 1 : 15, 5);
      p.drawLine(x, 8, undo ? 6 : 10, 6);
      break;
    }
    default:
      p.drawRect(2, 2, 12, 12);
      break;
  }
}

}  // namespace

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a 64 by 64 field. At size 16 the factor is 0.25, so the pens
    // shrink too: the outline 2 wide becomes half a pixel.
    p.scale(size / 64.0, size / 64.0);
    // A green with its hole and the flag in it.
    p.setPen(QPen(QColor(20, 90, 20), 2));
    p.setBrush(QColor(90, 190, 70));
    p.drawEllipse(QRectF(4, 30, 56, 30));
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(QRectF(28, 48, 8, 5));
    p.setPen(QPen(QColor(60, 40, 20), 3));
    p.drawLine(QPointF(32, 50), QPointF(32, 4));
    p.setPen(QPen(QColor(150, 0, 0), 1.5));
    p.setBrush(QColor(230, 30, 30));
    p.drawPolygon(QPolygonF({QPointF(33, 4), QPointF(56, 12), QPointF(33, 20)}));
    // Painting has to end before the icon takes the pixmap.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon CommandIcon(int commandId) {
  // The null test comes first, since only some commands have a theme name.
  if (const char* name = ThemeName(commandId); name && QIcon::hasThemeIcon(name)) {
    return QIcon::fromTheme(name);
  }
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (CMarkerCommands::PlacedTypeOfCommand(commandId) != MarkerType::None) {
    DrawMarkerIcon(painter, commandId);
  } else {
    DrawToolIcon(painter, commandId);
  }
  painter.end();
  return QIcon(pixmap);
}
