/*
 * Checks two course models against each other and reports the first mismatch as a short text, an
 * empty string meaning agreement. The comparison goes from the course's own fields down to its
 * holes, the set lists of each marker type and the markers, and stops at the first difference.
 * Sizes are compared before elements, so indexing both sides with one counter stays in range.
 * Identities are left out of that walk and have a check of their own, which looks at their values
 * relative to the first.
 */
#include "model_compare.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/course.h"

namespace {

// NaN equals nothing, itself included, so it is settled first: two NaNs agree, one alone does not.
// The exact test comes before the subtraction because two equal infinities subtract to NaN, which
// no tolerance accepts.
bool Same(double a, double b, double tolerance) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b || std::fabs(a - b) <= tolerance;
}

std::string CompareTriple(const char* what, double a1, double a2, double a3, double b1, double b2,
                          double b3, double tolerance) {
  if (Same(a1, b1, tolerance) && Same(a2, b2, tolerance) && Same(a3, b3, tolerance)) return "";
  return std::string(what) + " values differ";
}

// Identities in reading order, counted from the first.
std::vector<std::int64_t> IdentitiesAsRead(const CCourse& course) {
  std::vector<std::int64_t> out;
  for (const auto& hole : course.holes) {
    out.push_back(hole->automaticTargetId);
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (const auto& marker : set->markers) out.push_back(marker.markerId);
      }
    }
  }
  // Runs from the back so that the first element, which every subtraction uses, becomes zero last:
  // 41, 42, 45 turn into 0, 1, 4. Going forwards would zero it at once and leave the rest
  // unchanged. An empty list skips the loop, so front() is not reached.
  for (std::size_t i = out.size(); i-- > 0;) out[i] -= out.front();
  return out;
}

}  // namespace

std::string CompareIdentityOrder(const CCourse& a, const CCourse& b) {
  const std::vector<std::int64_t> first = IdentitiesAsRead(a);
  const std::vector<std::int64_t> second = IdentitiesAsRead(b);
  if (first.size() != second.size()) return "identity counts differ";
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i]) return "identity " + std::to_string(i) + " differs in order";
  }
  return "";
}

std::string CompareHoles(const CHole& a, const CHole& b, double tolerance) {
  if (a.name != b.name) return "hole name differs";
  if (a.comment != b.comment) return "hole comment differs";
  if (a.targetSet != b.targetSet) return "targetSet differs";
  std::string d = CompareTriple("hole offset", a.offset.latitude, a.offset.longitude,
                                a.offset.altitude, b.offset.latitude, b.offset.longitude,
                                b.offset.altitude, tolerance);
  if (!d.empty()) return d;
  for (const MarkerType t : kMarkerTypes) {
    const auto& la = a.typeLists[t].sets;
    const auto& lb = b.typeLists[t].sets;
    if (la.size() != lb.size()) {
      return "set count differs in type " + std::to_string(NumberOfMarkerType(t));
    }
    for (std::size_t s = 0; s < la.size(); ++s) {
      if (la[s]->displayMode != lb[s]->displayMode) return "display mode differs";
      if (la[s]->closed != lb[s]->closed) return "closed differs";
      if (la[s]->markers.size() != lb[s]->markers.size()) return "marker count differs";
      for (std::size_t m = 0; m < la[s]->markers.size(); ++m) {
        const CMarker& ma = la[s]->markers[m];
        const CMarker& mb = lb[s]->markers[m];
        d = CompareTriple("marker", ma.latitude, ma.longitude, ma.altitude, mb.latitude,
                          mb.longitude, mb.altitude, tolerance);
        if (!d.empty()) return d;
      }
    }
  }
  return "";
}

std::string CompareCourses(const CCourse& a, const CCourse& b, double tolerance) {
  if (a.name != b.name) return "course name differs";
  if (a.comment != b.comment) return "course comment differs";
  if (a.modificationTime != b.modificationTime) return "modification time differs";
  std::string d = CompareTriple("course offset", a.offset.latitude, a.offset.longitude,
                                a.offset.altitude, b.offset.latitude, b.offset.longitude,
                                b.offset.altitude, tolerance);
  if (!d.empty()) return d;
  if (a.holes.size() != b.holes.size()) return "hole count differs";
  for (std::size_t i = 0; i < a.holes.size(); ++i) {
    d = CompareHoles(*a.holes[i], *b.holes[i], tolerance);
    // The hole number in the message counts from 0.
    if (!d.empty()) return "hole " + std::to_string(i) + ": " + d;
  }
  return "";
}
