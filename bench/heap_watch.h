#pragma once

#include <cstdint>
#include <functional>

// The most heap held at once while the action runs, above what was held when it started. Every
// allocation made through operator new by a program linked with heap_watch.cpp is counted while
// an action is watched; otherwise allocation is left alone.
std::int64_t PeakHeapOf(const std::function<void()>& action);
