#pragma once

#include <cstddef>

// While it lives, operator new throws std::bad_alloc once the process would hold more than
// `bytes` beyond what it held when the budget started, as on a machine whose memory ran out.
class CAllocationBudget {
 public:
  explicit CAllocationBudget(std::size_t bytes);
  ~CAllocationBudget();
  CAllocationBudget(const CAllocationBudget&) = delete;
  CAllocationBudget& operator=(const CAllocationBudget&) = delete;

  // Whether an allocation was refused.
  static bool Exhausted();
  // The most the process held beyond the start while the last budget lived.
  static std::size_t Peak();
};
