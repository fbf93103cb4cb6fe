// The program's own operator new and delete: plain malloc and free, with a budget.
#include "allocation_budget.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool limited = false;
bool exhausted = false;
// What the process may still take; memory given back makes room again.
std::int64_t left = 0;
// The budget at its start and the least that was left since; Peak is the difference.
std::int64_t given = 0;
std::int64_t lowest = 0;

// Tests the requested size but charges what malloc really set aside, so a block may push left a
// little below zero; hence the signed counters.
void* Allocate(std::size_t size) {
  if (limited && static_cast<std::int64_t>(size) > left) {
    exhausted = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which operator new must not.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  if (limited) {
    left -= static_cast<std::int64_t>(::malloc_usable_size(p));
    if (left < lowest) lowest = left;
  }
  return p;
}

void Free(void* p) {
  // Gives back the same measure that Allocate took. Blocks from before the budget count too and
  // can raise left above given.
  if (limited && p) left += static_cast<std::int64_t>(::malloc_usable_size(p));
  std::free(p);
}

}  // namespace

CAllocationBudget::CAllocationBudget(std::size_t bytes) {
  left = static_cast<std::int64_t>(bytes);
  given = left;
  lowest = left;
  exhausted = false;
  // Set last, once the counters are ready. They are shared by the whole process, so only one
  // budget may live at a time.
  limited = true;
}

CAllocationBudget::~CAllocationBudget() {
  limited = false;
}

bool CAllocationBudget::Exhausted() {
  return exhausted;
}

std::size_t CAllocationBudget::Peak() {
  return static_cast<std::size_t>(given - lowest);
}

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    // A refusal becomes a null pointer here, yet exhausted stays set.
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
