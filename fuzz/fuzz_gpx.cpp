// Reads any bytes as a GPS exchange file and the positions of every waypoint, route and track
// segment: no crash, no unbounded memory, every marker at a finite position on the globe, and
// every position listed as lacking an altitude is one of the placemark's.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "import/gpx_source.h"
#include "model/marker.h"

namespace {

std::int32_t PlacemarkItems(const SImportItem& item) {
  std::int32_t count = item.kind == ImportItemKind::Placemark ? 1 : 0;
  for (const SImportItem& child : item.children) count += PlacemarkItems(child);
  return count;
}

bool OnTheGlobe(const CMarker& marker) {
  return std::isfinite(marker.latitude) && std::isfinite(marker.longitude) &&
         std::isfinite(marker.altitude) && std::abs(marker.latitude) <= 1.6 &&
         std::abs(marker.longitude) <= 3.2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CGpxSource source;
  const SLoadResult result = source.LoadBytes(std::span(data, size), "fuzz.gpx");
  if (source.Tree().kind != ImportItemKind::File) std::abort();
  if (!result.ok && !source.Tree().children.empty()) std::abort();
  if (PlacemarkItems(source.Tree()) != source.PlacemarkCount()) std::abort();
  for (std::int32_t i = 0; i < source.PlacemarkCount(); ++i) {
    const SPlacemarkMarkers placemark = source.MarkersOf(i);
    for (const auto& marker : placemark.markers) {
      if (!OnTheGlobe(*marker)) std::abort();
    }
    for (const std::size_t index : placemark.withoutAltitude) {
      if (index >= placemark.markers.size() || placemark.markers[index]->altitude != 0) {
        std::abort();
      }
    }
  }
  return 0;
}
