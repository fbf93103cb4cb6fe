/*
 * Turns a course into text so that tests can compare whole states, and checks the rules its marker
 * lists must keep. DescribeCourse writes a heading line and then each hole through AppendHole,
 * which DescribeHole shares; DescribeCourseContent strips the identities from that finished text,
 * so it depends on how markers are written there. When two texts differ, FirstDifference finds the
 * line to show. All of it only reads the course.
 */
#include "course_state.h"

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "model/course.h"

namespace {

// Floating values exactly, as their hexadecimal form.
void AppendExact(std::string& out, double value) {
  char buffer[32];
  // The hexadecimal form loses no bits: 0.5 becomes 0x1p-1, and neighbouring doubles or 0 and -0
  // give different texts. The longest finite value takes 25 characters with its leading space, so
  // n stays below the buffer size and append reads only what was written.
  const int n = std::snprintf(buffer, sizeof buffer, " %a", value);
  out.append(buffer, static_cast<std::size_t>(n));
}

void AppendOffset(std::string& out, const COffsetHistory& offset) {
  out += " offset";
  AppendExact(out, offset.latitude);
  AppendExact(out, offset.longitude);
  AppendExact(out, offset.altitude);
}

void AppendHole(std::string& out, const CHole& hole) {
  out += "hole '";
  out += hole.name;
  out += "' comment '";
  out += hole.comment;
  out += "' targetSet ";
  out += hole.targetSet ? '1' : '0';
  AppendOffset(out, hole.offset);
  out += '\n';
  for (const MarkerType type : kMarkerTypes) {
    // A type without sets writes nothing, so a list that was made but is empty reads the same as
    // one never made.
    for (const auto& set : hole.typeLists[type].sets) {
      char buffer[64];
      int n = std::snprintf(buffer, sizeof buffer, " type %zu mode %d closed %d:", TypeIndex(type),
                            NumberOfDisplayMode(set->displayMode), set->closed ? 1 : 0);
      out.append(buffer, static_cast<std::size_t>(n));
      for (const auto& m : set->markers) {
        // Marker 12 at latitude 0.5 with zeros after it reads " [12 0x1p-1 0x0p+0 0x0p+0]". The
        // pattern in DescribeCourseContent relies on the bracket, the number and the space
        // following it.
        n = std::snprintf(buffer, sizeof buffer, " [%d", static_cast<int>(m.markerId));
        out.append(buffer, static_cast<std::size_t>(n));
        for (const double v : {m.latitude, m.longitude, m.altitude}) {
          AppendExact(out, v);
        }
        out += m.linked ? " linked]" : "]";
      }
      out += '\n';
    }
  }
}

}  // namespace

std::string DescribeHole(const CHole& hole) {
  std::string out;
  AppendHole(out, hole);
  return out;
}

std::string DescribeCourse(const CCourse& course) {
  std::string out;
  out.reserve(16384);
  out += "course '";
  out += course.name;
  out += "' comment '";
  out += course.comment;
  out += "'";
  AppendOffset(out, course.offset);
  out += " current " + std::to_string(course.currentHole) + "\n";
  for (const auto& hole : course.holes) AppendHole(out, *hole);
  return out;
}

std::string DescribeCourseContent(const CCourse& course) {
  // Drops the number and the space after the bracket: "[12 0x1p-1" becomes "[0x1p-1".
  return std::regex_replace(DescribeCourse(course), std::regex("\\[-?[0-9]+ "), "[");
}

std::string CheckInvariants(const CCourse& course) {
  // Kept across all holes and types, so one identity used in two different holes is found too.
  std::set<std::int32_t> seen;
  for (std::size_t h = 0; h < course.holes.size(); ++h) {
    const std::string where = "hole " + std::to_string(h);
    for (const MarkerType type : kMarkerTypes) {
      int pointSets = 0;
      for (const auto& set : course.holes[h]->typeLists[type].sets) {
        const std::string at = where + " type " + std::to_string(NumberOfMarkerType(type));
        if (set->markers.empty()) return at + ": empty set";
        if (set->displayMode < DisplayMode::Individual ||
            set->displayMode > DisplayMode::FloodFilled)
          return at + ": mode";
        if (set->displayMode == DisplayMode::Individual) ++pointSets;
        // A set of single points needs one marker, a line two and an area three. The first broken
        // rule is the one reported, so a filled area with one marker comes out as a short line.
        if (set->displayMode != DisplayMode::Individual && set->GetCount() < 2)
          return at + ": short line";
        if (set->displayMode == DisplayMode::FloodFilled && set->GetCount() < 3)
          return at + ": small area";
        for (const auto& m : set->markers) {
          if (!seen.insert(m.markerId).second) {
            return at + ": identity " + std::to_string(m.markerId) + " twice";
          }
        }
      }
      if (pointSets > 1)
        return where + " type " + std::to_string(NumberOfMarkerType(type)) + ": two point sets";
    }
  }
  return "";
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a);
  std::istringstream sb(b);
  std::string la;
  std::string lb;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(sa, la));
    const bool hb = static_cast<bool>(std::getline(sb, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb) {
      return "line " + std::to_string(line) + ":\n  " + (ha ? la : "<none>") + "\n  " +
             (hb ? lb : "<none>");
    }
  }
}
