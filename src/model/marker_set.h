#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/marker.h"
#include "model/marker_type.h"
#include "model/modified_flag.h"

class CXmlCourseReader;
namespace tinyxml2 {
class XMLPrinter;
}  // namespace tinyxml2

// An ordered group of markers of one type, drawn as points, a line or a filled area. The
// markers are held by value, one block per set: any insert or erase may move them all, so no
// address of a marker outlives an edit of its set (identities do).
class CMarkerSet : public CModifiedFlag {
 public:
  explicit CMarkerSet(DisplayMode mode = DisplayMode::Individual);
  CMarkerSet(const CMarkerSet&) = delete;
  CMarkerSet& operator=(const CMarkerSet&) = delete;

  DisplayMode displayMode = DisplayMode::Individual;
  bool closed = false;
  std::vector<CMarker> markers;

  void ClearModified();
  bool IsModifiedDeep() const;

  int GetCount() const { return static_cast<int>(markers.size()); }
  bool SetDisplayMode(DisplayMode mode);
  void SetClosed(bool flag);
  bool IsClosedRing() const { return closed && displayMode == DisplayMode::Joined; }
  void Reverse();

  std::int32_t Append(CMarker marker);
  std::int32_t AppendCopy(const CMarker& marker);
  std::int32_t InsertAt(CMarker marker, PositionCode position);
  PositionCode ResolvePosition(PositionCode position) const;
  PositionCode IndexOf(std::int32_t markerId) const;
  PositionCode IndexOfMarker(const CMarker* marker) const;
  CMarker* FindMarker(std::int32_t markerId);
  const CMarker* FindMarker(std::int32_t markerId) const;
  CMarker* GetAt(PositionCode position);
  const CMarker* GetAt(PositionCode position) const;
  std::optional<CMarker> DetachAt(PositionCode position);
  std::optional<CMarker> DetachMarker(const CMarker* marker);
  // Moves the marker at `position` to the end of `to`; false when there is none.
  bool MoveAtTo(PositionCode position, CMarkerSet& to);
  bool TakeAllFrom(CMarkerSet& other);
  void CopyFrom(const CMarkerSet& source, bool keepIdentity);
  void Clear();

  // A markerset element of the XML course file; its type is taken as read, without checks.
  void ReadXml(CXmlCourseReader& in);
  void WriteXml(tinyxml2::XMLPrinter& out) const;
};
