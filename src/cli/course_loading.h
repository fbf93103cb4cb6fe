#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "formats/course_file.h"

class CCourse;

// A failed command: one line naming the file and what went wrong.
struct CliError {
  std::string file;
  std::string what;
};

// Writes the one line of a failure: "holmark-cli: FILE: what went wrong".
void PrintFailure(const CliError& error, std::ostream& err);

// The course format of a file by its extension; an unknown one is an error naming it.
std::optional<CourseFileFormat> FormatOf(const std::string& file, CliError& error);

// Reads a course file as the editor opens it (an unnamed course takes the file title). Files
// may be read on several threads at once, each into a course of its own.
bool LoadCourse(const std::string& file, CCourse& course, CliError& error);
