/*
 * Runs worker threads that take keys from two queues, read them from the source and put the
 * results into the cache. Want replaces the main queue; WantAside adds to the second, which is
 * served only while the first is empty. One mutex guards the queues, the keys being read and the
 * failures, and it is released during a read and during the callback so that new wishes need not
 * wait.
 */
#include "imagery/piece_loader.h"

#include <algorithm>

CPieceLoader::CPieceLoader(CPieceSource& source, CPieceCache& cache, Notify notify,
                           Clock::duration retryAfter)
    : source(source), cache(cache), notify(std::move(notify)), retryAfter(retryAfter) {
  // At least one worker, or nothing queued would be read.
  const int count = std::max(1, source.ReadersWanted());
  for (int i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
}

CPieceLoader::~CPieceLoader() {
  {
    std::lock_guard lock(mutex);
    // Set under the lock so that no worker misses the wake-up between testing the condition and
    // going to sleep. The same flag is handed to ReadPiece, which lets a running read give up.
    stopping = true;
    queue.clear();
    aside.clear();
  }
  wake.notify_all();
  for (std::thread& worker : workers) worker.join();
}

bool CPieceLoader::RecentlyFailed(const SPieceKey& key, Clock::time_point now) const {
  const auto found = failed.find(key);
  // With a delay of 30 s, a piece that failed 10 s ago is held back and one that failed 30 s ago
  // is wanted again.
  return found != failed.end() && now - found->second < retryAfter;
}

// The caller holds the mutex; the cache takes its own lock inside it.
bool CPieceLoader::IsWanted(const SPieceKey& key, Clock::time_point now) const {
  return !reading.count(key) && !RecentlyFailed(key, now) && !cache.Contains(key);
}

void CPieceLoader::Want(const std::vector<SPieceKey>& keys) {
  // Armed before anything is queued, so that a piece read at once can still notify.
  notifyArmed = true;
  const Clock::time_point now = Clock::now();
  {
    std::lock_guard lock(mutex);
    queue.clear();
    for (const SPieceKey& key : keys) {
      if (IsWanted(key, now)) queue.push_back(key);
    }
  }
  wake.notify_all();
}

void CPieceLoader::WantAside(const std::vector<SPieceKey>& keys) {
  notifyArmed = true;
  const Clock::time_point now = Clock::now();
  {
    std::lock_guard lock(mutex);
    for (const SPieceKey& key : keys) {
      if (IsWanted(key, now) && std::find(aside.begin(), aside.end(), key) == aside.end()) {
        aside.push_back(key);
      }
    }
    while (aside.size() > kAsideLimit) aside.pop_front();
  }
  wake.notify_all();
}

bool CPieceLoader::IsPending(const SPieceKey& key) const {
  std::lock_guard lock(mutex);
  return reading.count(key) || std::find(queue.begin(), queue.end(), key) != queue.end() ||
         std::find(aside.begin(), aside.end(), key) != aside.end();
}

std::string CPieceLoader::LastFailure() const {
  std::lock_guard lock(mutex);
  return lastFailure;
}

bool CPieceLoader::WaitIdle(Clock::time_point deadline) {
  std::unique_lock lock(mutex);
  // Waiting aside pieces do not count, so a picture does not wait for thumbnails, except one
  // already being read.
  return settled.wait_until(lock, deadline, [this] { return queue.empty() && reading.empty(); });
}

void CPieceLoader::Signal() {
  // The exchange lets one worker through per arming, however many finish together.
  if (notify && notifyArmed.exchange(false)) notify();
}

void CPieceLoader::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return stopping || !queue.empty() || !aside.empty(); });
    if (stopping) return;
    std::deque<SPieceKey>& from = queue.empty() ? aside : queue;
    const SPieceKey key = from.front();
    from.pop_front();
    // Wished for aside and then by the picture too, or read meanwhile: once is enough.
    if (&from == &queue) std::erase(aside, key);
    if (cache.Contains(key)) {
      // The skipped key may have been the last one queued; without this a waiter would sleep on
      // until its deadline.
      if (queue.empty() && reading.empty()) settled.notify_all();
      continue;
    }
    reading.insert(key);
    lock.unlock();
    SPieceResult result = source.ReadPiece(key, stopping);
    bool changed = false;
    if (result.outcome == PieceOutcome::Read || result.outcome == PieceOutcome::Empty) {
      // Inserted before the count rises and before the key leaves reading, so whoever sees the new
      // count or an idle loader can find the piece.
      cache.Insert(key, std::move(result.image));
      ++arrivals;
      changed = true;
    }
    lock.lock();
    reading.erase(key);
    if (result.outcome == PieceOutcome::Failed) {
      failed[key] = Clock::now();
      // A run of pieces failing for the same reason counts as one change, not one per piece.
      changed = result.reason != lastFailure;
      lastFailure = result.reason;
    } else if (result.outcome != PieceOutcome::Cancelled) {
      failed.erase(key);
      // The source works again once every failed piece has come in.
      if (failed.empty() && !lastFailure.empty()) lastFailure.clear();
    }
    if (queue.empty() && reading.empty()) settled.notify_all();
    if (changed) {
      lock.unlock();
      Signal();
      lock.lock();
    }
  }
}
