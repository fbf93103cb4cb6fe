/*
 * Keeps each tile in a file of its own, under folders for service, z and x, and uses the file's
 * modification time as the record of its last use. Load refreshes that time and Evict deletes in
 * its order. Files are read, written and renamed without the mutex, which guards the running byte
 * count; CountOnce and Evict expect their caller to hold it. The count belongs to this object, so
 * what other processes store enters it only when the folder is walked.
 */
#include "imagery/tile_disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Eviction goes below the limit by this share, so that it does not run for every tile.
constexpr double kEvictTo = 0.9;

// A folder name for a service: its template may hold anything a file name cannot.
std::string FolderNameOf(const std::string& service) {
  char buffer[32];
  // The hash as 16 hexadecimal digits, padded with zeros, so every name has the same length.
  std::snprintf(buffer, sizeof buffer, "%016zx", std::hash<std::string>()(service));
  return buffer;
}

}  // namespace

fs::path DefaultImageryCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // An empty or relative XDG_CACHE_HOME is ignored, as a relative one would move the cache with
  // the working directory. Without HOME as well, the folder goes under /tmp.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "holmark" / "imagery";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".cache" / "holmark" / "imagery";
}

fs::path CTileDiskCache::PathOf(const std::string& service, int z, int x, int y) const {
  return folder / FolderNameOf(service) / std::to_string(z) / std::to_string(x) /
         (std::to_string(y) + ".tile");
}

std::optional<std::vector<std::uint8_t>> CTileDiskCache::Load(const std::string& service, int z,
                                                              int x, int y) {
  const fs::path path = PathOf(service, z, x, y);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  // An empty file counts as a tile that is not kept.
  if (data.empty()) return std::nullopt;
  std::error_code ignored;
  // If the time cannot be set, the tile is still returned; it only looks older to Evict.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
  return data;
}

void CTileDiskCache::Store(const std::string& service, int z, int x, int y,
                           const std::vector<std::uint8_t>& data) {
  static std::atomic<unsigned> serial{0};
  const fs::path path = PathOf(service, z, x, y);
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return;
  // The temporary file lies in the tile's own folder, because a rename is atomic only within one
  // file system. Process id and serial number keep writers in other processes and threads apart.
  const fs::path temporary =
      path.parent_path() / (".part-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out) {
      fs::remove(temporary, error);
      return;
    }
  }
  std::uintmax_t replaced = fs::file_size(path, error);
  if (error) replaced = 0;
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return;
  }
  std::lock_guard lock(mutex);
  CountOnce();
  // No more than bytes is taken off, so the unsigned count cannot wrap below zero.
  bytes = bytes + data.size() - std::min<std::uint64_t>(bytes, replaced);
  if (bytes > byteLimit) Evict();
}

void CTileDiskCache::CountOnce() {
  if (counted) return;
  counted = true;
  bytes = 0;
  std::error_code error;
  // A folder that does not exist yet sets error at once, and the count stays 0.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) bytes += it->file_size(error);
  }
}

void CTileDiskCache::Evict() {
  struct SFile {
    fs::file_time_type used;
    std::uintmax_t size;
    fs::path path;
  };
  std::vector<SFile> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    files.push_back({it->last_write_time(error), it->file_size(error), it->path()});
  }
  // The tiles used longest ago come first. With a limit of 1000 bytes, deletion goes on until at
  // most 900 are left.
  std::sort(files.begin(), files.end(),
            [](const SFile& a, const SFile& b) { return a.used < b.used; });
  std::uint64_t total = 0;
  for (const SFile& f : files) total += f.size;
  const auto target = static_cast<std::uint64_t>(static_cast<double>(byteLimit) * kEvictTo);
  for (const SFile& f : files) {
    if (total <= target) break;
    // A file that could not be deleted stays in the total.
    if (fs::remove(f.path, error)) total -= f.size;
  }
  // The fresh total replaces the running count, and so takes in what other processes added or
  // removed.
  bytes = total;
}

std::uint64_t CTileDiskCache::Bytes() {
  std::lock_guard lock(mutex);
  CountOnce();
  return bytes;
}
