// Replaces the global operator new and delete of the benchmark program it is linked into.
#include "heap_watch.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* Allocate(std::size_t n) {
  // malloc may return null for zero bytes, which would look like a failure, so one byte is asked
  // for.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  if (watching.load(std::memory_order_relaxed)) {
    // Counts the block's usable size, which may exceed n; Release subtracts the same measure, so
    // the two balance.
    const std::int64_t now = liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
    // has recorded one at least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  // Blocks from before the watch count too: freeing them lowers the heap as well.
  if (watching.load(std::memory_order_relaxed)) {
    // The count can go negative: freeing 100 older bytes and then taking 60 leaves -40, and the
    // peak stays 0.
    liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  }
  std::free(p);
}

}  // namespace

std::int64_t PeakHeapOf(const std::function<void()>& action) {
  // Counters are cleared before watching starts. Calls must not nest or overlap, since they share
  // these counters and the inner one would switch the outer's watch off.
  liveBytes = 0;
  peakBytes = 0;
  watching = true;
  action();
  watching = false;
  return peakBytes;
}

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
