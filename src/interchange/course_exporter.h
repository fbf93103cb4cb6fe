#pragma once

#include <string>
#include <vector>

class CCourse;

// Writes a course into a map format. Exports are one-way: nothing reads them back as a course.
class CCourseExporter {
 public:
  virtual ~CCourseExporter() = default;

  // The whole file into `out`; false, with the reasons in Errors(), when it cannot be made.
  virtual bool Export(const CCourse& course, std::string& out) = 0;

  const std::vector<std::string>& Errors() const { return errors; }
  // What went out differently from the course, for the user to read.
  const std::vector<std::string>& Warnings() const { return warnings; }

 protected:
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};
