#pragma once

#include "interchange/course_exporter.h"

// The course as one GeoJSON FeatureCollection (RFC 7946), a feature per marker set: every
// feature carries the number and name of its hole, the marker type and the display mode. A set
// of separate markers is a multipoint (a point when it holds one marker), joined
// sets line strings (a closed ring ends where it starts), filled sets polygons whose outer ring
// runs counterclockwise. Degrees with nine decimals, altitudes in metres.
class CGeoJsonExporter : public CCourseExporter {
 public:
  bool Write(const CCourse& course, const ByteSink& put) override;
};
