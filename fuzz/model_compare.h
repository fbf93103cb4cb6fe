#pragma once

#include <string>

class CCourse;
class CHole;

// Describes the first difference between two models, or gives "" when they agree. Doubles must
// be equal, or both NaN; with a tolerance, values may differ by that much (formats that round).
std::string CompareCourses(const CCourse& a, const CCourse& b, double tolerance = 0);
std::string CompareHoles(const CHole& a, const CHole& b, double tolerance = 0);
// Identities are handed out by one counter, so two reads of a file differ by where it stood;
// the order they were handed out in must agree: each hole's automatic target, then its markers
// as they stand. Gives "" when it does.
std::string CompareIdentityOrder(const CCourse& a, const CCourse& b);
