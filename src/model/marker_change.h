#pragma once

#include <functional>

class CMarker;

// Turns a copy of a marker's values, its identity kept, into the values the marker takes.
using MarkerChange = std::function<void(CMarker&)>;
