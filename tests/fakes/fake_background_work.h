#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/background_work.h"

// Background work on the test's own thread: Run does the work at once (or holds it until the
// test lets it go) and hands its end to the queue of posted tasks, as the event loop would;
// posted tasks, from any thread, run when the test runs them.
class FakeBackgroundWork : public CBackgroundWork {
 public:
  // Work started from now on waits for ReleaseWork.
  void HoldWork() { holding = true; }
  // Does the held work, in order; its ends are posted.
  void ReleaseWork() {
    holding = false;
    auto held = std::move(heldWork);
    heldWork.clear();
    for (auto& [work, done] : held) {
      work();
      Post(std::move(done));
    }
  }
  std::size_t HeldWork() const { return heldWork.size(); }

  void Run(std::function<void()> work, std::function<void()> done) override {
    if (holding) {
      heldWork.emplace_back(std::move(work), std::move(done));
      return;
    }
    work();
    Post(std::move(done));
  }

  void Post(std::function<void()> task) override {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(task));
    arrived.notify_all();
  }

  // Runs every task posted so far, and those they post; false when there were none.
  bool RunPosted() {
    bool ran = false;
    while (true) {
      std::deque<std::function<void()>> tasks;
      {
        std::lock_guard lock(mutex);
        tasks.swap(posted);
      }
      if (tasks.empty()) return ran;
      for (auto& task : tasks) task();
      ran = true;
    }
  }

  // Waits up to the deadline for a task to be posted (from a reading thread), then runs the
  // tasks; false when none came in time.
  bool WaitAndRunPosted(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    {
      std::unique_lock lock(mutex);
      if (!arrived.wait_for(lock, wait, [this] { return !posted.empty(); })) return false;
    }
    return RunPosted();
  }

 private:
  bool holding = false;
  std::vector<std::pair<std::function<void()>, std::function<void()>>> heldWork;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::function<void()>> posted;
};
