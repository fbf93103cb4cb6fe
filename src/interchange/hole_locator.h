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
// (a long water hazard, a shared fairway) goes to the line that passes nearest to its centre,
// and of lines equally near the first given. Distances are measured on a plane scaled to the
// feature's latitude, which is exact enough over the few hundred metres that decide between
// neighbouring holes. The lines' boxes are kept in a tree, so that an extract of many courses
// measures each feature against the few lines near it.
class CHoleLocator {
 public:
  explicit CHoleLocator(std::vector<std::vector<SOsmPoint>> holeLines);

  SNearestHole Nearest(const std::vector<SOsmPoint>& points, FeatureShape shape) const;

 private:
  struct SBox {
    double minLat, maxLat, minLon, maxLon;
  };
  // A node of the tree: the box around everything below it, and either its two children or,
  // in a leaf, a run of `order`.
  struct SNode {
    SBox box;
    std::size_t first = 0;
    std::size_t count = 0;
    int children[2] = {-1, -1};
  };
  static SBox BoxOf(const std::vector<SOsmPoint>& points);
  // Builds the node over order[first, last) and returns its index.
  int Build(std::size_t first, std::size_t last);

  std::vector<std::vector<SOsmPoint>> lines;
  std::vector<SBox> boxes;
  // Hole indices, a leaf's together.
  std::vector<std::size_t> order;
  std::vector<SNode> nodes;
};

// True when the point lies inside the ring (closed implicitly), on the plane of degrees.
bool RingContains(const std::vector<SOsmPoint>& ring, const SOsmPoint& point);
