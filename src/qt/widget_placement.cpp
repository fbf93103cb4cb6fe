/*
 * Saves a widget's normal rectangle and show state as a record and applies such a record back,
 * taking right and bottom as exclusive edges both ways.
 */
#include "qt/widget_placement.h"

#include <QWidget>

WindowPlacement PlacementOfWidget(const QWidget& widget) {
  const bool minimized = widget.isMinimized();
  const bool maximized = widget.isMaximized();
  const QRect normal = minimized || maximized ? widget.normalGeometry() : widget.geometry();
  WindowPlacement record;
  record.length = WindowPlacement::kRecordLength;
  record.showState = minimized ? ShowMinimized : maximized ? ShowMaximized : ShowNormal;
  record.minimizedX = record.minimizedY = record.maximizedX = record.maximizedY = -1;
  record.left = normal.left();
  record.top = normal.top();
  // QRect::right() is left + width - 1, so the exclusive edge is summed here: left 10 and width
  // 100 give 110, and PlaceWidget gets the width 100 back.
  record.right = normal.left() + normal.width();
  record.bottom = normal.top() + normal.height();
  return record;
}

void PlaceWidget(QWidget& widget, const WindowPlacement& record) {
  const QRect rect(record.left, record.top, record.right - record.left, record.bottom - record.top);
  if (rect.width() > 0 && rect.height() > 0) widget.setGeometry(rect);
  if (record.showState == ShowMaximized) {
    widget.setWindowState(widget.windowState() | Qt::WindowMaximized);
  }
}
