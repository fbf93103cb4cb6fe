#include "interchange/course_export.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "formats/file_io.h"
#include "interchange/geojson_exporter.h"
#include "interchange/kml_exporter.h"

std::optional<ExportFormat> ExportFormatForExtension(std::string_view extension) {
  std::string lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "geojson") return ExportFormat::GeoJson;
  if (lower == "kml") return ExportFormat::Kml;
  return std::nullopt;
}

std::unique_ptr<CCourseExporter> MakeExporter(ExportFormat format) {
  if (format == ExportFormat::Kml) return std::make_unique<CKmlExporter>();
  return std::make_unique<CGeoJsonExporter>();
}

SExportReport ExportCourseFile(const CCourse& course, const std::filesystem::path& path,
                               ExportFormat format) {
  SExportReport report;
  const auto exporter = MakeExporter(format);
  std::string text;
  const bool made = exporter->Export(course, text);
  report.warnings = exporter->Warnings();
  if (!made) {
    const auto& errors = exporter->Errors();
    report.error = errors.empty() ? "the course cannot be exported" : errors.front();
    return report;
  }
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  std::string reason;
  if (!WriteFileSafely(path, bytes, nullptr, &reason)) {
    report.error = reason.empty() ? "cannot write the file" : reason;
    return report;
  }
  report.written = true;
  return report;
}
