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

// Makes the course the given number of holes of the big hole's make, the markers shared out
// among them, each hole at the same place: a course the editor can draw and edit throughout.
void BuildBigHoleCourse(CCourse& course, int holes, std::size_t markerCount);
