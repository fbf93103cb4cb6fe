#pragma once

#include <cstdint>
#include <string>

#include "model/move_markers.h"

class CHolmarkApp;
class CMarker;
class CMarkerEditHost;
class CMarkerSelection;
class CReadoutSink;

// "Marker(s): X=..., Y=..., Z=...": the mean position of the selected markers, seen from the
// reference in the hole view's rotation, optionally where a drag in progress would put them.
class CMarkerReadout {
 public:
  CMarkerReadout(CMarkerEditHost& host, const CHolmarkApp& preferences, CReadoutSink& readouts)
      : host(host), preferences(preferences), readouts(readouts) {}

  // Empty without a selection or without a current hole. With `moved`, the markers are taken
  // where it would put them.
  void Show(const CMarkerSelection& selection, const MarkerChange& moved = {});
  // The read-out shows nothing.
  void Clear();

 private:
  CMarkerEditHost& host;
  const CHolmarkApp& preferences;
  CReadoutSink& readouts;
};

// "Marker(s): X=%1.0f%s, Y=%1.0f%s, Z=%1.1f%s": the position seen from the reference, turned
// by the view's rotation, in the display units.
std::string MarkerReadoutText(const CMarker& reference, double rotation, const CMarker& position,
                              bool imperial);
