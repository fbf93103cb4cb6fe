#pragma once

#include <string>

class CCourse;
class CHole;
class CUnits;

// The texts the main frame shows under the view; empty when there is nothing to show.
struct SOffsetTexts {
  std::string course;
  std::string hole;
  friend bool operator==(const SOffsetTexts&, const SOffsetTexts&) = default;
};

// How far the course's offset record has moved the hole's reference, north, east and up.
std::string CourseOffsetText(const CCourse& course, const CHole* hole, const CUnits& units);
// The same for the hole's own offset record.
std::string HoleOffsetText(const CHole* hole, const CUnits& units);
