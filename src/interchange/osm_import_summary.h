#pragma once

#include <map>
#include <string>
#include <vector>

// What drafting a course from an extract made, and everything it left out, for the user to
// check: nothing of the extract is dropped without a word.
struct SOsmImportSummary {
  std::string source;
  int holes = 0;
  // Marker sets and separate markers placed beside each hole's reference and target.
  int features = 0;
  // Features the drafting does not know, by kind ("golf=driving_range") with their count.
  std::map<std::string, int> unknownFeatures;
  // Multipolygons that lost inner rings: "relation 501 (golf=fairway): 1 inner ring".
  std::vector<std::string> innerRings;
  // Known features left out, each with the reason.
  std::vector<std::string> leftOut;
  // Notes on the course as a whole (heights that were not numbers, say).
  std::vector<std::string> notes;

  // The first line says what was drafted; sections follow only when they have entries.
  std::string Format() const;
};
