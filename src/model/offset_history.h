#pragma once

#include "model/modified_flag.h"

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
};
