#pragma once

#include <cstddef>
#include <string>

#include "model/marker_set.h"
#include "view/units.h"

// The marker type as the messages name it: "reference", "out of bounds", "green", ...
const char* MarkerTypeNoun(MarkerType type);

// A set as the messages name it: its type, what it is drawn as ("points", "line", "ring",
// "area") and its place among the sets of that type, counted from 1: "green area 1".
std::string SetName(MarkerType type, int setIndex, const CMarkerSet& set);

// A distance in the display units, as the read-outs print it: "1640yd", "1500m".
std::string DistanceText(double metres, const CUnits& units);
// The same number without its unit: "1640".
std::string DistanceNumber(double metres, const CUnits& units);

// What a check found, counted: "no problems", "1 error, 2 warnings".
std::string ProblemCountText(int errors, int warnings);
