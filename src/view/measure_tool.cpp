#include "view/measure_tool.h"

#include <memory>

#include "view/marker_edit_host.h"
#include "view/marker_readout.h"
#include "view/marker_selection.h"
#include "view/rubber_figure.h"

namespace {

// The measure line; its read-out is the tools' business, from the press point.
class CMeasureLine final : public CRubberGesture<CRubberLine> {
 public:
  explicit CMeasureLine(SPoint start) : CRubberGesture(start) {}

  SGestureEnd Finish(SPoint, SPointerKeys, CDrawSurface& feedback) override {
    // The last read-out stays until the pointer moves again.
    figure.Finish(feedback);
    return {};
  }
};

}  // namespace

void CMeasureTool::Activate() {
  if (!host.CurrentHole()) return;
  if (!selection.Empty()) {
    selection.Clear();
    // The boxes go with the picture.
    host.Redraw();
  }
  readout.Clear();
}

SPress CMeasureTool::Press(SPoint p, SPointerKeys, CDrawSurface&) {
  return SPress::Gesture(std::make_unique<CMeasureLine>(p));
}
