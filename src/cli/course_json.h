#pragma once

#include <ostream>

class CCourse;

// Writes the course as canonical JSON, every value as held in memory, indented by one blank a
// level with the keys of each object in alphabetical order. Hole by hole, so that a course of
// millions of holes needs no tree of its own; invalid UTF-8 in texts becomes U+FFFD.
void WriteCourseJson(const CCourse& course, std::ostream& out);
