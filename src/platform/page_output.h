#pragma once

#include <string>
#include <vector>

// One printed page: a picture of a hole or of the whole course under a caption.
struct SPrintedPage {
  bool wholeCourse = false;
  // The hole drawn, counted from 0; unused on the course page.
  int hole = 0;
  // "Hole 3: Gorse", or the course name.
  std::string title = {};
  // The comment of the hole or course, with LF line ends.
  std::string comment = {};
  // A line of the hole's yardages under the title, or empty.
  std::string yardages = {};
  friend bool operator==(const SPrintedPage&, const SPrintedPage&) = default;
};

// Printers and PDF files.
class CPageOutput {
 public:
  virtual ~CPageOutput() = default;

  // The printer dialog, then the pages on the printer chosen; nothing when cancelled.
  virtual void Print(const std::vector<SPrintedPage>& pages) = 0;
  // The pages as they would print, in a preview window from which they can be printed.
  virtual void Preview(const std::vector<SPrintedPage>& pages) = 0;
  // Writes the pages as a PDF file; false when it could not be written, the file untouched,
  // with the reason in `reason` (the system's, "no space left on device").
  virtual bool WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages,
                        std::string& reason) = 0;
};
