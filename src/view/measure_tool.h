#pragma once

#include "view/pointer_tool.h"

class CMarkerEditHost;
class CMarkerReadout;
class CMarkerSelection;

// Draws a line from the press point to the pointer; the view reads its length and bearing.
class CMeasureTool : public CPointerTool {
 public:
  // The host gives the hole; the selection and its read-out are emptied when the tool is chosen.
  CMeasureTool(CMarkerEditHost& host, CMarkerSelection& selection, CMarkerReadout& readout)
      : host(host), selection(selection), readout(readout) {}

  // Measuring starts without a selection: with a current hole, its boxes and read-out go. The
  // zoom tool, which hands over to measuring, leaves the selection for the marker commands.
  void Activate() override;
  // The line from the press point.
  SPress Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;

 private:
  CMarkerEditHost& host;
  CMarkerSelection& selection;
  CMarkerReadout& readout;
};
