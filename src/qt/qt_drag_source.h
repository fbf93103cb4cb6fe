#pragma once

#include "platform/drag_drop.h"

class QWidget;

// Drags started from a widget with QDrag; the drop may land in any running program.
class CQtDragSource : public CDragSource {
 public:
  explicit CQtDragSource(QWidget* source) : source(source) {}

  DropEffect DoDragDrop(const std::string& format, std::vector<std::uint8_t> block) override;

 private:
  QWidget* source;
};
