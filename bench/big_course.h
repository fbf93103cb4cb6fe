#pragma once

#include <cstddef>

class CCourse;

// Fills a course with 18 holes and the given number of markers in all, spread over every
// marker type and display mode, the way a large surveyed course looks.
void BuildBigCourse(CCourse& course, std::size_t markerCount = 1000000);

// Makes the course one hole of about 300 m by 600 m: a reference, a target 550 m up, and sets of
// 50 markers cycling through the area types and the three display modes, closed rings and
// filled areas among them.
void BuildBigHole(CCourse& course, std::size_t markerCount);
