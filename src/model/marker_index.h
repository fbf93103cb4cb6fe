#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/marker_type.h"

class CMarker;
class CTypeListArray;

// Where the markers of one hole sit, by identity, so that edits naming many markers of a large
// hole (a drag of a thousand markers, its undo and its redo) find each one without walking the
// hole. Every place is checked against the hole before it is answered: a place that the hole
// has changed since costs a search, never a wrong marker.
class CMarkerIndex {
 public:
  struct SPlace {
    MarkerType type = MarkerType::None;
    std::size_t set = 0;
    std::size_t index = 0;
  };
  using TypeLists = CTypeListArray;

  // The marker with the identity, and where it is; nullptr when the lists hold none.
  CMarker* Find(const TypeLists& lists, std::int32_t markerId, SPlace* place = nullptr);
  void Clear() { places.reset(); }

 private:
  static CMarker* At(const TypeLists& lists, const SPlace& place);
  // Looks through one type list for a marker that moved within it.
  static bool FindInList(const TypeLists& lists, MarkerType type, std::int32_t markerId,
                         SPlace& place);
  void Rebuild(const TypeLists& lists);

  // Made on the first search that needs it: a course of many empty holes pays one pointer each.
  std::unique_ptr<std::unordered_map<std::int32_t, SPlace>> places;
};
