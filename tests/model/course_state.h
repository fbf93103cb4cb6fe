#pragma once

#include <string>

class CCourse;
class CHole;

// A canonical text of everything the edits change: names, comments, flags, offsets, the current
// hole, and for every marker set its mode, closed flag and markers in order with identities and
// all values (floating values exactly). Two states are the same when their texts are equal.
std::string DescribeCourse(const CCourse& course);
std::string DescribeHole(const CHole& hole);
// The same without the markers' identities, for a course read back from a file, which hands out
// new ones.
std::string DescribeCourseContent(const CCourse& course);

// The rules every edit keeps: normalised type lists and no two live markers of the course under
// one identity. Gives "" when they hold, else what broke.
std::string CheckInvariants(const CCourse& course);

// The first line where two descriptions differ, with both versions.
std::string FirstDifference(const std::string& a, const std::string& b);
