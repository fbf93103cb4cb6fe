#pragma once

#include "document/update_hint.h"

// What the course view does when the document announces a change, one step per field, in the
// order the view takes them.
struct SViewUpdate {
  // The fit of the last paint is dropped.
  bool resetTransform = false;
  // Only when the document is in whole-course mode.
  bool selectMeasureTool = false;
  // The gesture in progress, the selection and its read-out go.
  bool clearSelection = false;
  // The read-outs of the pointer, the offsets and the markers belong to what was shown before.
  bool clearReadouts = false;
  // The marker read-out shows the selection as it is now: in new units, or where an edit that
  // kept the selection put its markers.
  bool showMarkerReadout = false;
  bool resetZoom = false;
  bool updateScrollBars = false;
  // The comments dialog and the Google Earth import dialog, when they are open, show the
  // course and the current hole afresh.
  bool refreshDialogs = false;
  bool redraw = false;
  friend bool operator==(const SViewUpdate&, const SViewUpdate&) = default;
};

// The view's steps for the hint; a value outside the enumeration changes nothing.
SViewUpdate ViewUpdateForHint(UpdateHint hint);
