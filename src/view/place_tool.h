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
  // The hole comes from the host, the place from the transform of the last paint.
  CPlaceTool(CMarkerEditHost& host, const CHoleTransform& transform)
      : host(host), transform(transform) {}

  // Starts placing markers of the type, each a separate point until linking is switched on.
  void Choose(MarkerType type);
  // The Link command while placing: on starts a new line with the next marker.
  void ToggleLinking();

  // The type the tool places.
  MarkerType PlaceType() const { return placeType; }
  // The markers placed are joined into a line.
  bool LinksNewMarkers() const { return linkNewMarkers; }

  // Places a marker at p: the edit of the press.
  SPress Press(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  // The line being placed ends with placing.
  void Deactivate() override { startNewSet = true; }

 private:
  CMarkerEditHost& host;
  const CHoleTransform& transform;
  MarkerType placeType = MarkerType::None;
  // The next marker begins a line of its own instead of continuing the last one.
  bool startNewSet = true;
  bool linkNewMarkers = false;
};
