// Whether a save syncs the folder after renaming the new file into place: the test program
// stands in for the C library's fsync and notes what each call synced, in order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "temp_folder.h"

namespace {

struct SSynced {
  std::string path;
  bool folder;
  // For a folder: what the target file held at that moment.
  std::string targetContent;
};

std::vector<SSynced>* synced = nullptr;
std::filesystem::path watchedTarget;

std::string FileText(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return "(none)";
  return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  if (synced) {
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    synced->push_back({n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "", folder,
                       folder ? FileText(watchedTarget) : ""});
  }
  return real(fd);
}

namespace {

TEST(FolderSync, TheFolderIsSyncedOnceTheNewFileIsInPlace) {
  TempFolder folder;
  watchedTarget = folder.path / "course.pvs";
  ASSERT_TRUE(WriteFileSafely(watchedTarget, {'o', 'l', 'd'}));
  std::vector<SSynced> calls;
  synced = &calls;
  const bool saved = WriteFileSafely(watchedTarget, {'n', 'e', 'w'});
  synced = nullptr;
  ASSERT_TRUE(saved);
  ASSERT_EQ(calls.size(), 2u) << "the new file, then its folder";
  EXPECT_FALSE(calls[0].folder);
  EXPECT_TRUE(calls[1].folder);
  EXPECT_EQ(std::filesystem::path(calls[1].path), folder.path);
  EXPECT_EQ(calls[1].targetContent, "new") << "synced after the rename";
}

}  // namespace
