/*
 * Answers which marker lies nearest the pointer from a grid of pixel cells. Nearest rebuilds the
 * grid when the places or the client rectangle have changed, then scans just the cells the snap
 * radius reaches. Build sorts the markers into one shared array by counting, so a cell is a range
 * between two neighbouring starts.
 */
#include "view/snap_index.h"

#include <algorithm>

#include "view/hole_transform.h"
#include "view/marker_selection.h"

namespace {

// The side of a cell in pixels: a search around the pointer looks at two or three cells each
// way.
constexpr std::int32_t kCellSize = 8;

// The cell holding a pixel offset from the grid's origin, for offsets of either sign.
std::int32_t CellOf(std::int64_t offset) {
  // Rounds down for negative offsets as well: -1 gives -8 / 8 = -1, where plain division would put
  // it in cell 0 with the offsets 0 to 7.
  return static_cast<std::int32_t>(offset >= 0 ? offset / kCellSize
                                               : (offset - kCellSize + 1) / kCellSize);
}

}  // namespace

bool CSnapIndex::IsCurrent() const {
  // The client rectangle is compared with a copy, because the member is a reference that changes
  // with the view and the grid's origin depends on it.
  return built && builtVersion == transform.PlacesVersion() && builtClient == client;
}

void CSnapIndex::Build() {
  const std::vector<SPlaced>& places = transform.Places();
  built = true;
  builtVersion = transform.PlacesVersion();
  builtClient = client;
  origin = {client.left - kSnapRadius, client.top - kSnapRadius};
  columns =
      std::max(0, CellOf(static_cast<std::int64_t>(client.Width()) + 2 * kSnapRadius - 1) + 1);
  rows = std::max(0, CellOf(static_cast<std::int64_t>(client.Height()) + 2 * kSnapRadius - 1) + 1);
  const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Counted, then placed: each cell's markers keep walking order, and no cell has a block of its
  // own.
  cellStarts.assign(cellCount + 1, 0);
  // The value cellCount, one past the last cell, marks a place outside the grid; the second pass
  // skips those.
  std::vector<std::uint32_t> cellOfPlace(places.size(), static_cast<std::uint32_t>(cellCount));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const SPoint p = transform.PixelOf(places[i]);
    const std::int32_t column = CellOf(static_cast<std::int64_t>(p.x) - origin.x);
    const std::int32_t row = CellOf(static_cast<std::int64_t>(p.y) - origin.y);
    if (column < 0 || column >= columns || row < 0 || row >= rows) continue;
    const auto cell = static_cast<std::uint32_t>(row * columns + column);
    cellOfPlace[i] = cell;
    // Counted one slot late, so that the running sum below yields starts: counts of 2, 0 and 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    ++cellStarts[cell + 1];
  }
  for (std::size_t c = 0; c < cellCount; ++c) cellStarts[c + 1] += cellStarts[c];
  entries.resize(cellStarts[cellCount]);
  // A write position for each cell, kept apart so that filling the entries leaves cellStarts
  // intact.
  std::vector<std::uint32_t> next(cellStarts.begin(), cellStarts.end() - 1);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::uint32_t cell = cellOfPlace[i];
    if (cell == cellCount) continue;
    entries[next[cell]++] = {transform.PixelOf(places[i]), static_cast<std::uint32_t>(i),
                             places[i].markerId};
  }
}

std::optional<SSnapTarget> CSnapIndex::Nearest(SPoint p, const CMarkerSelection* passOver) {
  if (!transform.IsValid()) return std::nullopt;
  // Asked for before the version is compared, so that if this works the places out again,
  // IsCurrent sees the new version.
  transform.Places();
  if (!IsCurrent()) Build();
  // Clamped to the grid; for a pointer well outside it the first cell passes the last and the
  // loops do not run.
  const std::int32_t firstColumn =
      std::max(0, CellOf(static_cast<std::int64_t>(p.x) - kSnapRadius - origin.x));
  const std::int32_t lastColumn =
      std::min(columns - 1, CellOf(static_cast<std::int64_t>(p.x) + kSnapRadius - origin.x));
  const std::int32_t firstRow =
      std::max(0, CellOf(static_cast<std::int64_t>(p.y) - kSnapRadius - origin.y));
  const std::int32_t lastRow =
      std::min(rows - 1, CellOf(static_cast<std::int64_t>(p.y) + kSnapRadius - origin.y));
  const SEntry* best = nullptr;
  std::int64_t bestSquare = static_cast<std::int64_t>(kSnapRadius) * kSnapRadius;
  for (std::int32_t row = firstRow; row <= lastRow; ++row) {
    const auto rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
    for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
      const std::size_t cell = rowStart + static_cast<std::size_t>(column);
      for (std::uint32_t e = cellStarts[cell]; e < cellStarts[cell + 1]; ++e) {
        const SEntry& entry = entries[e];
        const std::int64_t dx = static_cast<std::int64_t>(entry.pixel.x) - p.x;
        const std::int64_t dy = static_cast<std::int64_t>(entry.pixel.y) - p.y;
        const std::int64_t square = dx * dx + dy * dy;
        if (square > bestSquare) continue;
        // Of equally near markers the first in walking order, as a hit test answers.
        if (best && square == bestSquare && entry.place > best->place) continue;
        // Passed over before it can become the best, so a dragged marker under the pointer does
        // not hide another one within the radius.
        if (passOver && passOver->Contains(entry.markerId)) continue;
        best = &entry;
        bestSquare = square;
      }
    }
  }
  if (!best) return std::nullopt;
  return SSnapTarget{.markerId = best->markerId, .place = best->place, .pixel = best->pixel};
}
