#include "model/hole.h"

#include <algorithm>

CHole::CHole() {
  Clear();
}

CHole::CHole(const CHole& source) : CModifiedFlag() {
  Clear();
  CopyContentFrom(source, true);
}

void CHole::ClearModified() {
  CModifiedFlag::ClearModified();
  typeLists.ForEachExisting([](CMarkerTypeList& list) { list.ClearModified(); });
  offset.ClearModified();
}

bool CHole::IsModifiedDeep() const {
  if (IsModified()) return true;
  const CTypeListArray& lists = typeLists;
  if (std::any_of(lists.begin(), lists.end(),
                  [](const auto& list) { return list.IsModifiedDeep(); })) {
    return true;
  }
  return offset.IsModified();
}

void CHole::Clear() {
  name.clear();
  typeLists.ForEachExisting([](CMarkerTypeList& list) { list.Clear(); });
  targetSet = false;
  offset.ZeroOffset();
  ClearModified();
}

void CHole::CopyContentFrom(const CHole& source, bool keepIdentity) {
  Clear();
  name = source.name;
  for (std::size_t type = 0; type < typeLists.size(); ++type) {
    // Lists that neither hole has stay unmade.
    if (source.typeLists.Exists(type) || typeLists.Exists(type)) {
      typeLists[type].CopyFrom(source.typeLists[type], keepIdentity);
    }
  }
  targetSet = source.targetSet;
  if (source.IsModified()) {
    SetModified();
  } else {
    ClearModified();
  }
}

bool CHole::SetName(const std::string& text) {
  if (text == name) return false;
  name = text;
  SetModified();
  return true;
}

bool CHole::SetComment(const std::string& text) {
  if (text == comment) return false;
  comment = text;
  SetModified();
  return true;
}

CMarkerTypeList* CHole::GetTypeList(int type) {
  return IsMarkerType(type) ? &typeLists[static_cast<std::size_t>(type)] : nullptr;
}

const CMarkerTypeList* CHole::GetTypeList(int type) const {
  return IsMarkerType(type) ? &typeLists[static_cast<std::size_t>(type)] : nullptr;
}

CMarkerSet* CHole::GetSet(int type, int index) const {
  const CMarkerTypeList* list = GetTypeList(type);
  if (!list || index < 0 || index >= static_cast<int>(list->sets.size())) return nullptr;
  return list->sets[static_cast<std::size_t>(index)].get();
}

CMarker* CHole::GetMarker(int type, PositionCode position) const {
  const CMarkerTypeList* list = GetTypeList(type);
  return list ? list->MarkerAt(position) : nullptr;
}

CMarker* CHole::FindMarker(std::int32_t markerId) const {
  for (const auto& list : typeLists) {
    if (CMarker* m = list.FindMarker(markerId)) return m;
  }
  return nullptr;
}

CMarkerSet* CHole::FindSetOf(const CMarker* marker) const {
  return marker ? FindSetOf(marker->markerId) : nullptr;
}

CMarkerSet* CHole::FindSetOf(std::int32_t markerId) const {
  for (const auto& list : typeLists) {
    if (CMarkerSet* s = list.FindSetOf(markerId)) return s;
  }
  return nullptr;
}

CMarkerTypeList* CHole::FindTypeListOf(const CMarker* marker) {
  if (!marker) return nullptr;
  for (std::size_t type = 0; type < typeLists.size(); ++type) {
    if (typeLists.Exists(type) && typeLists[type].FindSetOf(marker->markerId)) {
      return &typeLists[type];
    }
  }
  return nullptr;
}

int CHole::FindTypeOf(const CMarker* marker, int& position) const {
  position = 0;
  if (!marker) return kNoMarkerType;
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    const CMarkerTypeList& list = typeLists[static_cast<std::size_t>(type)];
    if (list.FindSetOf(marker->markerId)) {
      position = list.FlatIndexOf(marker);
      return type;
    }
  }
  return kNoMarkerType;
}

int CHole::FindTypeOf(std::int32_t markerId, int& position) const {
  const CMarker* marker = FindMarker(markerId);
  if (!marker) {
    position = 0;
    return kNoMarkerType;
  }
  return FindTypeOf(marker, position);
}

const CMarker& CHole::GetReferenceMarker() const {
  const CMarker* m = typeLists[Ref].MarkerAt(PosFirst);
  return m ? *m : fallbackMarker;
}

const CMarker& CHole::GetTargetMarker() const {
  const CMarker* m = typeLists[Tgt].MarkerAt(PosFirst);
  return m ? *m : fallbackMarker;
}
