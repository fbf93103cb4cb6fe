#include "formats/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "closed_folder.h"
#include "file_size_limit.h"
#include "state_home.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SafeWrite : public ::testing::Test {
 protected:
  // mkdtemp writes the chosen name over the X's, so it needs a string it can change. The folder is
  // set only after that succeeds; after a failure it stays empty, and TearDown, which still runs,
  // then removes nothing.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "holmark-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Hidden names count too, as the iterator leaves out only the dot and dot-dot entries, so a
  // leftover temporary shows up whatever it is called.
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
  // Starts at a wrong value on purpose: the None expected below then proves that a successful save
  // writes the failure kind as well.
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
  // Three ways to have no usable target: the parent folder is missing, the parent is a plain file,
  // and the target itself is a folder. The two entries counted afterwards are the ones made above.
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
    // The limit lies below the 5000 new bytes, so writing fails part way. The old 3000 bytes were
    // written before it applied, and it ends with this block.
    FileSizeLimit limit(1024);
    EXPECT_FALSE(WriteFileSafely(target, std::vector<std::uint8_t>(5000, 0x11), &failure));
  }
  EXPECT_EQ(failure, FileWriteFailure::Write);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(target, bytes));
  EXPECT_EQ(bytes, old);
  EXPECT_EQ(EntryCount(), 1) << "the partial copy is removed";
}

// Uses EXPECT because the ASSERT macros return without a value and so fit only void functions. An
// unreadable file is reported here, and the caller's comparison then goes on with whatever was
// read.
std::string Contents(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// lstat describes a link itself rather than the file it leads to.
struct stat Stat(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Names in the folder, for checking that a save leaves nothing of its own behind.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class SafeSave : public ::testing::Test {
 protected:
  fs::path Put(const std::string& name, const std::string& text) {
    const fs::path path = folder.path / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Saves and hands back the reason of a failure ("" on success).
  std::string Save(const fs::path& path, const std::string& text,
                   FileWriteFailure* failure = nullptr) {
    std::string reason;
    const bool ok = WriteFileSafely(path, Bytes(text), failure, &reason);
    // Success must go with an empty reason and failure with a non-empty one, so a test that
    // compares the result with "" also checks that the save succeeded.
    EXPECT_EQ(ok, reason.empty()) << reason;
    return reason;
  }

  TempFolder folder;
};

TEST_F(SafeSave, SymbolicLinksLeadToTheFileThatIsSaved) {
  fs::create_directory(folder.path / "data");
  Put("data/real.pvs", "old");
  // A relative link is resolved from the folder that holds it, not from the working directory. The
  // chain tested is chain.pvs to link.pvs to data/real.pvs.
  fs::create_symlink("data/real.pvs", folder.path / "link.pvs");
  fs::create_symlink("link.pvs", folder.path / "chain.pvs");
  EXPECT_EQ(Save(folder.path / "chain.pvs", "new"), "");
  EXPECT_EQ(Contents(folder.path / "data" / "real.pvs"), "new");
  // Renaming a new file over the name that was passed in would turn the link into a plain file, so
  // both links are checked to be links still.
  EXPECT_TRUE(fs::is_symlink(folder.path / "chain.pvs"));
  EXPECT_TRUE(fs::is_symlink(folder.path / "link.pvs"));
  // A link to a file that does not exist yet makes that file.
  fs::create_symlink("data/later.pvs", folder.path / "dangling.pvs");
  EXPECT_EQ(Save(folder.path / "dangling.pvs", "made"), "");
  EXPECT_EQ(Contents(folder.path / "data" / "later.pvs"), "made");
  EXPECT_TRUE(fs::is_symlink(folder.path / "dangling.pvs"));
  // The two links point at each other, so following them never reaches a file, and the save has to
  // give up before anything is created.
  fs::create_symlink("loop-b", folder.path / "loop-a");
  fs::create_symlink("loop-a", folder.path / "loop-b");
  FileWriteFailure failure = FileWriteFailure::None;
  EXPECT_EQ(Save(folder.path / "loop-a", "x", &failure), "too many levels of symbolic links");
  EXPECT_EQ(failure, FileWriteFailure::Create);
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"data", "link.pvs", "chain.pvs",
                                                       "dangling.pvs", "loop-a", "loop-b"}));
  // The real files live in this folder, so it is checked for leftovers as well as the one holding
  // the links.
  EXPECT_EQ(Names(folder.path / "data"), (std::set<std::string>{"real.pvs", "later.pvs"}));
}

TEST_F(SafeSave, EveryHardLinkSeesTheNewContent) {
  const fs::path first = Put("first.pvs", std::string(3000, 'o'));
  fs::create_hard_link(first, folder.path / "second.pvs");
  // Renaming a new file over one name would leave the other name on the old inode with the old
  // content. The same inode and a link count of 2 show that the existing file was written instead.
  // The seven new bytes replace 3000, so the old tail has to be cut off as well.
  const auto inode = Stat(first).st_ino;
  EXPECT_EQ(Save(first, "shorter"), "");
  EXPECT_EQ(Contents(folder.path / "second.pvs"), "shorter");
  EXPECT_EQ(Stat(folder.path / "second.pvs").st_ino, inode);
  EXPECT_EQ(Stat(first).st_nlink, 2u);
  // Content that cannot be completed leaves both names with the old content.
  {
    FileSizeLimit limit(4096);
    FileWriteFailure failure = FileWriteFailure::None;
    EXPECT_EQ(Save(first, std::string(10000, 'n'), &failure), "file too large");
    EXPECT_EQ(failure, FileWriteFailure::Write);
  }
  EXPECT_EQ(Contents(folder.path / "second.pvs"), "shorter");
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"first.pvs", "second.pvs"}));
}

// Content made piece by piece while it is written: every piece lands in order, and content
// that fails part way leaves the old file, whether it is replaced or written in place.
TEST_F(SafeSave, StreamedContent) {
  // Makes content that hands over "0;", "1;" and so on, one piece per call. It stops with false as
  // soon as the sink refuses a piece; with failAtEnd it delivers every piece and then reports
  // failure.
  const auto pieces = [](int count, bool failAtEnd) -> FileContent {
    return [count, failAtEnd](const FileChunkSink& put) {
      for (int i = 0; i < count; ++i) {
        const std::string piece = std::to_string(i) + ";";
        if (!put(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size())) return false;
      }
      return !failAtEnd;
    };
  };
  const fs::path single = Put("single.pvsx", "old single");
  const fs::path linked = Put("linked.pvsx", "old linked");
  fs::create_hard_link(linked, folder.path / "other.pvsx");
  // The file with one name and the file with two take the two ways of saving. The failing run
  // comes first, while the old text is still there to lose: its 3000 pieces make 13890 bytes
  // before the content reports failure.
  for (const fs::path& path : {single, linked}) {
    std::string reason;
    FileWriteFailure failure = FileWriteFailure::None;
    EXPECT_FALSE(WriteFileSafely(path, pieces(3000, true), &failure, &reason)) << path;
    EXPECT_EQ(failure, FileWriteFailure::Write) << path;
    EXPECT_EQ(reason, "the content could not be made") << path;
    EXPECT_EQ(Contents(path), path == single ? "old single" : "old linked");
    ASSERT_TRUE(WriteFileSafely(path, pieces(4, false), &failure, &reason)) << reason;
    EXPECT_EQ(Contents(path), "0;1;2;3;");
  }
  EXPECT_EQ(Contents(folder.path / "other.pvsx"), "0;1;2;3;");
  // A piece the disk does not take stops the content with the system's reason.
  {
    // The 5000 pieces come to 23890 bytes, well past the limit. The content returns false here
    // too, but because the sink refused, so the system's reason must win over the general one.
    FileSizeLimit limit(4096);
    std::string reason;
    EXPECT_FALSE(WriteFileSafely(single, pieces(5000, false), nullptr, &reason));
    EXPECT_EQ(reason, "file too large");
  }
  EXPECT_EQ(Contents(single), "0;1;2;3;");
  EXPECT_EQ(Names(folder.path),
            (std::set<std::string>{"single.pvsx", "linked.pvsx", "other.pvsx"}));
}

TEST_F(SafeSave, OwnerGroupModeAndExtendedAttributesAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
  const fs::path path = Put("shared.pvs", "old");
  ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  if (::setxattr(path.c_str(), "user.course", "links", 5, 0) != 0) {
    GTEST_SKIP() << "the temporary folder takes no extended attributes";
  }
  // An ACL granting user 4321 read access: header, then owner, named user, group, mask, others.
  const std::uint32_t acl[] = {2,          0x00060001, 0xFFFFFFFF, 0x00040002,
                               4321,       0x00040004, 0xFFFFFFFF, 0x00040010,
                               0xFFFFFFFF, 0x00000020, 0xFFFFFFFF};
  const bool withAcl = ::setxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
  // Taken after the ACL is set, because setting one can change the group bits of the mode.
  const struct stat before = Stat(path);

  EXPECT_EQ(Save(path, "new"), "");
  EXPECT_EQ(Contents(path), "new");
  const struct stat after = Stat(path);
  EXPECT_EQ(after.st_uid, 1234u);
  EXPECT_EQ(after.st_gid, 2345u);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // The attribute is stored as five characters without an end mark; the zeros in this buffer end
  // the string for the comparison below.
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.course", value, sizeof value), 5);
  EXPECT_STREQ(value, "links");
  if (withAcl) {
    // Larger than the 44 bytes stored, so an attribute that came back longer would show in the
    // returned size.
    std::uint32_t copied[16] = {};
    ASSERT_EQ(::getxattr(path.c_str(), "system.posix_acl_access", copied, sizeof copied),
              static_cast<ssize_t>(sizeof acl));
    EXPECT_EQ(std::memcmp(copied, acl, sizeof acl), 0);
  } else {
    // Missing ACL support counts as a failure, whereas missing extended attributes skip the test
    // above.
    ADD_FAILURE() << "the temporary folder takes no ACLs";
  }
}

TEST_F(SafeSave, NewFilesTakeTheUsualMode) {
  // The mask belongs to the whole process, so it is put back right after the save. With 022 the
  // usual 0666 becomes 0644.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(Save(folder.path / "new.pvs", "x"), "");
  ::umask(mask);
  EXPECT_EQ(Stat(folder.path / "new.pvs").st_mode & 07777, 0644u);
}

TEST_F(SafeSave, NamesUpToTheLongestTheFolderTakes) {
  // Temporary names are longer than the target's own, so one made from the whole name would pass
  // the 255 bytes a name may have. The first save makes the file and the second replaces it; the
  // eight lengths must leave eight files.
  for (std::size_t length = 248; length <= 255; ++length) {
    const fs::path path = folder.path / (std::string(length - 4, 'n') + ".pvs");
    EXPECT_EQ(Save(path, "first"), "") << length;
    EXPECT_EQ(Save(path, "second"), "") << length;
    EXPECT_EQ(Contents(path), "second");
  }
  EXPECT_EQ(Names(folder.path).size(), 8u);
  EXPECT_EQ(Save(folder.path / (std::string(256, 'n')), "x"), "file name too long");
}

// Runs the function in a child process and hands back how the child ended; a child still
// running after a minute is killed and fails the test.
int InChild(const std::function<void()>& run) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    run();
    ::_exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the child did not end within a minute";
      break;
    }
    ::usleep(1000);
  }
  return status;
}

TEST_F(SafeSave, KilledSaveLeavesNothingBehind) {
  const fs::path path = Put("course.pvs", "old");
  const int status = InChild([&] {
    // The kernel kills a process that writes past its file size limit.
    std::signal(SIGXFSZ, SIG_DFL);
    // The default action of this signal also dumps core, which a limit of zero prevents.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, to 65536 bytes; the megabyte written below crosses it part
    // way.
    limit.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteFileSafely(path, std::vector<std::uint8_t>(1 << 20, 'n'));
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Contents(path), "old");
  // No code of the child runs after the signal, so a temporary that had a name at that moment
  // would still be listed.
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"course.pvs"}));
}

TEST_F(SafeSave, StaleTemporariesOfGoneProcessesAreRemoved) {
  // A child that has ended and been waited for gives a process number that is no longer in use.
  // Without the wait it would stay as a zombie, which still counts as existing.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string prefix = TemporaryNamePrefix("course.pvs");
  const std::string stale = prefix + std::to_string(gone) + ".abcdef";
  const std::string recent = prefix + std::to_string(gone) + ".ghijkl";
  // Process 1 runs as long as the system does, so this temporary has an owner that is alive.
  const std::string running = prefix + "1.abcdef";
  const std::string otherFile = TemporaryNamePrefix("other.pvs") + std::to_string(gone) + ".abc";
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& name : {stale, running, otherFile}) {
    // The time is set after Put, since writing the file would make it new again.
    fs::last_write_time(Put(name, "partial"), anHourAgo);
  }
  Put(recent, "partial");
  EXPECT_EQ(Save(folder.path / "course.pvs", "saved"), "");
  // Only the stale name goes. Each of the others misses one condition: recent is too new, running
  // has a live owner, and otherFile belongs to another target.
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"course.pvs", recent, running, otherFile}));
}

TEST_F(SafeSave, ReadOnlyAndSpecialTargetsAreRefused) {
  const fs::path readOnly = Put("read-only.pvs", "kept");
  // Root may write to such a file regardless of its mode, yet the refusal is expected for root
  // too, so it cannot be left to the system's permission check.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const fs::path fifo = folder.path / "fifo.pvs";
  // Opening a FIFO for writing normally waits for a reader, so a save that did not look at the
  // file type first could hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder.path / "folder.pvs");
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {readOnly, readOnly.string() + " is read-only"},
      {fifo, "not a regular file"},
      {folder.path / "folder.pvs", "is a folder"},
      {folder.path / "missing" / "course.pvs", "no such file or directory"},
      {readOnly / "inside.pvs", "not a directory"},
  };
  for (const auto& [path, reason] : cases) {
    FileWriteFailure failure = FileWriteFailure::None;
    EXPECT_EQ(Save(path, "new", &failure), reason);
    EXPECT_EQ(failure, FileWriteFailure::Create) << path;
  }
  EXPECT_EQ(Contents(readOnly), "kept");
  EXPECT_TRUE(S_ISFIFO(Stat(fifo).st_mode));
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"read-only.pvs", "fifo.pvs", "folder.pvs"}));
}

// While the new content is made the old one is already whole in the backup, which grants no
// more access than the file, and the file itself is not yet touched. A folder that takes no new
// file (one the user may write files in but not add to) has the backup kept in the user's state
// folder, private to the user; every name of the file sees the new content.
TEST_F(SafeSave, InPlaceSaveBacksUpTheOldContentFirst) {
  struct SCase {
    const char* name;
    bool hardLinked;
    bool closedFolder;
  };
  const SCase cases[] = {
      {"hard-linked", true, false},
      {"hard-linked in a folder that takes no new file", true, true},
      {"one name in a folder that takes no new file", false, true},
  };
  TempFolder state;
  const CStateHome home(state.path.c_str(), nullptr);
  const fs::path backups = state.path / "holmark" / "save-backups";
  const mode_t mask = ::umask(022);
  for (const SCase& c : cases) {
    const fs::path shared = folder.path / c.name;
    fs::create_directory(shared);
    const fs::path path = shared / "course.pvs";
    std::ofstream(path) << "the old course";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const fs::path other = folder.path / (std::string(c.name) + ".pvs");
    if (c.hardLinked) fs::create_hard_link(path, other);
    const auto inode = Stat(path).st_ino;
    const fs::path backup = c.closedFolder ? StateFolderBackupPath(path) : shared / "course.pvs~";
    std::unique_ptr<CClosedFolder> closed;
    if (c.closedFolder) {
      closed = std::make_unique<CClosedFolder>(shared);
      if (!closed->Closed()) GTEST_SKIP() << "the folder cannot be closed to new files here";
    }
    bool seen = false;
    std::string reason;
    const bool saved = WriteFileSafely(
        path,
        [&](const FileChunkSink& put) {
          seen = true;
          EXPECT_EQ(Contents(backup), "the old course") << c.name;
          EXPECT_EQ(Stat(backup).st_mode & 07777, 0640u) << c.name;
          if (c.closedFolder) {
            EXPECT_EQ(Stat(backups).st_mode & 07777, 0700u) << c.name;
          }
          EXPECT_EQ(Contents(path), "the old course") << c.name;
          return put(reinterpret_cast<const std::uint8_t*>("new"), 3);
        },
        nullptr, &reason);
    EXPECT_TRUE(saved) << c.name << ": " << reason;
    EXPECT_TRUE(seen) << c.name;
    EXPECT_EQ(Contents(path), "new") << c.name;
    EXPECT_EQ(Stat(path).st_ino, inode) << c.name;
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u) << c.name;
    if (c.hardLinked) {
      EXPECT_EQ(Contents(other), "new") << c.name;
    }
    EXPECT_EQ(Names(shared), (std::set<std::string>{"course.pvs"})) << c.name;
    EXPECT_EQ(FileNamesIn(backups), (std::set<std::string>{})) << c.name;
  }
  ::umask(mask);
}

// Where neither the file's folder nor the user's state folder takes a backup, a file that would
// be rewritten in place is refused and left as it was. A new file in such a folder is refused
// with the system's reason.
TEST_F(SafeSave, WhereNoBackupCanBeKeptTheSaveIsRefused) {
  const fs::path inner = folder.path / "closed";
  fs::create_directory(inner);
  const fs::path path = inner / "course.pvs";
  std::ofstream(path) << "old content";
  fs::create_hard_link(path, folder.path / "elsewhere.pvs");
  const fs::path single = inner / "single.pvs";
  std::ofstream(single) << "single";
  {
    CClosedFolder closed(inner);
    if (!closed.Closed()) GTEST_SKIP() << "the folder cannot be closed to new files here";
    const std::string why = CClosedFolder::Refusal();
    struct SStateCase {
      const char* what;
      const char* stateHome;
      std::string there;
    };
    const SStateCase cases[] = {
        {"a state folder in the closed folder", inner.c_str(),
         (inner / "holmark").string() + ": " + why},
        {"a state folder under a file", single.c_str(),
         (single / "holmark").string() + ": not a directory"},
        {"no state folder", nullptr, "XDG_STATE_HOME and HOME are not set"},
    };
    for (const SStateCase& c : cases) {
      const CStateHome home(c.stateHome, nullptr);
      for (const fs::path& target : {path, single}) {
        FileWriteFailure failure = FileWriteFailure::None;
        EXPECT_EQ(Save(target, "new", &failure),
                  "no backup of it can be kept while it is saved, neither beside it (" + why +
                      ") nor in the state folder (" + c.there + ")")
            << c.what;
        EXPECT_EQ(failure, FileWriteFailure::Create) << c.what;
      }
    }
    FileWriteFailure failure = FileWriteFailure::None;
    EXPECT_EQ(Save(inner / "another.pvs", "x", &failure), why);
    EXPECT_EQ(failure, FileWriteFailure::Create);
  }
  EXPECT_EQ(Contents(path), "old content");
  EXPECT_EQ(Contents(single), "single");
  EXPECT_EQ(Names(inner), (std::set<std::string>{"course.pvs", "single.pvs"}));
}

// A backup in the state folder is named after its file's name and identity: files of one name
// in two folders never share one, and a name as long as a folder takes still leaves room for
// the identity without cutting a character in two.
TEST_F(SafeSave, BackupsInTheStateFolderNeverShareAName) {
  TempFolder state;
  const fs::path backups = state.path / "holmark" / "save-backups";
  fs::create_directory(folder.path / "a");
  fs::create_directory(folder.path / "b");
  fs::create_directory(folder.path / "closed");
  const fs::path first = Put("a/course.pvsx", "a");
  const fs::path second = Put("b/course.pvsx", "b");
  // Names of two-byte characters as long as a folder takes, cut at either byte of one.
  std::vector<std::string> longNames = {"", "x"};
  std::vector<fs::path> longFiles;
  for (std::string& name : longNames) {
    while (name.size() + 6 <= 255) name += "\xc3\xa9";
    name += ".pvs";
    longFiles.push_back(Put("closed/" + name, "long"));
  }
  {
    const CStateHome home(state.path.c_str(), nullptr);
    const fs::path a = StateFolderBackupPath(first);
    const fs::path b = StateFolderBackupPath(second);
    EXPECT_EQ(a.parent_path(), backups);
    EXPECT_EQ(b.parent_path(), backups);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.filename().string().starts_with("course.pvsx.")) << a;
    for (std::size_t i = 0; i < longNames.size(); ++i) {
      const std::string cut = StateFolderBackupPath(longFiles[i]).filename().string();
      EXPECT_LE(cut.size(), 255u) << cut;
      const std::string kept = cut.substr(0, cut.rfind('.'));
      ASSERT_LT(kept.size(), longNames[i].size()) << cut;
      EXPECT_TRUE(longNames[i].starts_with(kept)) << cut;
      EXPECT_NE(static_cast<std::uint8_t>(longNames[i][kept.size()]) & 0xC0, 0x80) << cut;
    }
    EXPECT_EQ(StateFolderBackupPath(folder.path / "missing.pvs"), fs::path());
    // The folder really takes that name.
    CClosedFolder closed(folder.path / "closed");
    for (const fs::path& file : longFiles) {
      if (!closed.Closed()) break;
      EXPECT_EQ(Save(file, "new"), "");
      EXPECT_EQ(Contents(file), "new");
    }
    EXPECT_EQ(FileNamesIn(backups), (std::set<std::string>{}));
  }
  {
    const CStateHome home(nullptr, "/home/mapper");
    EXPECT_EQ(StateFolderBackupPath(first).parent_path(),
              fs::path("/home/mapper/.local/state/holmark/save-backups"));
  }
  {
    const CStateHome home(nullptr, nullptr);
    EXPECT_EQ(StateFolderBackupPath(first), fs::path());
  }
}

// What a save of a file rewritten in place cut off after its first bytes were zeroed leaves: the
// file unreadable, its old content whole in the backup, beside it or (for a folder that takes no
// new file) in the state folder. Its message names the backup, and the next save keeps it until
// that save is through.
TEST_F(SafeSave, SaveAfterACutOffSaveKeepsTheBackupUntilItIsThrough) {
  TempFolder state;
  const CStateHome home(state.path.c_str(), nullptr);
  for (const bool closedFolder : {false, true}) {
    const fs::path shared = folder.path / (closedFolder ? "closed" : "open");
    fs::create_directory(shared);
    const fs::path path = shared / "course.pvs";
    std::ofstream(path, std::ios::binary) << std::string(16, '\0') + "half written";
    fs::create_hard_link(path, shared / "second.pvs");
    const fs::path backup = closedFolder ? StateFolderBackupPath(path) : SaveBackupPath(path);
    if (closedFolder) {
      fs::create_directories(backup.parent_path());
    } else {
      EXPECT_EQ(backup, shared / "course.pvs~");
    }
    std::ofstream(backup) << "whole old";
    std::unique_ptr<CClosedFolder> closed;
    if (closedFolder) {
      closed = std::make_unique<CClosedFolder>(shared);
      if (!closed->Closed()) GTEST_SKIP() << "the folder cannot be closed to new files here";
    }
    EXPECT_EQ(FindSaveBackup(path), backup);
    EXPECT_EQ(SaveBackupNote(path),
              "; its content before the last save is kept in " + backup.string());
    // A save that fails keeps the backup as it is and says where it is.
    {
      FileSizeLimit limit(4096);
      EXPECT_EQ(Save(path, std::string(10000, 'n')),
                "file too large; its content before the save is kept in " + backup.string());
    }
    EXPECT_EQ(Contents(backup), "whole old");
    EXPECT_EQ(Contents(shared / "second.pvs"), std::string(16, '\0') + "half written");
    // One that succeeds lets the backup go.
    EXPECT_EQ(Save(path, "new"), "");
    EXPECT_EQ(Contents(shared / "second.pvs"), "new");
    EXPECT_EQ(FindSaveBackup(path), fs::path());
    EXPECT_EQ(SaveBackupNote(path), "");
    EXPECT_EQ(Names(shared), (std::set<std::string>{"course.pvs", "second.pvs"}));
    if (closedFolder) {
      EXPECT_EQ(FileNamesIn(backup.parent_path()), std::set<std::string>{});
    }
  }
}

// A backup already there is replaced by the file's own content, and goes with the save; a
// symbolic link in its place is replaced, never followed.
TEST_F(SafeSave, InPlaceSaveReplacesAStaleBackup) {
  const fs::path path = Put("course.pvs", "current");
  fs::create_hard_link(path, folder.path / "second.pvs");
  const fs::path elsewhere = Put("elsewhere", "not to be touched");
  for (const bool asLink : {false, true}) {
    const fs::path backup = folder.path / "course.pvs~";
    fs::remove(backup);
    if (asLink) {
      fs::create_symlink(elsewhere, backup);
    } else {
      Put("course.pvs~", "stale");
    }
    {
      // The backup is made, then the new content is refused: the backup goes again.
      FileSizeLimit limit(4096);
      EXPECT_EQ(Save(path, std::string(10000, 'n')), "file too large") << asLink;
    }
    EXPECT_EQ(Contents(path), "current");
    EXPECT_FALSE(fs::exists(fs::symlink_status(backup))) << asLink;
    EXPECT_EQ(Contents(elsewhere), "not to be touched");
  }
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"course.pvs", "second.pvs", "elsewhere"}));
}

// Runs the check in a child process with its own mount table and a 64 KB memory file system
// mounted on `where`; hands back what the check reported, or nothing where mounting is not
// allowed.
std::optional<std::string> OnSmallFileSystem(const fs::path& where,
                                             const std::function<std::string()>& check) {
  // The report travels through a pipe, as the child's memory is its own. InChild waits for the
  // child before anything is read, so a report must fit in the pipe's buffer or both would wait
  // forever.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const int status = InChild([&] {
    ::close(pipeFds[0]);
    std::string report = "no mount";
    // Making the mounts private keeps the new one from spreading to the parent's table; it
    // disappears together with the child.
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") == 0) {
      report = check();
    }
    if (::write(pipeFds[1], report.data(), report.size()) < 0) ::_exit(1);
    ::close(pipeFds[1]);
  });
  ::close(pipeFds[1]);
  std::string report;
  char buffer[256];
  // The read ends only when no write end is open, which is why the parent has closed its own
  // first.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipeFds[0]);
  if (!WIFEXITED(status) || report == "no mount") return std::nullopt;
  return report;
}

TEST_F(SafeSave, FullAndReadOnlyFileSystemsKeepTheOldContent) {
  const fs::path mount = folder.path / "small";
  fs::create_directory(mount);
  const fs::path roomyState = folder.path / "state";
  const auto report = OnSmallFileSystem(mount, [&] {
    // The state folder lies on the small file system too, until it is moved off it.
    fs::create_directories(mount / "state" / "holmark" / "save-backups");
    ::setenv("XDG_STATE_HOME", (mount / "state").c_str(), 1);
    std::string out;
    const auto attempt = [&](const fs::path& path, const std::string& old) {
      std::ofstream(path) << old;
      std::string reason;
      WriteFileSafely(path, std::vector<std::uint8_t>(200 * 1024, 'n'), nullptr, &reason);
      std::vector<std::uint8_t> now;
      ReadFileBytes(path, now);
      out += reason + (std::string(now.begin(), now.end()) == old ? " kept" : " lost") + "; ";
    };
    attempt(mount / "course.pvs", "replaced file");
    ::link((mount / "course.pvs").c_str(), (mount / "second.pvs").c_str());
    attempt(mount / "course.pvs", "linked file");
    // A linked file too large to be backed up on its file system is not touched; with the state
    // folder on another one, its backup goes there.
    std::ofstream(mount / "large.pvs") << std::string(40 * 1024, 'o');
    ::link((mount / "large.pvs").c_str(), (mount / "large-too.pvs").c_str());
    std::string reason;
    WriteFileSafely(mount / "large.pvs", {1, 2, 3}, nullptr, &reason);
    std::vector<std::uint8_t> large;
    ReadFileBytes(mount / "large.pvs", large);
    out += reason + (large.size() == 40 * 1024 ? " kept; " : " lost; ");
    ::setenv("XDG_STATE_HOME", roomyState.c_str(), 1);
    const bool saved = WriteFileSafely(mount / "large.pvs", {1, 2, 3}, nullptr, &reason);
    ReadFileBytes(mount / "large-too.pvs", large);
    out += reason +
           (saved && large == std::vector<std::uint8_t>{1, 2, 3} ? "saved, " : "not saved, ") +
           std::to_string(FileNamesIn(roomyState / "holmark" / "save-backups").size()) +
           " backups left; ";
    ::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
    WriteFileSafely(mount / "course.pvs", {1}, nullptr, &reason);
    out += reason + "; ";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(mount)) ++entries;
    return out + std::to_string(entries) + " files";
  });
  if (!report) GTEST_SKIP() << "mounting a small file system needs root";
  EXPECT_EQ(*report,
            "no space left on device kept; no space left on device kept; no backup of it can be "
            "kept while it is saved, neither beside it (no space left on device) nor in the state "
            "folder (" +
                (mount / "state" / "holmark" / "save-backups").string() +
                ": no space left on device) kept; saved, 0 backups left; read-only file system; 5 "
                "files");
}

}  // namespace
