#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixel_geometry.h"

class CHoleTransform;
class CMarkerSelection;

// A marker the pointer snaps to: its identity, where it is among the transform's places, and
// the pixel the picture draws it at.
struct SSnapTarget {
  std::int32_t markerId = 0;
  std::size_t place = 0;
  SPoint pixel;
  friend bool operator==(const SSnapTarget&, const SSnapTarget&) = default;
};

// The shown hole's markers by the pixels the picture draws them at, sorted into square cells
// over the client rectangle, so that the marker nearest the pointer is found in the few cells
// around it instead of among every marker of the hole. Built from the transform's places the
// first time it is asked after they were worked out again (every paint, every edit).
class CSnapIndex {
 public:
  // How near the pointer a marker catches it, in pixels.
  static constexpr std::int32_t kSnapRadius = 6;

  // Both are the view's own, read at each search: the transform of the last paint and its
  // client rectangle.
  CSnapIndex(const CHoleTransform& transform, const SRect& client)
      : transform(transform), client(client) {}

  // The marker nearest p, no farther than the snap radius, the first in walking order among
  // equally near ones; markers the selection holds (those being dragged) are passed over. None
  // when no marker is that near or the transform has no fit.
  std::optional<SSnapTarget> Nearest(SPoint p, const CMarkerSelection* passOver = nullptr);

 private:
  // A marker in its cell: its pixel, its place and its identity.
  struct SEntry {
    SPoint pixel;
    std::uint32_t place = 0;
    std::int32_t markerId = 0;
  };

  // Sorts the places into the cells of the client rectangle widened by the radius; markers
  // beyond it can catch no pointer inside the view.
  void Build();
  bool IsCurrent() const;

  const CHoleTransform& transform;
  const SRect& client;
  bool built = false;
  std::uint64_t builtVersion = 0;
  SRect builtClient;
  // The grid: its top left pixel and its size in cells.
  SPoint origin;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  // Where each cell's markers begin among the entries, row by row, and one past the last.
  std::vector<std::uint32_t> cellStarts;
  std::vector<SEntry> entries;
};
