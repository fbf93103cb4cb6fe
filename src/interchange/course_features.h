#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/marker_type.h"

class CCourse;
class CHole;

// A position as mapping tools take it: degrees east and north, metres above sea level.
struct SMapPosition {
  double longitude = 0;
  double latitude = 0;
  double altitude = 0;
};

enum class FeatureGeometry { Point, MultiPoint, LineString, Polygon };

// One marker set as it leaves the editor.
struct SCourseFeature {
  // Counted from 1, as the user sees holes.
  int holeNumber = 0;
  const CHole* hole = nullptr;
  MarkerType markerType = MarkerType::Ref;
  DisplayMode displayMode = DisplayMode::Individual;
  // A joined line closed into a ring.
  bool closed = false;
  FeatureGeometry geometry = FeatureGeometry::Point;
  // In set order. Rings of polygons and closed lines end with their first position again.
  std::vector<SMapPosition> positions;
};

// Walks a course hole by hole, type by type and set by set, and hands each set that holds a
// position to the exporter as one feature. Markers whose position is not a finite place on the
// globe are left out and counted: they are always the trace of a damaged file, and no map
// format can carry them.
class CCourseFeatureWalker {
 public:
  using Visit = std::function<void(const SCourseFeature&)>;

  // The feature handed over is reused for the next one.
  void Walk(const CCourse& course, const Visit& visit);
  // One hole's features, counted from 1 as `holeNumber`; left-out markers add to the count.
  void WalkHole(const CHole& hole, int holeNumber, const Visit& visit);
  // How many features each marker type of the hole gives, without walking its markers.
  static SByMarkerType<int> FeatureCounts(const CHole& hole);

  int SkippedMarkers() const { return skippedMarkers; }
  // What the user should know about the last walk; empty when everything went out.
  std::vector<std::string> Warnings() const;

 private:
  int skippedMarkers = 0;
};

// The text the editor shows for a display mode (the types' names are the model's).
const char* DisplayModeName(DisplayMode mode);

// True when the ring (without its closing repeat) runs clockwise on the map.
bool IsClockwise(const std::vector<SMapPosition>& ring);
