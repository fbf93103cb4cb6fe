/*
 * Formats the marker read-out: the position is projected into the reference's rotated frame, then
 * X and Y are shown in whole distance units and Z with one decimal.
 */
#include "app/readout_sink.h"

#include "model/marker.h"
#include "view/units.h"

std::string MarkerReadoutText(const CMarker& reference, double rotation, const CMarker& position,
                              bool imperial) {
  const SLocalPoint seen = position.ProjectFrom(reference, rotation);
  const CUnits units(imperial);
  return FormatText("Marker(s): X=%1.0f%s, Y=%1.0f%s, Z=%1.1f%s", units.ToDistanceUnit(seen.x),
                    units.DistanceUnitName(), units.ToDistanceUnit(seen.y),
                    units.DistanceUnitName(), units.ToHeightUnit(seen.z), units.HeightUnitName());
}
