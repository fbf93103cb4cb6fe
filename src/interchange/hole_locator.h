#pragma once

#include <vector>

#include "interchange/osm_extract.h"

// How a feature's points are joined when measuring how far it lies from a hole.
enum class FeatureShape { Point, Line, ClosedLine, Area };

struct SNearestHole {
  // Index into the hole lines given at construction; -1 when there are none.
  int hole = -1;
  // Metres between the feature and that hole's line; 0 when they touch or the line runs
  // through the area.
  double metres = 0;
};

// Finds the hole whose line passes nearest to a feature. A feature crossing several hole lines
// (a long water hazard, a shared fairway) goes to the line that passes nearest to its centre.
// Distances are measured on a plane scaled to the feature's latitude, which is exact enough
// over the few hundred metres that decide between neighbouring holes.
class CHoleLocator {
 public:
  explicit CHoleLocator(std::vector<std::vector<SOsmPoint>> holeLines);

  SNearestHole Nearest(const std::vector<SOsmPoint>& points, FeatureShape shape) const;

 private:
  struct SBox {
    double minLat, maxLat, minLon, maxLon;
  };
  static SBox BoxOf(const std::vector<SOsmPoint>& points);

  std::vector<std::vector<SOsmPoint>> lines;
  std::vector<SBox> boxes;
};

// True when the point lies inside the ring (closed implicitly), on the plane of degrees.
bool RingContains(const std::vector<SOsmPoint>& ring, const SOsmPoint& point);
