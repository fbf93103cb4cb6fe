#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/marker_set.h"

namespace tinyxml2 {
class XMLPrinter;
}  // namespace tinyxml2
// The arrangement of one marker set: its mode, closed flag and marker identities in order.
struct SSetLayout {
  DisplayMode displayMode = DisplayMode::Individual;
  bool closed = false;
  std::vector<std::int32_t> markerIds;
  friend bool operator==(const SSetLayout&, const SSetLayout&) = default;
};

// All marker sets of one marker type within one hole.
class CMarkerTypeList : public CModifiedFlag {
 public:
  CMarkerTypeList() = default;
  CMarkerTypeList(const CMarkerTypeList&) = delete;
  CMarkerTypeList& operator=(const CMarkerTypeList&) = delete;

  std::vector<std::unique_ptr<CMarkerSet>> sets;

  void ClearModified();
  bool IsModifiedDeep() const;

  CMarkerSet* CreateSet(DisplayMode mode);
  // The last set of the mode, searching from the end; without a mode, the last set. Made when
  // none is found and `create` is set, for a mode.
  CMarkerSet* FindLastSetOfMode(std::optional<DisplayMode> mode, bool create);
  int MarkerCount() const;
  CMarkerSet* FindSetOf(std::int32_t markerId);
  const CMarkerSet* FindSetOf(std::int32_t markerId) const;
  CMarker* FindMarker(std::int32_t markerId);
  const CMarker* FindMarker(std::int32_t markerId) const;
  CMarker* MarkerAt(PositionCode position);
  const CMarker* MarkerAt(PositionCode position) const;
  int FlatIndexOf(const CMarker* marker) const;
  void CollectMarkers(std::vector<CMarker*>& out) const;
  std::unique_ptr<CMarkerSet> DetachSet(const CMarkerSet* set);
  std::unique_ptr<CMarkerSet> DetachSetOf(std::int32_t markerId);
  bool AppendSet(std::unique_ptr<CMarkerSet> set);
  // Copies take new identities unless asked to keep them.
  void AppendCopiesOf(const CMarkerTypeList& other, bool keepIdentity = false);
  bool MoveMarkerBetweenSets(std::int32_t markerId, CMarkerSet& from, CMarkerSet& to,
                             PositionCode position);
  void CopyFrom(const CMarkerTypeList& other, bool keepIdentity);
  void Normalise();
  // Whether the list is as Normalise leaves it: no empty set, every line and area of two
  // markers or more, one set of points at most, which `points` receives (null for none).
  bool IsNormalised(CMarkerSet** points = nullptr) const;
  // Deletes every set and clears the modified flags.
  void Clear();

  // A markertype element of the XML course file: one markerset child per set. The hole reads
  // it, for a list is only made when a set comes.
  void WriteXml(tinyxml2::XMLPrinter& out) const;

  // --- Topology: markers entering and leaving sets, sets joined, cut and closed ---

  // What RemoveMarker hands back: the marker, its former neighbours in a line or area (0 for
  // none) and its set's mode and closed flag as they were before.
  struct SRemovedMarker {
    std::optional<CMarker> marker;
    std::int32_t previousId = 0;
    std::int32_t nextId = 0;
    DisplayMode displayMode = DisplayMode::Individual;
    bool closed = false;
  };

  // Stores a copy that keeps the marker's identity: as a separate point, or continuing the
  // line of the last set. Returns the identity, or 0.
  std::int32_t AddMarker(const CMarker& marker, bool joinToLast);
  bool RemoveMarker(std::int32_t markerId, SRemovedMarker& removed);
  bool ReinsertMarker(std::int32_t previousId, CMarker marker, DisplayMode mode, bool closed,
                      std::int32_t nextId);
  bool Link(std::int32_t idA, std::int32_t idB);
  bool Unlink(std::int32_t idA, std::int32_t idB);

  // The arrangement of every set in order, and putting the list back into a recorded one.
  // Restoring refuses (false, nothing changed) unless the list holds exactly the recorded
  // markers; the marker objects themselves are kept.
  std::vector<SSetLayout> GetLayout() const;
  bool RestoreLayout(const std::vector<SSetLayout>& layout);
};
