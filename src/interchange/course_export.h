#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/course_exporter.h"

class CCourse;

enum class ExportFormat { GeoJson, Kml };

// "geojson" or "kml" in any letter case, without the dot; anything else is no export format.
std::optional<ExportFormat> ExportFormatForExtension(std::string_view extension);
std::unique_ptr<CCourseExporter> MakeExporter(ExportFormat format);

struct SExportReport {
  bool written = false;
  // Why nothing was written, in the system's words when the file could not be written ("no space
  // left on device"); empty after success.
  std::string error;
  std::vector<std::string> warnings;
};

// Exports the course and writes the file through the safe writer: a failed export leaves an
// existing file as it was.
SExportReport ExportCourseFile(const CCourse& course, const std::filesystem::path& path,
                               ExportFormat format);
