#pragma once

#include <string>
#include <vector>

#include "formats/xml_chunk_printer.h"

class CCourse;

// Writes a course into a map format. Exports are one-way: nothing reads them back as a course.
class CCourseExporter {
 public:
  virtual ~CCourseExporter() = default;

  // The whole file, handed to `put` in pieces as it is made, so that a large course is never
  // held as text; false, with the reasons in Errors(), when it cannot be made, and false when
  // `put` refused a piece.
  virtual bool Write(const CCourse& course, const ByteSink& put) = 0;
  // The whole file into `out`.
  bool Export(const CCourse& course, std::string& out);

  const std::vector<std::string>& Errors() const { return errors; }
  // What went out differently from the course, for the user to read.
  const std::vector<std::string>& Warnings() const { return warnings; }

 protected:
  // The size of the pieces an exporter hands on.
  static constexpr std::size_t kPieceSize = 256 * 1024;

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};
