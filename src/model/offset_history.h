#pragma once

#include "model/modified_flag.h"

class CXmlCourseReader;
namespace tinyxml2 {
class XMLPrinter;
}  // namespace tinyxml2

// The accumulated shift recorded for a course or a hole: radians, radians, metres.
class COffsetHistory : public CModifiedFlag {
 public:
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;

  void SetOffsetValues(const COffsetHistory& other);
  void SetOffsetValues(double lat, double lon, double alt);
  void ZeroOffset();
  bool HasOffset() const { return latitude != 0 || longitude != 0 || altitude != 0; }

  // An offset element of the XML course file: lat, long and alt. Reading sets the values
  // without marking the record modified.
  void ReadXml(CXmlCourseReader& in);
  void WriteXml(tinyxml2::XMLPrinter& out) const;
};
