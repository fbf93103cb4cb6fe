// Reads any bytes as a GPS exchange file and the positions of every waypoint, route and track
// segment: no crash, no more memory than a file of its size may take, every marker at a finite
// position on the globe, every position listed as lacking an altitude one of the placemark's,
// and the same tree and markers as tinyxml2's reading of the file, whenever that reads it too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "import/gpx_source.h"
#include "import/xml_import_file.h"
#include "import_reference.h"
#include "memory_meter.h"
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
  SLoadResult result;
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    result = source.LoadBytes(std::span(data, size), "fuzz.gpx");
    used = meter.PeakBytes();
  }
  if (result.ok && used > kImportMemoryPerByte * size + kImportMemoryAllowance) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", size, used);
    std::abort();
  }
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
  if (result.ok && !HoldsBareAmpersand(std::span(data, size))) {
    const std::string difference = CompareWithReference(
        source, source.PlacemarkCount(), ReadGpxAsTinyxml2(std::span(data, size), "fuzz.gpx"));
    if (!difference.empty()) {
      std::fprintf(stderr, "%s\n", difference.c_str());
      std::abort();
    }
  }
  return 0;
}
