#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/marker.h"

namespace {

// How a piece of code takes identities, and how many.
enum class Take : std::uint8_t {
  One,     // NewIdentity
  Marker,  // a new marker
  Run,     // NewIdentities(count)
};

struct STake {
  Take how;
  std::uint32_t count = 1;
};

// Takes the identities, in the order handed out.
std::vector<std::uint32_t> Taken(const STake& take) {
  switch (take.how) {
    case Take::One:
      return {static_cast<std::uint32_t>(CMarker::NewIdentity())};
    case Take::Marker:
      return {static_cast<std::uint32_t>(CMarker(0.1, 0.2, 3).markerId)};
    case Take::Run: {
      const auto first = static_cast<std::uint32_t>(CMarker::NewIdentities(take.count));
      std::vector<std::uint32_t> run;
      for (std::uint32_t k = 0; k < take.count; ++k) run.push_back(first + k);
      return run;
    }
  }
  return {};
}

// Runs within a thread's block of numbers, ending on its edge, crossing it and spanning several
// blocks, none at all, and single numbers in between: enough to use up several blocks.
const std::vector<STake> kTakes = {
    {Take::One},       {Take::Run, 7},    {Take::Marker},    {Take::Run, 4000},
    {Take::Run, 0},    {Take::One},       {Take::Run, 4096}, {Take::Marker},
    {Take::Run, 9000}, {Take::Run, 1},    {Take::One},       {Take::Run, 4095},
    {Take::Run, 4097}, {Take::Marker},    {Take::One},       {Take::Run, 12289},
};

TEST(MarkerIdentity, OneThreadNumbersOneAfterAnotherAcrossBlocksAndRuns) {
  std::uint32_t last = static_cast<std::uint32_t>(CMarker::NewIdentity());
  for (int round = 0; round < 3; ++round) {
    for (const STake& take : kTakes) {
      for (const std::uint32_t identity : Taken(take)) {
        ASSERT_EQ(identity, last + 1) << "round " << round << ", a take of " << take.count;
        last = identity;
      }
    }
  }
}

// What each thread took, in its own order, and when they are all through.
struct SThreadsTaking {
  std::mutex mutex;
  std::condition_variable through;
  int running = 0;
  bool go = false;
  std::vector<std::vector<std::uint32_t>> taken;
};

constexpr int kThreads = 8;
constexpr int kSingles = 400000;
constexpr int kRounds = 20;

TEST(MarkerIdentity, ThreadsTakeUniqueNumbersRisingOnEachThread) {
  // Shared with the threads, which outlive the test should they miss the deadline.
  auto state = std::make_shared<SThreadsTaking>();
  state->taken.resize(kThreads);
  state->running = kThreads;
  for (int t = 0; t < kThreads; ++t) {
    std::thread([state, t] {
      {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->through.wait(lock, [&] { return state->go; });
      }
      std::vector<std::uint32_t> mine;
      // Single numbers in a tight loop first, which refills the threads' blocks at the same
      // moments; then the mixed takes.
      for (int i = 0; i < kSingles; ++i) {
        mine.push_back(static_cast<std::uint32_t>(CMarker::NewIdentity()));
      }
      for (int round = 0; round < kRounds; ++round) {
        // Each thread goes through the takes from its own place, so that they differ at once.
        for (std::size_t i = 0; i < kTakes.size(); ++i) {
          for (const std::uint32_t identity : Taken(kTakes[(i + t) % kTakes.size()])) {
            mine.push_back(identity);
          }
        }
      }
      const std::lock_guard<std::mutex> lock(state->mutex);
      state->taken[t] = std::move(mine);
      --state->running;
      state->through.notify_all();
    }).detach();
  }
  std::unique_lock<std::mutex> lock(state->mutex);
  state->go = true;
  state->through.notify_all();
  ASSERT_TRUE(state->through.wait_for(lock, std::chrono::seconds(60),
                                      [&] { return state->running == 0; }))
      << "the threads did not finish within a minute";

  std::vector<std::uint32_t> all;
  for (int t = 0; t < kThreads; ++t) {
    const std::vector<std::uint32_t>& mine = state->taken[t];
    ASSERT_FALSE(mine.empty()) << "thread " << t;
    EXPECT_TRUE(std::adjacent_find(mine.begin(), mine.end(), std::greater_equal<>()) ==
                mine.end())
        << "thread " << t << " took a number not above its last";
    all.insert(all.end(), mine.begin(), mine.end());
  }
  std::sort(all.begin(), all.end());
  const auto twice = std::adjacent_find(all.begin(), all.end());
  EXPECT_TRUE(twice == all.end()) << "two threads took " << *twice;
}

}  // namespace
