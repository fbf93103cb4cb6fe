#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The user's cache folder for imagery, beside the manual's index: $XDG_CACHE_HOME/holmark/imagery,
// else ~/.cache/holmark/imagery.
std::filesystem::path DefaultImageryCacheFolder();

// Fetched tiles kept on disk as the server sent them, one file per tile under a folder of the
// service, up to a number of bytes for the whole folder; past it the tiles used longest ago
// go first. Reading a tile marks it used. Safe to use from several threads and processes
// (files are written whole and renamed into place).
class CTileDiskCache {
 public:
  CTileDiskCache(std::filesystem::path folder, std::uint64_t byteLimit)
      : folder(std::move(folder)), byteLimit(byteLimit) {}

  // The tile's bytes, or nothing when it is not kept.
  std::optional<std::vector<std::uint8_t>> Load(const std::string& service, int z, int x, int y);
  // Keeps the bytes; a cache that cannot be written is passed over.
  void Store(const std::string& service, int z, int x, int y,
             const std::vector<std::uint8_t>& bytes);
  // The bytes the cache holds, as counted since it was first used.
  std::uint64_t Bytes();
  const std::filesystem::path& Folder() const { return folder; }

 private:
  std::filesystem::path PathOf(const std::string& service, int z, int x, int y) const;
  void CountOnce();
  void Evict();

  const std::filesystem::path folder;
  const std::uint64_t byteLimit;
  std::mutex mutex;
  bool counted = false;
  std::uint64_t bytes = 0;
};
