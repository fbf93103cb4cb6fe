#include "view/view_update.h"

#include "document/update_hint.h"

SViewUpdate ViewUpdateForHint(std::int32_t hint) {
  SViewUpdate update;
  switch (hint) {
    case HintPreferences:
      update.redraw = true;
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
      // The view's own edit: the command has dealt with the selection already.
      update.redraw = true;
      break;
    default:
      break;
  }
  return update;
}
