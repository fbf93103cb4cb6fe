#include "app/readout_sink.h"

#include "model/marker.h"
#include "view/units.h"

std::string MarkerReadoutText(const CMarker& reference, double rotation, const CMarker& position,
                              bool imperial) {
  CMarker seen(position, false);
  seen.ProjectFrom(reference, rotation);
  const CUnits units(imperial);
  return FormatText("Marker(s): X=%1.0f%s, Y=%1.0f%s, Z=%1.1f%s", units.ToDistanceUnit(seen.localX),
                    units.DistanceUnitName(), units.ToDistanceUnit(seen.localY),
                    units.DistanceUnitName(), units.ToHeightUnit(seen.localZ),
                    units.HeightUnitName());
}
