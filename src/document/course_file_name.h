#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "formats/course_file.h"

// The name of a course file, taken apart once: the absolute path, the title (the file name
// without folder and extension) and the extension without its dot, which chooses the format.
class CCourseFileName {
 public:
  // A relative path is taken from the current folder, so that the name leads to the same file
  // after the editor was started somewhere else (the recent-file list outlives the run). An
  // empty path stays empty.
  static CCourseFileName FromPath(const std::filesystem::path& path);

  const std::string& Path() const { return path; }
  const std::string& Title() const { return title; }
  const std::string& Extension() const { return extension; }
  // The file name without its folder, as the caption and the messages show it.
  std::string Name() const;
  // The format the extension names, letter case included; none for any other extension.
  std::optional<CourseFileFormat> Format() const;

 private:
  CCourseFileName(std::string path, std::string title, std::string extension);

  std::string path;
  std::string title;
  std::string extension;
};
