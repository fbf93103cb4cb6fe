#include "model/hole.h"

#include <algorithm>

CHole::CHole() { Clear(); }

CHole::CHole(const CHole& source) : CModifiedFlag() {
  Clear();
  CopyContentFrom(source, true);
}

void CHole::ClearModified() {
  CModifiedFlag::ClearModified();
  for (auto& list : typeLists) list.ClearModified();
  offset.ClearModified();
}

bool CHole::IsModifiedDeep() const {
  if (IsModified()) return true;
  if (std::any_of(typeLists.begin(), typeLists.end(),
                  [](const auto& list) { return list.IsModifiedDeep(); })) {
    return true;
  }
  return offset.IsModified();
}

void CHole::Clear() {
  name.clear();
  for (auto& list : typeLists) list.Clear();
  targetSet = false;
  offset.ZeroOffset();
  ClearModified();
}

void CHole::CopyContentFrom(const CHole& source, bool keepIdentity) {
  Clear();
  name = source.name;
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    typeLists[static_cast<std::size_t>(type)].CopyFrom(
        source.typeLists[static_cast<std::size_t>(type)], keepIdentity);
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
  for (auto& list : typeLists) {
    if (list.FindSetOf(marker->markerId)) return &list;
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
