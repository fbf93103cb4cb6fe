#include "formats/file_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "file_size_limit.h"

namespace {

namespace fs = std::filesystem;

class SafeWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "holmark-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  int EntryCount() const {
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++count;
    return count;
  }

  fs::path folder;
};

TEST_F(SafeWrite, ReplacesTheTargetAndLeavesNothingElse) {
  const fs::path target = folder / "course.pvs";
  ASSERT_TRUE(WriteFileSafely(target, {1, 2, 3}));
  FileWriteFailure failure = FileWriteFailure::Create;
  ASSERT_TRUE(WriteFileSafely(target, {4, 5}, &failure));
  EXPECT_EQ(failure, FileWriteFailure::None);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(target, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(SafeWrite, TargetThatCannotBeCreated) {
  std::ofstream(folder / "plain") << "x";
  fs::create_directory(folder / "taken.pvs");
  for (const fs::path& target :
       {folder / "missing" / "course.pvs", folder / "plain" / "course.pvs", folder / "taken.pvs"}) {
    FileWriteFailure failure = FileWriteFailure::None;
    EXPECT_FALSE(WriteFileSafely(target, {1}, &failure)) << target;
    EXPECT_EQ(failure, FileWriteFailure::Create) << target;
  }
  EXPECT_EQ(EntryCount(), 2);
}

TEST_F(SafeWrite, FailedWriteKeepsTheOldFileByteForByte) {
  const fs::path target = folder / "course.pvs";
  const std::vector<std::uint8_t> old(3000, 0xAB);
  ASSERT_TRUE(WriteFileSafely(target, old));
  FileWriteFailure failure = FileWriteFailure::None;
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(WriteFileSafely(target, std::vector<std::uint8_t>(5000, 0x11), &failure));
  }
  EXPECT_EQ(failure, FileWriteFailure::Write);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(target, bytes));
  EXPECT_EQ(bytes, old);
  EXPECT_EQ(EntryCount(), 1) << "the partial copy is removed";
}

}  // namespace
