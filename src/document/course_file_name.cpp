#include "document/course_file_name.h"

#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The path from the root, without the "." steps a typed path may hold. A ".." stays: after a
// symbolic link it does not lead back where the text suggests.
fs::path Absolute(const fs::path& given) {
  if (given.empty()) return given;
  std::error_code error;
  const fs::path absolute = fs::absolute(given, error);
  // Without a current folder the path can only be kept as it was given.
  if (error) return given;
  fs::path tidy;
  for (const fs::path& step : absolute) {
    if (step != "." && !step.empty()) tidy /= step;
  }
  return tidy;
}

}  // namespace

CCourseFileName::CCourseFileName(std::string path, std::string title, std::string extension)
    : path(std::move(path)), title(std::move(title)), extension(std::move(extension)) {}

CCourseFileName CCourseFileName::FromPath(const std::filesystem::path& given) {
  const fs::path absolute = Absolute(given);
  return CCourseFileName(absolute.string(), TitleOf(absolute), ExtensionOf(absolute));
}

std::string CCourseFileName::Name() const {
  return fs::path(path).filename().string();
}

std::optional<CourseFileFormat> CCourseFileName::Format() const {
  return FormatForExtension(extension);
}
