#pragma once

#include <vector>

#include "model/marker.h"
#include "model/marker_set.h"

// A place in the flat plane of a frame: metres east (x) and north (y) of its origin.
struct SPlanPoint {
  double x = 0;
  double y = 0;
};

// A frame at the marker with the model's earth radius at its latitude, not turned: the plane
// the measure tool measures in from that marker.
SLocalFrame PlanFrameAt(const CMarker& origin);

SPlanPoint PlanPointOf(const SLocalFrame& frame, const CMarker& marker);

// The markers of the set in the frame's plane, in set order (into `out`, which is reused).
void ProjectSet(const CMarkerSet& set, const SLocalFrame& frame, std::vector<SPlanPoint>& out);

// A set drawn as a filled area, or a green drawn as a closed line, which the distance product
// takes for the green's outline as well.
bool IsArea(MarkerType type, const CMarkerSet& set);
// The green of a hole as golfers measure to it: a filled green area or a closed green line.
// Separate green points and open green lines only place the automatic target.
bool IsGreenArea(MarkerType type, const CMarkerSet& set);

// Whether the point lies inside the outline (closed from the last point back to the first), by
// the even-odd rule, so that the lobes of a figure of eight are both inside.
bool OutlineContains(const std::vector<SPlanPoint>& outline, SPlanPoint p);
// How far the point lies outside the area of the outline: 0 inside, else the distance to its
// nearest edge. An outline of one point is that point; none is infinitely far.
double DistanceOutside(const std::vector<SPlanPoint>& outline, SPlanPoint p);

// Whether all points lie within `tolerance` of one line: the line through the first point and
// the point farthest from it (all of them, when they are that close to the first).
bool AllOnOneLine(const std::vector<SPlanPoint>& points, double tolerance);

// Where the ray from `from` through `through` meets the outline's edges, as distances from
// `from` in increasing order; an edge along the ray gives both its ends. Empty when `through`
// is `from`.
std::vector<double> RayCrossings(const std::vector<SPlanPoint>& outline, SPlanPoint from,
                                 SPlanPoint through);
