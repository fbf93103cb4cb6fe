#pragma once

#include <chrono>

// A timer of the user-interface thread that calls its owner back once, after a delay. The
// callback is given when the timer is made.
class COneShotTimer {
 public:
  virtual ~COneShotTimer() = default;

  // Calls back once after the delay; a timer already running starts again with the new delay.
  virtual void Start(std::chrono::milliseconds delay) = 0;
  // No callback comes until the next Start.
  virtual void Stop() = 0;
  // Between Start and its callback or Stop.
  virtual bool IsActive() const = 0;
};
