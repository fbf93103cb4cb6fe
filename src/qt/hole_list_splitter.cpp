#include "qt/hole_list_splitter.h"

#include <QMouseEvent>

namespace {

// The divider between the two panes.
class CDividerHandle : public QSplitterHandle {
 public:
  CDividerHandle(Qt::Orientation orientation, CHoleListSplitter* parent)
      : QSplitterHandle(orientation, parent), owner(parent) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QSplitterHandle::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) grabOffset = event->position().toPoint().x();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons().testFlag(Qt::LeftButton) && owner->indexOf(this) == 1) {
      // Where the divider would go, as the width of the hole list.
      const int x = owner->mapFromGlobal(event->globalPosition().toPoint()).x() - grabOffset;
      const int width = x - owner->contentsRect().left();
      if (width < owner->MinimumListWidth()) {
        moveSplitter(owner->contentsRect().left());
        return;
      }
    }
    QSplitterHandle::mouseMoveEvent(event);
  }

 private:
  CHoleListSplitter* owner;
  int grabOffset = 0;
};

}  // namespace

CHoleListSplitter::CHoleListSplitter(int minimumListWidth, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), minimumListWidth(minimumListWidth) {
  // The panes follow the divider while it moves, so the hidden list is seen going at once.
  setOpaqueResize(true);
}

QSplitterHandle* CHoleListSplitter::createHandle() {
  return new CDividerHandle(orientation(), this);
}
