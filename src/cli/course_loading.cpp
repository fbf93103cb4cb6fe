#include "cli/course_loading.h"

#include <cstdint>
#include <vector>

#include "cli/printable_text.h"
#include "model/course.h"

void PrintFailure(const CliError& error, std::ostream& err) {
  // The reason for a read-only file names the file itself ("course.pvs is read-only").
  if (error.what == error.file + " is read-only") {
    err << "holmark-cli: " << PrintableText(error.what) << "\n";
  } else {
    err << "holmark-cli: " << PrintableText(error.file) << ": " << PrintableText(error.what)
        << "\n";
  }
}

std::optional<CourseFileFormat> FormatOf(const std::string& file, CliError& error) {
  const std::string ext = ExtensionOf(file);
  auto format = FormatForExtension(ext);
  if (!format) {
    error = {file, "unknown course file extension \"" + ext + "\" (use pvs, pvsx or pvsb)"};
  }
  return format;
}

bool LoadCourse(const std::string& file, CCourse& course, CliError& error) {
  const auto format = FormatOf(file, error);
  if (!format) return false;
  FileBytes bytes;
  std::string reason;
  // A file that a cut-off save left unreadable names the backup of its content.
  if (!ReadCourseFileBytes(file, *format, bytes, &reason)) {
    error = {file, reason + SaveBackupNote(file)};
    return false;
  }
  if (!ReadCourseBytes(*format, std::move(bytes), course, TitleOf(file), &reason)) {
    error = {file, reason + SaveBackupNote(file)};
    return false;
  }
  return true;
}
