#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "imagery/argb_image.h"
#include "imagery/raster_levels.h"

// Decoded pieces kept in memory up to a number of bytes, the least recently used going first.
// Shared between the reading threads, which add, and the painting thread, which looks up.
class CPieceCache {
 public:
  explicit CPieceCache(std::size_t byteLimit) : byteLimit(byteLimit) {}

  // The piece, or null when it is not here; an empty image for a piece with nothing in it.
  std::shared_ptr<const SArgbImage> Find(const SPieceKey& key);
  bool Contains(const SPieceKey& key) const;
  // An empty image stands for a piece known to hold nothing.
  void Insert(const SPieceKey& key, SArgbImage image);
  std::size_t Bytes() const;
  std::size_t Count() const;

 private:
  struct SEntry {
    SPieceKey key;
    std::shared_ptr<const SArgbImage> image;
  };
  void EvictOverLimit();

  const std::size_t byteLimit;
  mutable std::mutex mutex;
  std::size_t bytes = 0;
  // Most recently used first.
  std::list<SEntry> order;
  std::unordered_map<SPieceKey, std::list<SEntry>::iterator, SPieceKeyHash> entries;
};
