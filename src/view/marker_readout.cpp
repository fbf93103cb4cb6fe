#include "view/marker_readout.h"

#include "app/holmark_app.h"
#include "app/readout_sink.h"
#include "model/hole.h"
#include "view/hole_transform.h"
#include "view/marker_edit_host.h"
#include "view/marker_selection.h"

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
    CMarker seen(*marker, true);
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
  CMarker mean(hole->GetReferenceMarker(), true);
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
