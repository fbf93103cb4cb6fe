#pragma once

#include "interchange/course_exporter.h"

// The course as a KML document: a folder per hole named by its number and name, a placemark per
// marker set (separate markers one placemark each) with the marker type and display mode as
// extended data, in the marker types' colours. Each placemark's geometry is a direct child and
// its coordinates are longitude,latitude,altitude triples with nine decimals of a degree, so
// that the editor's own KML import takes every placemark back to the same positions.
class CKmlExporter : public CCourseExporter {
 public:
  bool Export(const CCourse& course, std::string& out) override;
};
