#pragma once

#include <functional>

// Work that would hold up the user-interface thread (opening imagery over the network, say),
// and the way back to that thread.
class CBackgroundWork {
 public:
  virtual ~CBackgroundWork() = default;

  // Runs the work on another thread, then `done` on the user-interface thread. The caller
  // guards `done` against outliving what it touches.
  virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
  // Runs the task soon on the user-interface thread; callable from any thread.
  virtual void Post(std::function<void()> task) = 0;
};
