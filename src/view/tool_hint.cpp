/*
 * Picks the hint from the current tool and, for placing, from the marker type and whether new
 * markers are linked.
 */
#include "view/tool_hint.h"

#include "model/marker_type.h"
#include "view/pointer_tools.h"

std::string ToolHint(const CPointerTools& tools) {
  switch (tools.Tool()) {
    case ViewTool::SelectTool:
      // Short enough to fit beside the selection's summary.
      return "Select: click a marker; Ctrl+click toggles it; Shift+click takes its line; drag "
             "moves; Ctrl+Shift+drag: box";
    case ViewTool::PlaceTool: {
      const CPlaceTool& place = tools.Placing();
      const std::string type = MarkerTypeName(place.PlaceType());
      // Tested before linking, so the reference keeps its own hint even while new markers are
      // linked.
      if (place.PlaceType() == MarkerType::Ref) {
        return "Place Reference: click where the hole's reference goes; Ctrl: no snapping";
      }
      if (place.LinksNewMarkers()) {
        return "Place " + type +
               ": click each corner of the line in turn; Link again ends it; Ctrl: no snapping";
      }
      return "Place " + type +
             ": click where each marker goes, on an edge to insert it; Link makes a line; Ctrl: "
             "no snapping";
    }
    case ViewTool::ZoomAreaTool:
      return "Zoom: drag a rectangle around what to see larger";
    case ViewTool::MeasureTool:
      break;
  }
  // Reached by the measure tool's break, and by any value no case matches, so the function returns
  // a text on every path.
  return "Measure: drag from a point to read the distance and the bearing";
}
