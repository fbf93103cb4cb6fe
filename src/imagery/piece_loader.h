#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "imagery/piece_cache.h"
#include "imagery/piece_source.h"

// Reads the pieces a picture wants on worker threads and puts them into the cache. Only the
// latest picture's wishes are kept: pieces an older picture wanted and no reader has begun are
// dropped. A failed piece is not asked for again for a while, so a broken source costs one
// attempt per piece, not one per paint.
class CPieceLoader {
 public:
  using Clock = std::chrono::steady_clock;
  // Called on a reading thread when pieces arrived or the failure changed; at most once until
  // the next Want, so a burst of pieces brings one repaint.
  using Notify = std::function<void()>;

  CPieceLoader(CPieceSource& source, CPieceCache& cache, Notify notify,
               Clock::duration retryAfter = std::chrono::seconds(30));
  ~CPieceLoader();
  CPieceLoader(const CPieceLoader&) = delete;
  CPieceLoader& operator=(const CPieceLoader&) = delete;

  // The pieces the latest picture wants, most wanted first.
  void Want(const std::vector<SPieceKey>& keys);
  // Pieces small pictures beside the main one want too (the hole list's thumbnails): read once
  // the latest picture's are, kept until read rather than dropped by the next Want, the oldest
  // going first beyond kAsideLimit.
  void WantAside(const std::vector<SPieceKey>& keys);
  static constexpr std::size_t kAsideLimit = 1024;
  // True while a piece is queued or being read; false for a piece in the cache or failed.
  bool IsPending(const SPieceKey& key) const;
  // The reason of the last failed piece, empty while none failed.
  std::string LastFailure() const;
  // How many pieces have arrived since the start; a changed count means a new picture.
  std::uint64_t Arrivals() const { return arrivals; }
  // Waits until nothing is queued or being read, or the deadline passes; true when idle.
  bool WaitIdle(Clock::time_point deadline);

 private:
  void Work();
  bool RecentlyFailed(const SPieceKey& key, Clock::time_point now) const;
  // Neither read, nor being read, nor queued, nor failed a moment ago.
  bool IsWanted(const SPieceKey& key, Clock::time_point now) const;
  void Signal();

  CPieceSource& source;
  CPieceCache& cache;
  Notify notify;
  const Clock::duration retryAfter;
  std::atomic<bool> stopping{false};
  std::atomic<bool> notifyArmed{true};
  std::atomic<std::uint64_t> arrivals{0};
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable settled;
  std::deque<SPieceKey> queue;
  std::deque<SPieceKey> aside;
  std::unordered_set<SPieceKey, SPieceKeyHash> reading;
  std::unordered_map<SPieceKey, Clock::time_point, SPieceKeyHash> failed;
  std::string lastFailure;
  std::vector<std::thread> workers;
};
