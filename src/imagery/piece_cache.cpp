/*
 * Keeps a list in order of use and a map from key to list node, changed together under one mutex.
 * Images are handed out as shared pointers, so an evicted piece lives on while a painter still
 * holds it.
 */
#include "imagery/piece_cache.h"

std::shared_ptr<const SArgbImage> CPieceCache::Find(const SPieceKey& key) {
  std::lock_guard lock(mutex);
  const auto found = entries.find(key);
  if (found == entries.end()) return nullptr;
  // Splicing moves the node to the front without copying it, and the iterator in the map stays
  // valid.
  order.splice(order.begin(), order, found->second);
  return found->second->image;
}

bool CPieceCache::Contains(const SPieceKey& key) const {
  std::lock_guard lock(mutex);
  return entries.count(key) != 0;
}

void CPieceCache::Insert(const SPieceKey& key, SArgbImage image) {
  auto shared = std::make_shared<const SArgbImage>(std::move(image));
  std::lock_guard lock(mutex);
  if (const auto found = entries.find(key); found != entries.end()) {
    // The replaced image's bytes come off first, or the total would creep up and evict too early.
    bytes -= found->second->image->Bytes();
    order.erase(found->second);
    entries.erase(found);
  }
  bytes += shared->Bytes();
  order.push_front({key, std::move(shared)});
  entries[key] = order.begin();
  EvictOverLimit();
}

void CPieceCache::EvictOverLimit() {
  // The piece just added stays, even when it alone is over the limit.
  while (bytes > byteLimit && order.size() > 1) {
    const SEntry& last = order.back();
    bytes -= last.image->Bytes();
    // The map entry goes first, as the key is read from the node that pop_back destroys.
    entries.erase(last.key);
    order.pop_back();
  }
}

std::size_t CPieceCache::Bytes() const {
  std::lock_guard lock(mutex);
  return bytes;
}

std::size_t CPieceCache::Count() const {
  std::lock_guard lock(mutex);
  return entries.size();
}
