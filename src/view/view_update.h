#pragma once

#include <cstdint>

// What the course view does when the document announces a change. The view applies the steps
// in the order of the fields.
struct SViewUpdate {
  bool resetTransform = false;
  // Only when the document is in whole-course mode.
  bool selectMeasureTool = false;
  // The comments dialog and the Google Earth import dialog, when they are open.
  bool refreshDialogs = false;
  bool clearSelection = false;
  bool resetZoom = false;
  bool updateScrollBars = false;
  bool redraw = false;
  // The read-outs of the pointer, the offsets and the markers belong to what was shown before.
  bool clearReadouts = false;
  // The marker read-out shows the selection as it is now: in new units, or where an edit that
  // kept the selection put its markers.
  bool showMarkerReadout = false;
  friend bool operator==(const SViewUpdate&, const SViewUpdate&) = default;
};

// Hints: 0 a display preference changed, 1 the current hole or its content changed, 2 the
// course changed, 3 undo or redo, 4 an edit made in this view. Unknown hints change nothing.
SViewUpdate ViewUpdateForHint(std::int32_t hint);
