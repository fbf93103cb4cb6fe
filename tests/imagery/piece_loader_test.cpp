#include "imagery/piece_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "imagery/piece_cache.h"

namespace {

using namespace std::chrono_literals;

// A source whose readers wait at a gate until the test opens it, and that records what it read.
class CGatedSource : public CPieceSource {
 public:
  explicit CGatedSource(int readers) : readers(readers) {
    description.name = "gated";
    description.coordinateSystem = "EPSG:4326";
    description.levels = {{4096, 4096, {}}, {2048, 2048, {}}};
  }
  SPieceResult ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) override {
    std::unique_lock lock(mutex);
    const bool opened =
        gate.wait_for(lock, 10s, [&] { return open || cancelled.load(); }) && !cancelled;
    if (!opened) return {PieceOutcome::Cancelled, {}, {}};
    read.push_back(key);
    if (failing) return SPieceResult::Failure("the disk is on fire");
    SArgbImage image = SArgbImage::Transparent(kPieceSize, kPieceSize);
    std::fill(image.pixels.begin(), image.pixels.end(), 0xFF102030u);
    return SPieceResult::Of(std::move(image));
  }
  int ReadersWanted() const override { return readers; }

  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    gate.notify_all();
  }
  std::vector<SPieceKey> Read() {
    std::lock_guard lock(mutex);
    return read;
  }
  void Fail() {
    std::lock_guard lock(mutex);
    failing = true;
  }

 private:
  const int readers;
  std::mutex mutex;
  std::condition_variable gate;
  bool open = false;
  bool failing = false;
  std::vector<SPieceKey> read;
};

// Counts the loader's calls back, and lets the test wait for one with a deadline.
struct SCallbacks {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
  void operator()() {
    std::lock_guard lock(mutex);
    ++count;
    arrived.notify_all();
  }
  bool WaitFor(int n) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, 10s, [&] { return count >= n; });
  }
};

std::vector<SPieceKey> Row(std::int32_t level, std::int32_t row, std::int32_t count) {
  std::vector<SPieceKey> keys;
  for (std::int32_t c = 0; c < count; ++c) keys.push_back({level, c, row});
  return keys;
}

TEST(PieceCache, KeepsItsBoundDroppingTheLeastRecentlyUsed) {
  const std::size_t piece = kPieceSize * kPieceSize * 4;
  CPieceCache cache(3 * piece);
  for (std::int32_t c = 0; c < 3; ++c) cache.Insert({0, c, 0}, SArgbImage::Transparent(256, 256));
  // The first piece is used again, so the second is now the oldest.
  ASSERT_TRUE(cache.Find({0, 0, 0}));
  cache.Insert({0, 3, 0}, SArgbImage::Transparent(256, 256));
  EXPECT_LE(cache.Bytes(), 3 * piece);
  EXPECT_TRUE(cache.Contains({0, 0, 0}));
  EXPECT_FALSE(cache.Contains({0, 1, 0}));
  EXPECT_TRUE(cache.Contains({0, 2, 0}));
  EXPECT_TRUE(cache.Contains({0, 3, 0}));
  // A piece known to be empty costs nothing and is told apart from one not read.
  cache.Insert({1, 0, 0}, SArgbImage{});
  ASSERT_TRUE(cache.Find({1, 0, 0}));
  EXPECT_TRUE(cache.Find({1, 0, 0})->IsEmpty());
  EXPECT_FALSE(cache.Find({1, 1, 0}));
}

TEST(PieceLoader, ReadsOnItsOwnThreadsAndCallsBackOnceForABurst) {
  CGatedSource source(2);
  CPieceCache cache(64u << 20);
  SCallbacks callbacks;
  CPieceLoader loader(source, cache, [&] { callbacks(); });
  const std::vector<SPieceKey> wanted = Row(0, 0, 6);
  // Want returns at once although no piece can be read yet.
  loader.Want(wanted);
  EXPECT_TRUE(loader.IsPending(wanted.front()));
  EXPECT_FALSE(cache.Contains(wanted.front()));
  source.Open();
  ASSERT_TRUE(loader.WaitIdle(std::chrono::steady_clock::now() + 10s));
  for (const SPieceKey& key : wanted) EXPECT_TRUE(cache.Contains(key));
  EXPECT_EQ(loader.Arrivals(), wanted.size());
  ASSERT_TRUE(callbacks.WaitFor(1));
  // Six pieces, one repaint asked for: the next comes only after the picture wanted again.
  EXPECT_EQ(callbacks.count, 1);
  loader.Want(Row(0, 1, 2));
  ASSERT_TRUE(loader.WaitIdle(std::chrono::steady_clock::now() + 10s));
  ASSERT_TRUE(callbacks.WaitFor(2));
  EXPECT_EQ(callbacks.count, 2);
}

TEST(PieceLoader, DropsWhatAnOlderPictureWantedAndReadsNothingTwice) {
  CGatedSource source(1);
  CPieceCache cache(64u << 20);
  CPieceLoader loader(source, cache, nullptr);
  loader.Want(Row(0, 0, 8));
  // The one reader holds the first piece at the gate; the rest of the first wish goes.
  const std::vector<SPieceKey> later = Row(1, 3, 3);
  loader.Want(later);
  loader.Want(later);
  source.Open();
  ASSERT_TRUE(loader.WaitIdle(std::chrono::steady_clock::now() + 10s));
  const std::vector<SPieceKey> read = source.Read();
  std::set<std::tuple<int, int, int>> distinct;
  for (const SPieceKey& key : read) distinct.insert({key.level, key.column, key.row});
  EXPECT_EQ(distinct.size(), read.size());
  EXPECT_LE(read.size(), later.size() + 1);
  for (const SPieceKey& key : later) EXPECT_TRUE(cache.Contains(key));
  EXPECT_FALSE(cache.Contains({0, 7, 0}));
}

TEST(PieceLoader, PiecesWantedAsideOutliveTheNextWishAndComeAfterIt) {
  CGatedSource source(1);
  CPieceCache cache(64u << 20);
  CPieceLoader loader(source, cache, nullptr);
  const std::vector<SPieceKey> thumbnails = Row(1, 0, 3);
  loader.WantAside(thumbnails);
  // A thumbnail painted twice wishes for its pieces twice; one of them the view wants too.
  loader.WantAside(thumbnails);
  const std::vector<SPieceKey> view = {{0, 0, 1}, {0, 1, 1}, {1, 2, 0}};
  loader.Want(view);
  for (const SPieceKey& key : thumbnails) EXPECT_TRUE(loader.IsPending(key));
  source.Open();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (cache.Count() < 5 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  const std::vector<SPieceKey> read = source.Read();
  ASSERT_EQ(read.size(), 5u) << "each piece once";
  for (const SPieceKey& key : thumbnails) EXPECT_TRUE(cache.Contains(key));
  // The one reader may have taken a thumbnail's piece before the view's wish came; after it,
  // the view's pieces come first.
  const auto at = [&](const SPieceKey& key) { return std::find(read.begin(), read.end(), key); };
  for (const SPieceKey& mine : view) {
    for (const SPieceKey& aside : {thumbnails[0], thumbnails[1]}) {
      if (at(aside) != read.begin()) {
        EXPECT_LT(at(mine), at(aside));
      }
    }
  }
}

TEST(PieceLoader, AFailedPieceWaitsBeforeItIsTriedAgain) {
  const struct {
    const char* name;
    std::chrono::milliseconds retryAfter;
    std::size_t readsAfterSecondWish;
  } cases[] = {{"within the pause", std::chrono::hours(1), 1}, {"after it", 0ms, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGatedSource source(1);
    source.Fail();
    source.Open();
    CPieceCache cache(64u << 20);
    CPieceLoader loader(source, cache, nullptr, c.retryAfter);
    loader.Want({{0, 0, 0}});
    ASSERT_TRUE(loader.WaitIdle(std::chrono::steady_clock::now() + 10s));
    EXPECT_EQ(loader.LastFailure(), "the disk is on fire");
    loader.Want({{0, 0, 0}});
    ASSERT_TRUE(loader.WaitIdle(std::chrono::steady_clock::now() + 10s));
    EXPECT_EQ(source.Read().size(), c.readsAfterSecondWish);
    EXPECT_FALSE(cache.Contains({0, 0, 0}));
  }
}

TEST(PieceLoader, ClosingWhileReadersWaitEndsThem) {
  CGatedSource source(3);
  CPieceCache cache(64u << 20);
  {
    CPieceLoader loader(source, cache, nullptr);
    loader.Want(Row(0, 0, 5));
    // Destroyed with every reader at the gate: they give up and are joined.
  }
  EXPECT_TRUE(source.Read().empty());
  EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace
