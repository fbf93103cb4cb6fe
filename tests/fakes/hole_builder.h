#pragma once

#include "model/hole.h"
#include "model/marker_set.h"

// Test data: holes whose markers are placed by east, north and up metres from a point.
inline constexpr double kTestLatitude = 0.9;
inline constexpr double kTestLongitude = 0.1;
inline constexpr double kTestAltitude = 50;

CMarkerSet& AddSet(CHole& hole, int type, int mode = Individual, bool closed = false);
CMarker& AddAt(CMarkerSet& set, const CMarker& origin, double east, double north, double up = 0);
// Gives the hole a reference marker at the test position and returns it.
CMarker& AddReference(CHole& hole);
