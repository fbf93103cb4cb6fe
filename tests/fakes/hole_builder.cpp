#include "hole_builder.h"

#include <memory>

CMarkerSet& AddSet(CHole& hole, MarkerType type, DisplayMode mode, bool closed) {
  // Written straight into the hole, which tells its views of the change as its edits do.
  hole.SetModified();
  CMarkerSet* set = hole.GetTypeList(type)->CreateSet(DisplayMode::Individual);
  // Set directly: an area is built empty here and filled by the test.
  set->displayMode = mode;
  set->closed = closed;
  return *set;
}

CMarker AddAt(CMarkerSet& set, const CMarker& origin, double east, double north, double up) {
  CMarker marker;
  marker.PlaceFromLocal(origin, 0, {east, north, up});
  set.AppendCopy(marker);
  return marker;
}

CMarker AddReference(CHole& hole) {
  CMarker marker(kTestLatitude, kTestLongitude, kTestAltitude);
  AddSet(hole, MarkerType::Ref).AppendCopy(marker);
  return marker;
}
