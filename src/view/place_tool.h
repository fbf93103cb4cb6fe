#pragma once

#include <cstdint>

#include "model/marker_type.h"
#include "view/pointer_tool.h"

class CHoleTransform;
class CMarkerEditHost;

// Adds a marker of the chosen type where the user clicks, each click one undo step. With
// linking on, the markers placed one after the other are joined into one line.
class CPlaceTool : public CPointerTool {
 public:
  CPlaceTool(CMarkerEditHost& host, const CHoleTransform& transform)
      : host(host), transform(transform) {}

  // Starts placing markers of the type, each a separate point until linking is switched on.
  void Choose(int type);
  // The Link command while placing: on starts a new line with the next marker.
  void ToggleLinking();

  int PlaceType() const { return placeType; }
  bool LinksNewMarkers() const { return linkNewMarkers; }

  void Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void Move(SPoint, CDrawSurface&) override {}
  SToolOutcome Release(SPoint, SPointerKeys, CDrawSurface&) override { return {}; }
  bool Escape(CDrawSurface&) override { return false; }
  void Repainted() override {}
  void Cancel() override {}

 private:
  CMarkerEditHost& host;
  const CHoleTransform& transform;
  int placeType = kNoMarkerType;
  // The next marker begins a line of its own instead of continuing the last one.
  bool startNewSet = true;
  bool linkNewMarkers = false;
};
