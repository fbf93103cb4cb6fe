#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "interchange/osm_extract.h"
#include "interchange/osm_import_summary.h"

class CCourse;

struct SOsmImportOptions {
  // The course name; when empty, the course boundary's name, else the file title.
  std::string name;
  SOsmLimits limits;
};

// Drafts a course from an OpenStreetMap extract (.osm XML or .osm.pbf) that the user saved:
// no network. The summary lists what was drafted and everything left out.
class COsmCourseImporter {
 public:
  // Clears the course and drafts it from the file. False, with the reason in Errors(), when
  // the file cannot be read or holds no usable hole; the course is then empty.
  bool Import(const std::filesystem::path& path, CCourse& course,
              const SOsmImportOptions& options = {});
  // The same from the bytes of an extract, with `fileName` standing for the file.
  bool ImportBytes(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                   CCourse& course, const SOsmImportOptions& options = {});

  const std::vector<std::string>& Errors() const { return errors; }
  const SOsmImportSummary& Summary() const { return summary; }

 private:
  std::vector<std::string> errors;
  SOsmImportSummary summary;
};
