#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>

#include "model/marker_type.h"
#include "model/marker_type_list.h"

// The ten type lists of a hole, indexed by marker type. A list is only made when something
// asks for it to be changed, so a hole without markers carries one empty pointer instead of ten
// lists: courses of many empty holes stay small. Reading a list that was never made gives a
// shared empty one.
class CTypeListArray {
 public:
  CTypeListArray() = default;
  CTypeListArray(const CTypeListArray&) = delete;
  CTypeListArray& operator=(const CTypeListArray&) = delete;

  static constexpr std::size_t size() { return kMarkerTypeCount; }

  // Makes the list when it does not exist yet.
  CMarkerTypeList& operator[](MarkerType type);
  const CMarkerTypeList& operator[](MarkerType type) const;
  bool Exists(MarkerType type) const { return lists_ && (*lists_)[TypeIndex(type)]; }

  // Calls f(list) for the lists that exist, in type order, without making the others.
  template <typename F>
  void ForEachExisting(F&& f) {
    if (!lists_) return;
    for (auto& list : *lists_) {
      if (list) f(*list);
    }
  }

  template <typename Array, typename List>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CMarkerTypeList;
    using difference_type = std::ptrdiff_t;
    using pointer = List*;
    using reference = List&;

    Iterator() = default;
    Iterator(Array* array, std::size_t index) : array_(array), index_(index) {}
    reference operator*() const { return (*array_)[MarkerTypeAt(index_)]; }
    pointer operator->() const { return &(*array_)[MarkerTypeAt(index_)]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.array_ == b.array_ && a.index_ == b.index_;
    }

   private:
    Array* array_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = Iterator<CTypeListArray, CMarkerTypeList>;
  using const_iterator = Iterator<const CTypeListArray, const CMarkerTypeList>;

  // Iterating a non-const array makes every list; loops that only read should go through a
  // const hole.
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::unique_ptr<std::array<std::unique_ptr<CMarkerTypeList>, kMarkerTypeCount>> lists_;
};
