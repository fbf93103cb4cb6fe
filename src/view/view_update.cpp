#include "view/view_update.h"

#include "platform/document_host.h"

SViewUpdate ViewUpdateForHint(std::int32_t hint) {
  SViewUpdate update;
  switch (hint) {
    case HintPreferences:
      update.redraw = true;
      update.showMarkerReadout = true;
      break;
    case HintHole:
    case HintCourse:
      // Another hole or course: the old fit, zoom and selection mean nothing any more.
      update = {true, true, true, true, true, true, true, true};
      break;
    case HintUndoRedo:
      // Undo keeps the hole in view, so the zoom stays.
      update.refreshDialogs = true;
      update.clearSelection = true;
      update.redraw = true;
      break;
    case HintViewEdit:
      // An edit of the markers in view (the view's own, an import): the command has dealt with
      // the selection already.
      update.redraw = true;
      update.showMarkerReadout = true;
      break;
    default:
      break;
  }
  return update;
}
