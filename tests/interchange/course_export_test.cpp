/*
 * Checks the choice of an export format by file extension and the writing of a course to a file.
 * Written files are compared with the text the exporter makes in memory for the same course.
 * Failing writes must report a reason and leave the disk as it was.
 */
#include "interchange/course_export.h"

#include <gtest/gtest.h>

#include <fstream>

#include "export_fixture.h"
#include "file_size_limit.h"
#include "formats/file_io.h"
#include "interchange/geojson_exporter.h"
#include "interchange/kml_exporter.h"
#include "temp_folder.h"

namespace {

// A failed read is recorded but does not stop the test; the comparison that follows then works on
// whatever was read.
std::string Contents(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(CourseExport, FormatByExtensionInAnyLetterCase) {
  EXPECT_EQ(ExportFormatForExtension("geojson"), ExportFormat::GeoJson);
  EXPECT_EQ(ExportFormatForExtension("GeoJSON"), ExportFormat::GeoJson);
  EXPECT_EQ(ExportFormatForExtension("kml"), ExportFormat::Kml);
  EXPECT_EQ(ExportFormatForExtension("KML"), ExportFormat::Kml);
  // The whole extension must match: kmz is not kml, and a trailing blank is not trimmed.
  for (const char* other : {"json", "kmz", "pvs", "", "geojson "}) {
    EXPECT_FALSE(ExportFormatForExtension(other)) << other;
  }
}

TEST(CourseExport, WritesWhatTheExporterMakes) {
  CCourse course;
  LoadSampleCourse(course);
  TempFolder folder;
  for (const ExportFormat format : {ExportFormat::GeoJson, ExportFormat::Kml}) {
    const auto path = folder.path / (format == ExportFormat::Kml ? "out.kml" : "out.geojson");
    const SExportReport report = ExportCourseFile(course, path, format);
    EXPECT_TRUE(report.written);
    EXPECT_TRUE(report.error.empty());
    std::string expected;
    MakeExporter(format)->Export(course, expected);
    // Equal byte for byte, so writing may not add a byte order mark or change line ends.
    EXPECT_EQ(Contents(path), expected);
  }
}

TEST(CourseExport, AFailedWriteLeavesTheFileThatWasThere) {
  CCourse course;
  LoadSampleCourse(course);
  TempFolder folder;
  const auto path = folder.path / "course.geojson";
  std::ofstream(path) << "earlier";
  {
    // Far less than the course needs.
    FileSizeLimit limit(1000);
    // The limit lasts for this block only and is lifted before the file is read back below.
    const SExportReport report = ExportCourseFile(course, path, ExportFormat::GeoJson);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(report.error, "file too large");
  }
  EXPECT_EQ(Contents(path), "earlier");
  const SExportReport missing =
      ExportCourseFile(course, folder.path / "no such folder" / "x.kml", ExportFormat::Kml);
  EXPECT_FALSE(missing.written);
  EXPECT_EQ(missing.error, "no such file or directory");
  // A missing folder makes the export fail; it is not created on the way.
  EXPECT_FALSE(std::filesystem::exists(folder.path / "no such folder"));
}
