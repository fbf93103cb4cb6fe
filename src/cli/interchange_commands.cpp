/*
 * Connects the command line to the map export and the OpenStreetMap import, printing their
 * messages to err, one line each, with the program and file name in front.
 */
#include "cli/interchange_commands.h"

#include "interchange/osm_course_importer.h"
#include "model/course.h"

int ExportCourse(const CCourse& course, const std::string& output, ExportFormat format,
                 std::ostream& err) {
  const SExportReport report = ExportCourseFile(course, output, format);
  // Warnings appear whether or not the export was written, and they leave the status alone; only
  // report.written decides it.
  for (const std::string& warning : report.warnings) {
    err << "holmark-cli: " << output << ": " << warning << "\n";
  }
  if (!report.written) {
    err << "holmark-cli: " << output << ": " << report.error << "\n";
    return 1;
  }
  return 0;
}

bool DraftCourseFromOsm(const std::string& extract, const std::string& name, CCourse& course,
                        std::string& summary, std::ostream& err) {
  COsmCourseImporter importer;
  SOsmImportOptions options;
  options.name = name;
  if (!importer.Import(extract, course, options)) {
    for (const std::string& error : importer.Errors()) {
      err << "holmark-cli: " << extract << ": " << error << "\n";
    }
    return false;
  }
  summary = importer.Summary().Format();
  return true;
}
