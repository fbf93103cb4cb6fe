#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "check/plan_geometry.h"

// A point on a square grid, so that every side test along the sweep is exact.
struct SGridPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const SGridPoint&, const SGridPoint&) = default;
};

// Grid coordinates stay below this in size, so that the products of the side tests fit 64 bits.
inline constexpr std::int64_t kGridLimit = (std::int64_t{1} << 30) - 1;
// Plan points are put on a grid of a tenth of a millimetre, coarser only for an outline more
// than a hundred kilometres across.
inline constexpr double kGridStepsPerMetre = 1e4;

// Two edges of an outline that cross or touch, each named by the places of its two ends among
// the outline's points.
struct SOutlineCrossing {
  std::size_t firstFrom = 0;
  std::size_t firstTo = 0;
  std::size_t secondFrom = 0;
  std::size_t secondTo = 0;
};

// The first pair of edges found crossing or touching in the closed outline through the points
// in order and back to the first, or none for a simple outline. Neighbouring edges may share
// their corner but not fold back along each other; other edges may not meet at all, not even
// at a corner. A point repeating its predecessor (the first one repeated at the end too) makes
// no edge. A sweep over the edges in x order (Shamos and Hoey): O(n log n).
std::optional<SOutlineCrossing> FindOutlineCrossing(const std::vector<SGridPoint>& outline);

// The same for points of a plan, put on the grid first; none when they are not finite.
std::optional<SOutlineCrossing> FindOutlineCrossing(const std::vector<SPlanPoint>& outline);
