#include "view/marker_readout.h"

#include "app/holmark_app.h"
#include "model/hole.h"
#include "platform/readout_sink.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"
#include "view/units.h"

void CMarkerReadout::Show(const CMarkerSelection& selection, const MarkerChange& moved) {
  const CHole* hole = host.CurrentHole();
  // The read-out measures from the reference; a hole without one has nothing to measure from.
  if (!hole || selection.Empty() || !hole->HasReference()) {
    Clear();
    return;
  }
  double latitude = 0, longitude = 0, altitude = 0;
  int found = 0;
  for (const std::int32_t id : selection.Ids()) {
    const CMarker* marker = hole->FindMarker(id);
    if (!marker) continue;
    CMarker seen = CMarker::CopyWithSameIdentity(*marker);
    if (moved) moved(seen);
    latitude += seen.latitude;
    longitude += seen.longitude;
    altitude += seen.altitude;
    ++found;
  }
  if (found == 0) {
    Clear();
    return;
  }
  // A copy that keeps its identity, so that following the pointer uses up no marker numbers.
  CMarker mean = CMarker::CopyWithSameIdentity(hole->GetReferenceMarker());
  mean.latitude = latitude / found;
  mean.longitude = longitude / found;
  mean.altitude = altitude / found;
  mean.NormalisePosition();
  // Turned as the hole is shown, also before the picture is painted again after an edit that
  // moved its reference or target.
  readouts.ShowMarkerReadout(hole->GetReferenceMarker(), HoleViewRotation(*hole), mean,
                             preferences.Imperial());
}

void CMarkerReadout::Clear() {
  readouts.ClearMarkerReadout();
}

std::string MarkerReadoutText(const CMarker& reference, double rotation, const CMarker& position,
                              bool imperial) {
  const SLocalPoint seen = position.ProjectFrom(reference, rotation);
  const CUnits units(imperial);
  return FormatText("Marker(s): X=%1.0f%s, Y=%1.0f%s, Z=%1.1f%s", units.ToDistanceUnit(seen.x),
                    units.DistanceUnitName(), units.ToDistanceUnit(seen.y),
                    units.DistanceUnitName(), units.ToHeightUnit(seen.z), units.HeightUnitName());
}
