#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/one_shot_timer.h"

// A timer that runs only when the test fires it; every delay asked for is kept.
class FakeOneShotTimer : public COneShotTimer {
 public:
  std::function<void()> due;
  std::vector<std::chrono::milliseconds> starts;
  bool active = false;

  void Start(std::chrono::milliseconds delay) override {
    starts.push_back(delay);
    active = true;
  }
  void Stop() override { active = false; }
  bool IsActive() const override { return active; }

  // The delay has passed: false when the timer was not running, and nothing is called.
  bool Fire() {
    if (!active) return false;
    active = false;
    if (due) due();
    return true;
  }
};
