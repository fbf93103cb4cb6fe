#pragma once

#include "view/pointer_tool.h"
#include "view/rubber_figure.h"

// Draws a line from the press point to the pointer; the view reads its length and bearing.
class CMeasureTool : public CPointerTool {
 public:
  void Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void Move(SPoint p, CDrawSurface& feedback) override;
  SToolOutcome Release(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  bool Escape(CDrawSurface& feedback) override;
  void Repainted() override { line.Forget(); }
  void Cancel() override { line.Forget(); }

  const CRubberLine& Line() const { return line; }

 private:
  CRubberLine line;
};
