#pragma once

#include <vector>

#include "model/course.h"

// The sample course as the editor opens it.
void LoadSampleCourse(CCourse& course);

// Every marker set of a course in the order the exporters walk them: hole by hole, type by type,
// set by set.
struct SWalkedSet {
  int holeNumber;
  MarkerType type;
  const CMarkerSet* set;
};
std::vector<SWalkedSet> SetsInOrder(const CCourse& course);

// Metres between two markers on the ground, and the difference of their heights.
double GroundDistance(const CMarker& a, const CMarker& b);

// A marker from degrees east and north, as the editor's own imports make one.
CMarker FromDegrees(double longitude, double latitude, double altitude);
