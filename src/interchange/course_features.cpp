#include "interchange/course_features.h"

#include <algorithm>
#include <cmath>

#include "model/course.h"

namespace {

// The degrees the editor's own texts and imports use, so that a position imported from a map
// file leaves again with the very numbers it came with.
// `normalised` is scratch space, reused so that exporting takes no marker identities.
bool ToMapPosition(const CMarker& marker, CMarker& normalised, SMapPosition& position) {
  normalised.latitude = marker.latitude;
  normalised.longitude = marker.longitude;
  normalised.altitude = marker.altitude;
  normalised.NormalisePosition();
  position.longitude = normalised.longitude * kRadiansToDegreesText;
  position.latitude = normalised.latitude * kRadiansToDegreesText;
  position.altitude = normalised.altitude;
  return std::isfinite(position.altitude) && std::fabs(position.longitude) <= 180 &&
         std::fabs(position.latitude) <= 90;
}

}  // namespace

const char* DisplayModeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Individual:
      return "Individual";
    case DisplayMode::Joined:
      return "Joined";
    case DisplayMode::FloodFilled:
      return "Flood filled";
    default:
      return "";
  }
}

bool IsClockwise(const std::vector<SMapPosition>& ring) {
  if (ring.size() < 3) return false;
  // Shoelace sum over longitude differences from the first corner; the scale of a degree of
  // longitude is the same all round a course, so it does not change the sign.
  const SMapPosition& origin = ring.front();
  double twiceArea = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const SMapPosition& a = ring[i];
    const SMapPosition& b = ring[(i + 1) % ring.size()];
    const double ax = a.longitude - origin.longitude;
    const double bx = b.longitude - origin.longitude;
    twiceArea += ax * (b.latitude - origin.latitude) - bx * (a.latitude - origin.latitude);
  }
  return twiceArea < 0;
}

void CCourseFeatureWalker::Walk(const CCourse& course, const Visit& visit) {
  skippedMarkers = 0;
  for (int h = 0; h < course.GetHoleCount(); ++h) {
    WalkHole(*course.holes[static_cast<std::size_t>(h)], h + 1, visit);
  }
}

void CCourseFeatureWalker::WalkHole(const CHole& hole, int holeNumber, const Visit& visit) {
  SCourseFeature feature;
  feature.holeNumber = holeNumber;
  feature.hole = &hole;
  CMarker scratch;
  SMapPosition position;
  for (const MarkerType type : kMarkerTypes) {
    feature.markerType = type;
    for (const auto& set : hole.typeLists[type].sets) {
      feature.displayMode = set->displayMode;
      feature.closed = false;
      feature.positions.clear();
      for (const auto& marker : set->markers) {
        if (ToMapPosition(marker, scratch, position)) {
          feature.positions.push_back(position);
        } else {
          ++skippedMarkers;
        }
      }
      const std::size_t count = feature.positions.size();
      if (count == 0) continue;
      const bool separateMarkers =
          set->displayMode != DisplayMode::Joined && set->displayMode != DisplayMode::FloodFilled;
      if (count == 1) {
        feature.geometry = FeatureGeometry::Point;
      } else if (separateMarkers) {
        feature.geometry = FeatureGeometry::MultiPoint;
      } else if (set->displayMode == DisplayMode::FloodFilled && count >= 3) {
        feature.geometry = FeatureGeometry::Polygon;
        feature.positions.push_back(feature.positions.front());
      } else {
        // A filled set with two markers is drawn as their line, so it leaves as one.
        feature.geometry = FeatureGeometry::LineString;
        feature.closed = set->IsClosedRing();
        if (feature.closed) feature.positions.push_back(feature.positions.front());
      }
      visit(feature);
    }
  }
}

SByMarkerType<int> CCourseFeatureWalker::FeatureCounts(const CHole& hole) {
  SByMarkerType<int> counts;
  CMarker scratch;
  SMapPosition position;
  for (const MarkerType type : kMarkerTypes) {
    for (const auto& set : hole.typeLists[type].sets) {
      // A set is a feature as soon as one of its markers is a place on the globe.
      const auto placed = [&](const CMarker& m) { return ToMapPosition(m, scratch, position); };
      if (std::any_of(set->markers.begin(), set->markers.end(), placed)) {
        ++counts[type];
      }
    }
  }
  return counts;
}

std::vector<std::string> CCourseFeatureWalker::Warnings() const {
  if (skippedMarkers == 0) return {};
  return {std::to_string(skippedMarkers) + (skippedMarkers == 1 ? " marker was" : " markers were") +
          " left out: not a position on the globe"};
}
