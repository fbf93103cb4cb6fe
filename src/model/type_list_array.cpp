/*
 * Looks up lists by marker type, creating missing ones only through the non-const operator.
 */
#include "model/type_list_array.h"

CMarkerTypeList& CTypeListArray::operator[](MarkerType type) {
  if (!lists_) lists_ = std::make_unique<std::array<std::unique_ptr<CMarkerTypeList>, size()>>();
  auto& list = (*lists_)[TypeIndex(type)];
  if (!list) list = std::make_unique<CMarkerTypeList>();
  return *list;
}

const CMarkerTypeList& CTypeListArray::operator[](MarkerType type) const {
  static const CMarkerTypeList empty;
  // Exists tests lists_ first, so neither pointer is followed while null.
  return Exists(type) ? *(*lists_)[TypeIndex(type)] : empty;
}
