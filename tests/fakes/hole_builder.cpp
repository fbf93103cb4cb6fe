#include "hole_builder.h"

#include <memory>

CMarkerSet& AddSet(CHole& hole, int type, int mode, bool closed) {
  CMarkerSet* set = hole.GetTypeList(type)->CreateSet(Individual);
  // Set directly: an area is built empty here and filled by the test.
  set->displayMode = mode;
  set->closed = closed;
  return *set;
}

CMarker& AddAt(CMarkerSet& set, const CMarker& origin, double east, double north, double up) {
  auto marker = std::make_unique<CMarker>();
  marker->PlaceFromLocal(origin, 0, {east, north, up});
  CMarker& added = *marker;
  set.Append(std::move(marker));
  return added;
}

CMarker& AddReference(CHole& hole) {
  auto marker = std::make_unique<CMarker>(kTestLatitude, kTestLongitude, kTestAltitude);
  CMarker& added = *marker;
  AddSet(hole, Ref).Append(std::move(marker));
  return added;
}
