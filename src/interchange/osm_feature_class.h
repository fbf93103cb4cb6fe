#pragma once

#include <string>

#include "model/marker_type.h"

struct SOsmObject;

// What an object of an extract becomes in a drafted course.
enum class OsmFeatureRole {
  // Tags that describe something else (a name, a source, a note): no feature of its own.
  NotAFeature,
  // A feature the drafting does not know; counted by kind in the summary.
  Unknown,
  // A known feature whose geometry cannot be used (an open way tagged as an area, say).
  Unusable,
  Hole,
  // Each ring a filled area of the marker type.
  Area,
  // Each ring a joined line of the marker type, closed when the object is closed.
  Line,
  // A separate marker of the marker type.
  Point,
  // The hole's target.
  Pin,
  // The course boundary: a closed out-of-bounds line, and the limits of the course.
  CourseBoundary,
  // Open water that counts only inside the course.
  NaturalWater,
};

struct SOsmFeatureClass {
  OsmFeatureRole role = OsmFeatureRole::NotAFeature;
  MarkerType markerType = MarkerType::None;
  // The tag that decided, as "key=value": "golf=green".
  std::string kind;
  // For an unusable feature: what is wrong with its geometry.
  std::string reason;
};

// Decides by the tags and the kind of geometry; golf tags come first, then the course
// boundary, then nature.
SOsmFeatureClass ClassifyOsmObject(const SOsmObject& object);
