// Reads any bytes as an OpenStreetMap extract (XML or PBF) and drafts a course from it. A draft
// that succeeds has at least one hole, each with its reference and target at finite places.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "interchange/osm_course_importer.h"
#include "model/course.h"

namespace {

bool Finite(const CMarker& m) {
  return std::isfinite(m.latitude) && std::isfinite(m.longitude) && std::isfinite(m.altitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  SOsmImportOptions options;
  // Small bounds keep every run quick; the checks are the same as for large ones.
  options.limits.maxFileBytes = std::size_t{1} << 20;
  options.limits.maxDataBytes = std::size_t{64} << 20;
  CCourse course;
  COsmCourseImporter importer;
  if (!importer.ImportBytes(bytes, "fuzz.osm", course, options)) {
    if (importer.Errors().empty() || course.GetHoleCount() != 0) std::abort();
    return 0;
  }
  if (course.GetHoleCount() == 0) std::abort();
  for (const auto& hole : course.holes) {
    if (!hole->HasReference() || !hole->HasTarget()) std::abort();
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (const auto& marker : set->markers) {
          if (!Finite(marker)) {
            std::fprintf(stderr, "a drafted marker is not at a finite place\n");
            std::abort();
          }
        }
      }
    }
  }
  (void)importer.Summary().Format();
  return 0;
}
