#pragma once

#include <string>

#include "interchange/osm_extract.h"
#include "interchange/osm_import_summary.h"

class CCourse;

struct SOsmDraftOptions {
  // The course name; when empty, the name of the course boundary, else `defaultName`.
  std::string name;
  std::string defaultName;
  // The extract's file name, for the course comment and the summary.
  std::string source;
};

// Drafts a course from the golf features of an extract: a hole per way tagged golf=hole, in the
// order of their refs (then names), with the reference at the tee end and the target at the
// green end; every other feature goes to the hole whose line passes nearest to it.
class COsmCourseDrafter {
 public:
  // Clears the course and fills it. False, with the reason in `error`, when the extract holds
  // no usable hole; the course is then empty.
  bool Draft(const SOsmExtract& extract, const SOsmDraftOptions& options, CCourse& course,
             SOsmImportSummary& summary, std::string& error);
};
