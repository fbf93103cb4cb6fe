/*
 * Checks and reads the file, then hands its bytes to ImportBytes, which parses them into an
 * extract and drafts the course from it. Both entries overwrite the errors and the summary of the
 * call before, so a caller must read them before the next import.
 */
#include "interchange/osm_course_importer.h"

#include <system_error>

#include "formats/file_io.h"
#include "interchange/osm_course_drafter.h"
#include "model/course.h"

namespace {

// "fernhill" of "fernhill.osm" and of "fernhill.osm.pbf".
std::string TitleOfExtract(const std::filesystem::path& name) {
  // All extensions go, so "links.v2.osm" also gives "links".
  std::filesystem::path title = name.filename();
  while (title.has_extension()) title = title.stem();
  return title.string();
}

}  // namespace

bool COsmCourseImporter::Import(const std::filesystem::path& path, CCourse& course,
                                const SOsmImportOptions& options) {
  std::error_code ec;
  // A size that cannot be had is no error yet; reading the file then decides. The early exits
  // below reset course, summary and errors themselves, since they do not reach ImportBytes.
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before reading, so that a huge file is never taken into memory.
  if (!ec && size > options.limits.maxFileBytes) {
    course.Clear();
    summary = SOsmImportSummary{};
    errors = {"not a readable OpenStreetMap extract: the file is larger than " +
              SizeText(options.limits.maxFileBytes)};
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    course.Clear();
    summary = SOsmImportSummary{};
    errors = {"cannot open the file"};
    return false;
  }
  return ImportBytes(bytes, path.filename().string(), course, options);
}

bool COsmCourseImporter::ImportBytes(const std::vector<std::uint8_t>& bytes,
                                     const std::string& fileName, CCourse& course,
                                     const SOsmImportOptions& options) {
  errors.clear();
  summary = SOsmImportSummary{};
  course.Clear();
  SOsmExtract extract;
  std::string error;
  if (!ReadOsmExtract(bytes, extract, error, options.limits)) {
    errors.push_back("not a readable OpenStreetMap extract: " + error);
    return false;
  }
  SOsmDraftOptions draftOptions;
  draftOptions.name = options.name;
  draftOptions.defaultName = TitleOfExtract(fileName);
  draftOptions.source = fileName;
  // A failed draft still leaves its summary filled, so that the caller can show what was left out.
  if (!COsmCourseDrafter().Draft(extract, draftOptions, course, summary, error)) {
    errors.push_back(error);
    return false;
  }
  return true;
}
