/*
 * Holds an ordered run of markers with a display mode and a closed flag, and keeps a modified flag
 * for the set beside those of its markers. Positions arrive as indexes or as PosFirst and PosLast;
 * GetAt and DetachAt turn them into plain indexes through ResolvePosition, while InsertAt reads
 * them itself because it also accepts the end. Taking out a single marker goes through DetachAt,
 * which also keeps filled areas at three corners or more. Markers are stored by value, so a
 * pointer from GetAt or FindMarker may dangle or name another marker once the run changes.
 */
#include "model/marker_set.h"

#include <algorithm>
#include <iterator>
#include <utility>

// A new set has no corners yet, so a filled mode starts as Individual; the caller asks for it
// again through SetDisplayMode once three markers are in.
CMarkerSet::CMarkerSet(DisplayMode mode)
    : displayMode(mode == DisplayMode::FloodFilled ? DisplayMode::Individual : mode) {}

void CMarkerSet::ClearModified() {
  // The qualified name reaches the inherited version; a plain call would recurse.
  CModifiedFlag::ClearModified();
  // Most markers are clear already (a course just read, say): only those set are written, so
  // that clearing a large course reads its markers without dirtying their memory.
  for (auto& m : markers) {
    if (m.IsModified()) m.ClearModified();
  }
}

bool CMarkerSet::IsModifiedDeep() const {
  if (IsModified()) return true;
  return std::any_of(markers.begin(), markers.end(), [](const auto& m) { return m.IsModified(); });
}

// False means the mode stayed as it was, either because it was set already or because a filled
// area was asked for with fewer than three markers.
bool CMarkerSet::SetDisplayMode(DisplayMode mode) {
  if (mode == displayMode) return false;
  if (mode == DisplayMode::FloodFilled && GetCount() < 3) return false;
  displayMode = mode;
  SetModified();
  return true;
}

void CMarkerSet::SetClosed(bool flag) {
  if (closed == flag) return;
  closed = flag;
  SetModified();
}

void CMarkerSet::Reverse() {
  std::reverse(markers.begin(), markers.end());
  SetModified();
}

std::int32_t CMarkerSet::Append(CMarker marker) {
  // Read before the move below hands the marker over.
  const std::int32_t id = marker.markerId;
  markers.push_back(std::move(marker));
  SetModified();
  return id;
}

std::int32_t CMarkerSet::AppendCopy(const CMarker& marker) {
  // Copied before the block may grow: the source can be one of this set's own markers.
  return Append(CMarker::CopyWithSameIdentity(marker));
}

// With three markers, index 3 appends just as PosLast does; an index beyond that returns 0 and
// changes nothing.
std::int32_t CMarkerSet::InsertAt(CMarker marker, PositionCode position) {
  std::size_t index = 0;
  if (position == PosFirst) {
    index = 0;
  } else if (position == PosLast) {
    index = markers.size();
  } else if (position >= 0 && static_cast<std::size_t>(position) <= markers.size()) {
    index = static_cast<std::size_t>(position);
  } else {
    return 0;
  }
  const std::int32_t id = marker.markerId;
  markers.insert(markers.begin() + static_cast<std::ptrdiff_t>(index), std::move(marker));
  SetModified();
  return id;
}

PositionCode CMarkerSet::ResolvePosition(PositionCode position) const {
  const int count = GetCount();
  if (count == 0) return PosNone;
  if (position == PosFirst) return 0;
  if (position == PosLast) return count - 1;
  if (position >= 0 && position < count) return position;
  return PosNone;
}

// The ends come back as codes: three markers give PosFirst, 1 and PosLast, and a lone marker gives
// PosFirst. Pass the result through ResolvePosition before using it as a subscript.
PositionCode CMarkerSet::IndexOf(std::int32_t markerId) const {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (markers[static_cast<std::size_t>(i)].markerId != markerId) continue;
    if (i == 0) return PosFirst;
    if (i == count - 1) return PosLast;
    return i;
  }
  return PosNone;
}

// Matches by identity, not address, so a copy of a marker finds the stored one.
PositionCode CMarkerSet::IndexOfMarker(const CMarker* marker) const {
  return marker ? IndexOf(marker->markerId) : PosNone;
}

const CMarker* CMarkerSet::FindMarker(std::int32_t markerId) const {
  auto it = std::find_if(markers.begin(), markers.end(),
                         [markerId](const CMarker& m) { return m.markerId == markerId; });
  return it == markers.end() ? nullptr : &*it;
}

CMarker* CMarkerSet::FindMarker(std::int32_t markerId) {
  return const_cast<CMarker*>(std::as_const(*this).FindMarker(markerId));
}

const CMarker* CMarkerSet::GetAt(PositionCode position) const {
  const PositionCode index = ResolvePosition(position);
  return index == PosNone ? nullptr : &markers[static_cast<std::size_t>(index)];
}

CMarker* CMarkerSet::GetAt(PositionCode position) {
  return const_cast<CMarker*>(std::as_const(*this).GetAt(position));
}

std::optional<CMarker> CMarkerSet::DetachAt(PositionCode position) {
  const PositionCode index = ResolvePosition(position);
  if (index == PosNone) return std::nullopt;
  auto it = markers.begin() + index;
  // Moved out first, because erase shifts the later markers over this place.
  std::optional<CMarker> marker(std::move(*it));
  markers.erase(it);
  SetModified();
  // A filled area needs three corners; with fewer it falls back to an open line.
  if (displayMode == DisplayMode::FloodFilled && GetCount() < 3) {
    displayMode = DisplayMode::Joined;
    SetModified();
    SetClosed(false);
  }
  return marker;
}

std::optional<CMarker> CMarkerSet::DetachMarker(const CMarker* marker) {
  const PositionCode position = IndexOfMarker(marker);
  if (position == PosNone) return std::nullopt;
  return DetachAt(position);
}

bool CMarkerSet::MoveAtTo(PositionCode position, CMarkerSet& to) {
  std::optional<CMarker> marker = DetachAt(position);
  if (!marker) return false;
  to.Append(std::move(*marker));
  return true;
}

bool CMarkerSet::TakeAllFrom(CMarkerSet& other) {
  // Without this check the clear below would empty the set of its own markers.
  if (&other == this) return false;
  markers.insert(markers.end(), std::make_move_iterator(other.markers.begin()),
                 std::make_move_iterator(other.markers.end()));
  other.markers.clear();
  other.SetModified();
  SetModified();
  return true;
}

void CMarkerSet::CopyFrom(const CMarkerSet& source, bool keepIdentity) {
  // Written directly, since SetDisplayMode would refuse a filled area before its markers are here.
  // Markers already in this set stay, ahead of the copies.
  displayMode = source.displayMode;
  closed = source.closed;
  markers.reserve(markers.size() + source.markers.size());
  for (const auto& m : source.markers) {
    markers.push_back(keepIdentity ? CMarker::CopyWithSameIdentity(m)
                                   : CMarker::CopyWithNewIdentity(m));
  }
  CopyModifiedState(source);
}

void CMarkerSet::Clear() {
  markers.clear();
  displayMode = DisplayMode::Individual;
  closed = false;
  // A cleared set counts as unmodified.
  ClearModified();
}
