#include "memory_meter.h"

#include "formats/course_file.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOLMARK_ALLOCATOR_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HOLMARK_ALLOCATOR_HOOKS 1
#endif

#ifdef HOLMARK_ALLOCATOR_HOOKS
// From the sanitizer allocator interface (not every compiler ships its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

// One meter at a time, on one thread: the harnesses and tests measure a read in isolation.
bool active = false;
std::int64_t current = 0;
std::int64_t peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!active) return;
  current += static_cast<std::int64_t>(size);
  if (current > peak) peak = current;
}

void OnFree(const volatile void* p) {
  // Blocks from before the meter started count down too: the peak is a growth over the start.
  if (active && p) current -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}

bool InstallHooks() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}

}  // namespace

bool CMemoryMeter::Available() {
  return InstallHooks();
}

CMemoryMeter::CMemoryMeter() {
  InstallHooks();
  current = 0;
  peak = 0;
  active = true;
}

CMemoryMeter::~CMemoryMeter() {
  active = false;
}

std::size_t CMemoryMeter::PeakBytes() const {
  return static_cast<std::size_t>(peak);
}

#else

bool CMemoryMeter::Available() {
  return false;
}
CMemoryMeter::CMemoryMeter() = default;
CMemoryMeter::~CMemoryMeter() = default;
std::size_t CMemoryMeter::PeakBytes() const {
  return 0;
}

#endif

std::size_t ReadMemoryBudget(std::size_t inputSize) {
  return kMemoryPerFileByte * inputSize + kMemoryAllowance;
}
