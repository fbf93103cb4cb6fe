#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/marker_set.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// All marker sets of one marker type within one hole.
class CMarkerTypeList : public CModifiedFlag {
 public:
  CMarkerTypeList() = default;
  CMarkerTypeList(const CMarkerTypeList&) = delete;
  CMarkerTypeList& operator=(const CMarkerTypeList&) = delete;

  std::vector<std::unique_ptr<CMarkerSet>> sets;

  void ClearModified() override;
  bool IsModifiedDeep() const;

  CMarkerSet* CreateSet(int mode);
  // mode -1 means any mode.
  CMarkerSet* FindLastSetOfMode(int mode, bool create);
  int MarkerCount() const;
  CMarkerSet* FindSetOf(std::int32_t markerId) const;
  CMarker* FindMarker(std::int32_t markerId) const;
  CMarker* MarkerAt(PositionCode position) const;
  int FlatIndexOf(const CMarker* marker) const;
  void CollectMarkers(std::vector<CMarker*>& out) const;
  std::unique_ptr<CMarkerSet> DetachSet(const CMarkerSet* set);
  std::unique_ptr<CMarkerSet> DetachSetOf(std::int32_t markerId);
  bool AppendSet(std::unique_ptr<CMarkerSet> set);
  void AppendCopiesOf(const CMarkerTypeList& other);
  bool MoveMarkerBetweenSets(std::int32_t markerId, CMarkerSet& from, CMarkerSet& to,
                             PositionCode position);
  void CopyFrom(const CMarkerTypeList& other, bool keepIdentity);
  void Normalise();
  // Deletes every set and clears the modified flags.
  void Clear();

  // A markertype element of the XML course file: one markerset child per set.
  void ReadXml(const tinyxml2::XMLElement& element, bool bitPatternFloats);
  tinyxml2::XMLElement* WriteXml(tinyxml2::XMLDocument& doc) const;
};
