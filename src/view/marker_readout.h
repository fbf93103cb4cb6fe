#pragma once

#include <cstdint>
#include <optional>

class CHoleTransform;
class CHolmarkApp;
class CMarker;
class CMarkerEditHost;
class CMarkerSelection;
class CReadoutSink;

// How far a drag has taken the selected markers: pixels on the screen, and whether it lifts
// them (height lines shown) or moves them across the ground.
struct SDragOffset {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  bool height = false;
};

// Where a marker goes when dragged by the offset: up by the height of -dy pixels on the height
// scale (the pointer going up raises it), or across the ground by the pixels, altitude kept.
void ApplyDragOffset(CMarker& position, const CHoleTransform& transform, const SDragOffset& drag);

// "Marker(s): X=..., Y=..., Z=...": the mean position of the selected markers, seen from the
// reference in the view's rotation, optionally where a drag in progress would put them.
class CMarkerReadout {
 public:
  CMarkerReadout(CMarkerEditHost& host, const CHoleTransform& transform,
                 const CHolmarkApp& preferences, CReadoutSink& readouts)
      : host(host), transform(transform), preferences(preferences), readouts(readouts) {}

  // Empty without a selection or without a current hole.
  void Show(const CMarkerSelection& selection, std::optional<SDragOffset> drag = std::nullopt);
  void Clear();

 private:
  CMarkerEditHost& host;
  const CHoleTransform& transform;
  const CHolmarkApp& preferences;
  CReadoutSink& readouts;
};
