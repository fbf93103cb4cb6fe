#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An OpenStreetMap XML extract of invented courses, laid out on a grid, each drawn the way
// mappers draw courses: a boundary, 18 hole lines with ref, par and name, greens with heights,
// fairways as multipolygons around their greens, bunkers, tees, trees, rows of trees, water
// hazards, out-of-bounds lines, and some features the drafting does not know. Nodes carry the
// version, timestamp and changeset attributes that editors save. About 0.4 MB per course.
std::string BuildOsmCourses(int courseCount);

// The same extract as PBF, written by libosmium.
std::vector<std::uint8_t> OsmXmlAsPbf(const std::string& xml);

// The bytes of a file written for a benchmark; the file is removed.
std::vector<std::uint8_t> TakeFile(const std::string& path);
