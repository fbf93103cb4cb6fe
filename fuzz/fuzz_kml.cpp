// Reads any bytes as a Google Earth file, KML or KMZ, and the positions of every placemark: no
// crash, no unbounded memory, and every marker at a finite position.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "import/kml_source.h"
#include "model/marker.h"

namespace {

// Counts the placemark items below the item.
std::int32_t PlacemarkItems(const SImportItem& item) {
  std::int32_t count = item.kind == ImportItemKind::Placemark ? 1 : 0;
  for (const SImportItem& child : item.children) count += PlacemarkItems(child);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CKmlSource source;
  // Small bounds, so that the fuzzer reaches the refusals instead of inflating for long.
  const SLoadResult result = source.LoadBytes(std::span(data, size), "fuzz.kml", {1 << 20, 200});
  if (source.Tree().kind != ImportItemKind::File) std::abort();
  if (!result.ok && !source.Tree().children.empty()) std::abort();
  if (PlacemarkItems(source.Tree()) != source.PlacemarkCount()) std::abort();
  for (std::int32_t i = 0; i < source.PlacemarkCount(); ++i) {
    for (const auto& marker : source.MarkersOf(i).markers) {
      if (!std::isfinite(marker->latitude) || !std::isfinite(marker->longitude) ||
          !std::isfinite(marker->altitude)) {
        std::abort();
      }
    }
  }
  return 0;
}
