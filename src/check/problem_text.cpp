/*
 * Turns marker types, sets, distances and problem counts into the words shown to the user.
 * Distances with and without a unit share one rounding, so the two forms agree.
 */
#include "check/problem_text.h"

#include <cmath>

#include "model/marker_type.h"

namespace {

// Looked up by marker type, so the order of the words must follow the order of the types.
constexpr SByMarkerType<const char*> kTypeNouns = {{"reference", "target", "fairway", "tree",
                                                    "water", "sand", "out of bounds", "green",
                                                    "other", "tee"}};

const char* DrawnAs(const CMarkerSet& set) {
  switch (set.displayMode) {
    case DisplayMode::Joined:
      return set.closed ? "ring" : "line";
    case DisplayMode::FloodFilled:
      return "area";
    default:
      return "points";
  }
}

}  // namespace

const char* MarkerTypeNoun(MarkerType type) {
  // A value outside the marker types gives an empty noun instead of an index outside the table.
  return IsMarkerType(type) ? kTypeNouns[type] : "";
}

std::string SetName(MarkerType type, int setIndex, const CMarkerSet& set) {
  return std::string(MarkerTypeNoun(type)) + " " + DrawnAs(set) + " " +
         std::to_string(setIndex + 1);
}

std::string DistanceText(double metres, const CUnits& units) {
  return DistanceNumber(metres, units) + units.DistanceUnitName();
}

std::string DistanceNumber(double metres, const CUnits& units) {
  // Rounded after conversion, so 1499.6 in display units prints as 1500; the whole-number cast
  // also prints -0.3 as 0, not -0.
  const double value = std::round(units.ToDistanceUnit(metres));
  // Whole units; beyond the range of a whole number (a marker across the globe) as it comes.
  return std::fabs(value) < 1e15 ? std::to_string(static_cast<long long>(value))
                                 : std::to_string(value);
}

std::string ProblemCountText(int errors, int warnings) {
  if (errors == 0 && warnings == 0) return "no problems";
  auto count = [](int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  return count(errors, "error") + ", " + count(warnings, "warning");
}
