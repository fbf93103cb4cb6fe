/*
 * Keeps a vector for the order of selection and a hash set for membership in step; a call that
 * changes nothing leaves the revision alone.
 */
#include "view/marker_selection.h"

#include <algorithm>

bool CMarkerSelection::Add(std::int32_t markerId) {
  if (!members.insert(markerId).second) return false;
  ids.push_back(markerId);
  ++revision;
  return true;
}

bool CMarkerSelection::Remove(std::int32_t markerId) {
  if (members.erase(markerId) == 0) return false;
  ids.erase(std::find(ids.begin(), ids.end(), markerId));
  ++revision;
  return true;
}

void CMarkerSelection::Clear() {
  if (ids.empty()) return;
  ids.clear();
  members.clear();
  ++revision;
}
