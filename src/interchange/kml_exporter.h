#pragma once

#include "interchange/course_exporter.h"

// The course as a KML document: a folder per hole named by its number and name, a placemark per
// marker set with the marker type and display mode as extended data, in the marker types'
// colours. A set of separate markers is a multi-geometry of points, a joined set a line string,
// a filled set a polygon; coordinates are longitude,latitude,altitude triples with nine decimals
// of a degree, so that the editor's own KML import takes every placemark back to the same
// positions. The text is printed as it is made.
class CKmlExporter : public CCourseExporter {
 public:
  bool Write(const CCourse& course, const ByteSink& put) override;
};
