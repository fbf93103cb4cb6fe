#include "qt/qt_drag_source.h"

#include <QByteArray>
#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include "qt/qt_clipboard.h"

DropEffect CQtDragSource::DoDragDrop(const std::string& format, std::vector<std::uint8_t> block) {
  auto* data = new QMimeData;
  data->setData(MimeTypeOfFormat(format), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                     static_cast<qsizetype>(block.size())));
  // The drag owns the data, and Qt deletes the drag once it is over.
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  switch (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction)) {
    case Qt::CopyAction:
      return DropEffect::Copy;
    case Qt::MoveAction:
      return DropEffect::Move;
    default:
      // TargetMoveAction included: a target that took the data over itself leaves the source
      // nothing to remove.
      return DropEffect::None;
  }
}
