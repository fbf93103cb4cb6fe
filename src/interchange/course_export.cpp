/*
 * Picks an exporter by format and streams a course through it, either into a string or into a
 * file. The exporter knows only a byte sink, so the same Write serves both.
 */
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

// This sink accepts every piece, so false can only come from the exporter itself; the output may
// then hold the pieces made before it failed.
bool CCourseExporter::Export(const CCourse& course, std::string& out) {
  out.clear();
  return Write(course, [&out](const char* data, std::size_t size) {
    out.append(data, size);
    return true;
  });
}

std::unique_ptr<CCourseExporter> MakeExporter(ExportFormat format) {
  if (format == ExportFormat::Kml) return std::make_unique<CKmlExporter>();
  return std::make_unique<CGeoJsonExporter>();
}

SExportReport ExportCourseFile(const CCourse& course, const std::filesystem::path& path,
                               ExportFormat format) {
  SExportReport report;
  const auto exporter = MakeExporter(format);
  // The export goes to disk as it is made.
  std::string reason;
  // Pieces pass from the exporter through the inner lambda to the file writer. The result of put
  // is returned so that a refused piece, as on a full disk, makes Write fail, and that failure in
  // turn reaches the file writer.
  const bool written = WriteFileSafely(
      path,
      [&](const FileChunkSink& put) {
        return exporter->Write(course, [&put](const char* data, std::size_t size) {
          return put(reinterpret_cast<const std::uint8_t*>(data), size);
        });
      },
      nullptr, &reason);
  // Taken before the outcome is looked at, so a failed export reports its warnings too.
  report.warnings = exporter->Warnings();
  if (!written) {
    const auto& errors = exporter->Errors();
    // What the course could not give is the exporter's to say; anything else the system's.
    report.error = !errors.empty()   ? errors.front()
                   : !reason.empty() ? reason
                                     : "cannot write the file";
    return report;
  }
  report.written = true;
  return report;
}
