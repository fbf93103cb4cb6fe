#include "model/marker_index.h"

#include "model/type_list_array.h"

CMarker* CMarkerIndex::At(const TypeLists& lists, const SPlace& place) {
  if (!IsMarkerType(place.type)) return nullptr;
  const auto& sets = lists[place.type].sets;
  if (place.set >= sets.size()) return nullptr;
  auto& markers = sets[place.set]->markers;
  return place.index < markers.size() ? &markers[place.index] : nullptr;
}

bool CMarkerIndex::FindInList(const TypeLists& lists, MarkerType type, std::int32_t markerId,
                              SPlace& place) {
  const auto& sets = lists[type].sets;
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const auto& markers = sets[s]->markers;
    for (std::size_t i = 0; i < markers.size(); ++i) {
      if (markers[i].markerId == markerId) {
        place = {type, s, i};
        return true;
      }
    }
  }
  return false;
}

void CMarkerIndex::Rebuild(const TypeLists& lists) {
  if (places) {
    places->clear();
  } else {
    places = std::make_unique<std::unordered_map<std::int32_t, SPlace>>();
  }
  for (const MarkerType type : kMarkerTypes) {
    const auto& sets = lists[type].sets;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      const auto& markers = sets[s]->markers;
      for (std::size_t i = 0; i < markers.size(); ++i) {
        // The first of two markers under one identity is the one a walk finds.
        places->try_emplace(markers[i].markerId, SPlace{type, s, i});
      }
    }
  }
}

CMarker* CMarkerIndex::Find(const TypeLists& lists, std::int32_t markerId, SPlace* place) {
  SPlace found;
  if (places) {
    const auto known = places->find(markerId);
    if (known != places->end()) {
      CMarker* marker = At(lists, known->second);
      if (marker && marker->markerId == markerId) {
        found = known->second;
      } else if (FindInList(lists, known->second.type, markerId, found)) {
        // Moved within its type, as markers do when a neighbour leaves their set.
        known->second = found;
      } else {
        places->erase(known);
      }
    }
  }
  if (!IsMarkerType(found.type)) {
    // A plain walk answers an identity the hole does not hold as cheaply as any index could;
    // only a marker that is there but unknown makes the index worth building again.
    for (const MarkerType type : kMarkerTypes) {
      if (FindInList(lists, type, markerId, found)) break;
    }
    if (!IsMarkerType(found.type)) return nullptr;
    Rebuild(lists);
  }
  if (place) *place = found;
  return At(lists, found);
}
