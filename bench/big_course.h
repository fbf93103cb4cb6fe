#pragma once

#include <cstddef>

class CCourse;

// Fills a course with 18 holes and the given number of markers in all, spread over every
// marker type and display mode, the way a large surveyed course looks.
void BuildBigCourse(CCourse& course, std::size_t markerCount = 1000000);
