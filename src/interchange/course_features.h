#pragma once

#include <functional>
#include <string>
#include <vector>

class CCourse;
class CHole;

// A position as mapping tools take it: degrees east and north, metres above sea level.
struct SMapPosition {
  double longitude = 0;
  double latitude = 0;
  double altitude = 0;
};

enum class FeatureGeometry { Point, MultiPoint, LineString, Polygon };

// How a set of separate markers leaves: one feature for the whole set (a multipoint), or one
// feature per marker, for formats whose readers take one point per placemark.
enum class SeparateMarkers { OneFeaturePerSet, OneFeatureEach };

// One marker set as it leaves the editor, or one marker of a set of separate markers.
struct SCourseFeature {
  // Counted from 1, as the user sees holes.
  int holeNumber = 0;
  const CHole* hole = nullptr;
  int markerType = 0;
  int displayMode = 0;
  // A joined line closed into a ring.
  bool closed = false;
  FeatureGeometry geometry = FeatureGeometry::Point;
  // In set order. Rings of polygons and closed lines end with their first position again.
  std::vector<SMapPosition> positions;
};

// Walks a course hole by hole, type by type and set by set, and hands each feature to the
// exporter. Markers whose position is not a finite place on the globe are left out and
// counted: they are always the trace of a damaged file, and no map format can carry them.
class CCourseFeatureWalker {
 public:
  explicit CCourseFeatureWalker(SeparateMarkers separate) : separate(separate) {}

  // The feature handed over is reused for the next one.
  void Walk(const CCourse& course, const std::function<void(const SCourseFeature&)>& visit);

  int SkippedMarkers() const { return skippedMarkers; }
  // What the user should know about the last walk; empty when everything went out.
  std::vector<std::string> Warnings() const;

 private:
  SeparateMarkers separate;
  int skippedMarkers = 0;
};

// The texts the editor shows for marker types and display modes.
const char* MarkerTypeName(int type);
const char* DisplayModeName(int mode);

// True when the ring (without its closing repeat) runs clockwise on the map.
bool IsClockwise(const std::vector<SMapPosition>& ring);
