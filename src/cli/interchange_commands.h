#pragma once

#include <ostream>
#include <string>

#include "interchange/course_export.h"

class CCourse;

// convert IN OUT with OUT a map format: writes the export, warnings to `err`. Returns the exit
// status.
int ExportCourse(const CCourse& course, const std::string& output, ExportFormat format,
                 std::ostream& err);

// Drafts a course from an OpenStreetMap extract. On success the course holds it and `summary`
// what to tell the user; otherwise the failure went to `err`.
bool DraftCourseFromOsm(const std::string& extract, const std::string& name, CCourse& course,
                        std::string& summary, std::ostream& err);
