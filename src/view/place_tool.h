#pragma once

#include <cstdint>
#include <memory>

#include "model/marker_type.h"
#include "view/pointer_tool.h"
#include "view/snap_mark.h"

class CHole;
class CHoleTransform;
class CMarker;
class CMarkerEditHost;
class CSnapIndex;

// Adds a marker of the chosen type where the user clicks, each click one undo step; a
// reference replaces the hole's reference. With linking on, the markers placed one after the
// other are joined into one line. A click on a segment of a line or area of the type puts the
// marker into it between the segment's two markers, where a new set would otherwise begin.
// Near another marker the pointer snaps to it, shown by a mark around it, and the new marker
// takes its place and height; Ctrl lets the pointer go where it is. Where the plan has no frame
// nothing is placed, and the status bar says why.
class CPlaceTool : public CPointerTool {
 public:
  // The hole comes from the host, the place from the transform of the last paint, the markers
  // to snap to from the index.
  CPlaceTool(CMarkerEditHost& host, const CHoleTransform& transform, CSnapIndex& snap)
      : host(host), transform(transform), snap(snap) {}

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
  // The line being placed ends with placing; a snap mark on the picture goes with a repaint.
  void Deactivate() override;
  // The snap mark follows the pointer.
  void Hover(SPoint p, SPointerKeys keys, CDrawSurface& feedback) override;
  void PointerLeft(CDrawSurface& feedback) override { mark.Erase(feedback); }
  void Repainted() override { mark.Forget(); }

 private:
  // Adds the marker as a point or continuing the line being placed.
  std::unique_ptr<CUndoAction> Add(CHole& hole, const CMarker& position);

  CMarkerEditHost& host;
  const CHoleTransform& transform;
  CSnapIndex& snap;
  CSnapMark mark;
  MarkerType placeType = MarkerType::None;
  // The next marker begins a line of its own instead of continuing the last one.
  bool startNewSet = true;
  bool linkNewMarkers = false;
};
