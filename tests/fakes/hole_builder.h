#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/hole.h"
#include "model/marker_set.h"

// Test data: holes whose markers are placed by east, north and up metres from a point.
inline constexpr double kTestLatitude = 0.9;
inline constexpr double kTestLongitude = 0.1;
inline constexpr double kTestAltitude = 50;

// A new set of the hole; the hole is marked changed, so that views fit it afresh. Markers added
// to a set later do not tell the hole: a test that adds them after a fit marks it itself.
CMarkerSet& AddSet(CHole& hole, MarkerType type, DisplayMode mode = DisplayMode::Individual,
                   bool closed = false);
// Both hand back a copy of the marker as added, with its identity: the set holds its markers by
// value, so a reference would not survive the next marker added to it.
CMarker AddAt(CMarkerSet& set, const CMarker& origin, double east, double north, double up = 0);
// Gives the hole a reference marker at the test position and returns it.
CMarker AddReference(CHole& hole);

// A marker of a hole named by its identity and looked up at each use, for tests that keep
// markers across edits: a set holds its markers by value, so an address may not outlive an
// edit of the set.
class CMarkerHandle {
 public:
  CMarkerHandle() = default;
  CMarkerHandle(CHole& hole, const CMarker& marker) : hole_(&hole), markerId_(marker.markerId) {}

  CMarker* Get() const { return hole_ ? hole_->FindMarker(markerId_) : nullptr; }
  CMarker* operator->() const { return Get(); }
  CMarker& operator*() const { return *Get(); }
  operator CMarker*() const { return Get(); }
  std::int32_t Id() const { return markerId_; }

 private:
  CHole* hole_ = nullptr;
  std::int32_t markerId_ = 0;
};

// Several such markers, in the order they were added; each is looked up as it is read.
class CMarkerHandles {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = CMarker*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CMarker*;

    Iterator() = default;
    explicit Iterator(const CMarkerHandle* at) : at_(at) {}
    CMarker* operator*() const { return at_->Get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const CMarkerHandle* at_ = nullptr;
  };

  void push_back(CMarkerHandle handle) { handles_.push_back(handle); }
  CMarker* operator[](std::size_t i) const { return handles_[i].Get(); }
  std::size_t size() const { return handles_.size(); }
  Iterator begin() const { return Iterator(handles_.data()); }
  Iterator end() const { return Iterator(handles_.data() + handles_.size()); }
  template <typename Marker>
  operator std::vector<Marker*>() const {
    return std::vector<Marker*>(begin(), end());
  }

 private:
  std::vector<CMarkerHandle> handles_;
};
