#pragma once

#include <string>

class CCourse;
class CHole;

// Describes the first difference between two models, or gives "" when they agree. Doubles must
// be equal, or both NaN; with a tolerance, values may differ by that much (formats that round).
std::string CompareCourses(const CCourse& a, const CCourse& b, double tolerance = 0);
std::string CompareHoles(const CHole& a, const CHole& b, double tolerance = 0);
