#include "view/view_update.h"

SViewUpdate ViewUpdateForHint(UpdateHint hint) {
  switch (hint) {
    case UpdateHint::Preferences:
      return {.showMarkerReadout = true, .redraw = true};
    case UpdateHint::Hole:
    case UpdateHint::Course:
      // Another hole or course: the old fit, zoom and selection mean nothing any more.
      return {.resetTransform = true,
              .selectMeasureTool = true,
              .clearSelection = true,
              .clearReadouts = true,
              .resetZoom = true,
              .updateScrollBars = true,
              .refreshDialogs = true,
              .redraw = true};
    case UpdateHint::UndoRedo:
      // Undo keeps the hole in view, so the zoom stays.
      return {.clearSelection = true, .refreshDialogs = true, .redraw = true};
    case UpdateHint::ViewEdit:
      // An edit of the markers in view (the view's own, an import): the command has dealt with
      // the selection already.
      return {.showMarkerReadout = true, .redraw = true};
  }
  return {};
}
