// Reads any bytes as a Google Earth file, KML or KMZ, and the positions of every placemark: no
// crash, no more memory than a file of its size may take, every marker at a finite position, and
// the same tree and markers as tinyxml2's reading of the text, whenever that reads it too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "import/kml_source.h"
#include "import/xml_import_file.h"
#include "import_reference.h"
#include "memory_meter.h"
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
  const SKmzLimits limits{1 << 20, 200};
  const std::span bytes(data, size);
  SLoadResult result;
  std::size_t used = 0;
  {
    CMemoryMeter meter;
    result = source.LoadBytes(bytes, "fuzz.kml", limits);
    used = meter.PeakBytes();
  }
  FileBytes text(bytes.begin(), bytes.end());
  if (LooksLikeZip(bytes) && !ReadFirstKmlEntry(bytes, text, limits).ok) text.clear();
  if (result.ok &&
      used > kImportMemoryPerByte * std::max(text.size(), size) + kImportMemoryAllowance) {
    std::fprintf(stderr, "reading %zu bytes took %zu bytes of memory\n", text.size(), used);
    std::abort();
  }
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
  if (result.ok && !HoldsBareAmpersand(text)) {
    const std::string difference =
        CompareWithReference(source, source.PlacemarkCount(), ReadKmlAsTinyxml2(text, "fuzz.kml"));
    if (!difference.empty()) {
      std::fprintf(stderr, "%s\n", difference.c_str());
      std::abort();
    }
  }
  return 0;
}
