#pragma once

#include <vector>

#include "model/marker.h"
#include "model/marker_type.h"

// One run of markers for a hole to add as AddMarkers adds them: of one type, as separate points
// or as one line or area with its closed flag. The markers stay the caller's; the hole stores
// copies that keep their identities.
struct SMarkerBatch {
  MarkerType type = MarkerType::None;
  std::vector<const CMarker*> markers;
  DisplayMode mode = DisplayMode::Individual;
  bool closed = false;
};
