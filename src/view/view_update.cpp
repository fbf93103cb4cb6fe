#include "view/view_update.h"

#include "platform/document_host.h"

SViewUpdate ViewUpdateForHint(std::int32_t hint) {
  SViewUpdate update;
  switch (hint) {
    case 0:
      update.redraw = true;
      break;
    case 1:
    case 2:
      // Another hole or course: the old fit, zoom and selection mean nothing any more.
      update = {true, true, true, true, true, true, true};
      break;
    case 3:
      // Undo keeps the hole in view, so the zoom stays.
      update.refreshDialogs = true;
      update.clearSelection = true;
      update.redraw = true;
      break;
    case HintViewEdit:
      // The view's own edit: the command has dealt with the selection already.
      update.redraw = true;
      break;
    default:
      break;
  }
  return update;
}
