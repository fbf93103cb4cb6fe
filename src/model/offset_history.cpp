/*
 * Overwrites all three offset components together and marks the record modified; zeroing an offset
 * that is already zero leaves the flag untouched.
 */
#include "model/offset_history.h"

void COffsetHistory::SetOffsetValues(const COffsetHistory& other) {
  SetOffsetValues(other.latitude, other.longitude, other.altitude);
}

void COffsetHistory::SetOffsetValues(double lat, double lon, double alt) {
  latitude = lat;
  longitude = lon;
  altitude = alt;
  SetModified();
}

void COffsetHistory::ZeroOffset() {
  if (!HasOffset()) return;
  latitude = longitude = altitude = 0;
  SetModified();
}
