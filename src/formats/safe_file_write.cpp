// Saving a file so that a failure, a full disk or a killed process never destroys the previous
// content, and so that the saved file keeps its links, owner, group, mode and attributes.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "formats/file_io.h"
#include "formats/state_folder.h"
#include "formats/unique_fd.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
// While a file is rewritten in place its first bytes are zero, and they are written last: no
// reader takes a file whose first bytes are zero (no signature, no XML), so a save cut off on
// the way leaves a file that fails to read rather than one that reads as something else. Sixteen
// bytes hold every format's signature and lie within one disk sector, which a power cut never
// leaves half written.
constexpr std::size_t kHeadBytes = 16;
// A temporary file whose process is gone is only removed once it has been left alone this long,
// in case its process lives in another process namespace.
constexpr auto kStaleAfter = std::chrono::seconds(60);

struct SWriteError {
  FileWriteFailure stage;
  std::string reason;
};

bool IsRegularFile(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Where backups go whose files' folders take none; empty when the user has no state folder.
fs::path SaveBackupFolder() {
  const fs::path state = HolmarkStateFolder();
  return state.empty() ? state : state / "save-backups";
}

// The name of a file's backup in the state folder: its name, cut where the folder would not
// take it whole, then its device and inode, which no other file shares while it exists.
std::string StateBackupName(const struct stat& file, const std::string& name) {
  char identity[48];
  std::snprintf(identity, sizeof identity, ".%llx-%llx~",
                static_cast<unsigned long long>(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  std::size_t keep =
      std::min(name.size(), static_cast<std::size_t>(NAME_MAX) - std::strlen(identity));
  // A character of several bytes is never cut in two.
  while (keep > 0 && keep < name.size() && (static_cast<std::uint8_t>(name[keep]) & 0xC0) == 0x80) {
    --keep;
  }
  return name.substr(0, keep) + identity;
}

fs::path StateBackupOf(const fs::path& target, const struct stat& file) {
  const fs::path folder = SaveBackupFolder();
  return folder.empty() ? folder : folder / StateBackupName(file, target.filename().string());
}

// The backup that a cut-off save of the file left, beside it first; empty when there is none.
fs::path LeftBackup(const fs::path& target, const struct stat& file) {
  fs::path beside = target;
  beside += "~";
  if (IsRegularFile(beside)) return beside;
  const fs::path inStateFolder = StateBackupOf(target, file);
  return !inStateFolder.empty() && IsRegularFile(inStateFolder) ? inStateFolder : fs::path();
}

// Syncs the folder, so that a name made or removed in it survives a power cut. A folder that
// cannot be opened for reading, or whose file system cannot sync folders, is left as it is;
// false only for a failing disk.
bool SyncFolder(const fs::path& folder) {
  CUniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return !dir || ::fsync(dir.Get()) == 0 || errno != EIO;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Follows symbolic links to the file they lead to, which need not exist yet.
bool ResolveLinks(fs::path& path, SWriteError& error) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (hops == kMaxLinkHops) {
      error = {FileWriteFailure::Create, SystemReason(ELOOP)};
      return false;
    }
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      error = {FileWriteFailure::Create, SystemReason(ec.value())};
      return false;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
}

// Follows the path to the file it leads to and gives its status; false when it is not there.
bool FindFile(fs::path& path, struct stat& file) {
  SWriteError ignored;
  return ResolveLinks(path, ignored) && ::lstat(path.c_str(), &file) == 0;
}

std::uint32_t NameHash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

bool ProcessIsGone(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of earlier saves of this file whose processes were killed.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    struct stat st {};
    const fs::path file = folder / name;
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !ProcessIsGone(pid)) continue;
    const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
    if (now - modified >= kStaleAfter) ::unlink(file.c_str());
  }
  ::closedir(dir);
}

std::string RandomSuffix() {
  static std::mt19937 generator{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(6, 'x');
  for (char& c : text) c = kLetters[generator() % (sizeof kLetters - 1)];
  return text;
}

// Writes a content piece by piece at the end of what is already in the file.
class CChunkWriter {
 public:
  explicit CChunkWriter(int fd) : fd_(fd) {}

  bool Put(const std::uint8_t* data, std::size_t size) {
    if (!WriteAll(fd_, data, size, offset_)) {
      error_ = errno;
      return false;
    }
    offset_ += static_cast<off_t>(size);
    return true;
  }
  // The system's error of a failed piece, or 0 when the content itself failed.
  int Error() const { return error_; }

 private:
  int fd_;
  off_t offset_ = 0;
  int error_ = 0;
};

class CSafeWrite {
 public:
  CSafeWrite(const fs::path& path, const FileContent& content)
      : path_(path), target_(path), content_(content) {}

  bool Run(SWriteError& error);

 private:
  bool CheckTarget(SWriteError& error);
  // -1 with errno when no temporary file can be made in the folder.
  int CreateTemporary(const fs::path& folder);
  // Gives the new file the owner, group, mode and attributes of the old one; false when it
  // cannot carry them.
  bool TakeOverMetadata(int fd);
  bool CopyAttributes(int fd);
  // Names the finished temporary file in `folder` `destination`, replacing what was there.
  bool Replace(int fd, const fs::path& folder, const fs::path& destination, SWriteError& error);
  bool WriteInPlace(SWriteError& error);
  // Copies the old content to a backup, whole and synced, before the file itself is touched:
  // beside the file, else in the user's state folder.
  bool KeepBackup(const std::vector<std::uint8_t>& old, SWriteError& error);
  // Makes the backup in the folder under the name; false with the reason when it cannot.
  bool MakeBackup(const fs::path& folder, const fs::path& backup,
                  const std::vector<std::uint8_t>& old, std::string& reason);
  void RemoveBackup();
  // Streams the content into a new file; false with the error when it could not.
  bool WriteContent(int fd, SWriteError& error);

  // As the caller named it, and the file it leads to.
  fs::path path_;
  fs::path target_;
  fs::path folder_;
  std::string prefix_;
  const FileContent& content_;
  struct stat old_ {};
  bool exists_ = false;
  // The temporary file has no name yet (O_TMPFILE).
  bool unnamed_ = false;
  fs::path temporary_;
  // Where the old content waits while the file is rewritten in place, and the folder it is in.
  fs::path backup_;
  fs::path backupFolder_;
};

bool CSafeWrite::CheckTarget(SWriteError& error) {
  if (!ResolveLinks(target_, error)) return false;
  folder_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  prefix_ = TemporaryNamePrefix(target_.filename());
  backup_ = target_;
  backup_ += "~";
  backupFolder_ = folder_;
  if (::lstat(target_.c_str(), &old_) == 0) {
    exists_ = true;
  } else if (errno != ENOENT) {
    error = {FileWriteFailure::Create, SystemReason(errno)};
    return false;
  }
  if (!exists_) return true;
  if (S_ISDIR(old_.st_mode)) {
    error = {FileWriteFailure::Create, SystemReason(EISDIR)};
    return false;
  }
  if (!S_ISREG(old_.st_mode)) {
    error = {FileWriteFailure::Create, "not a regular file"};
    return false;
  }
  // Nobody may write a file without write bits, root included: saving over it would be a
  // surprise. A read-only file system gives its own reason.
  const bool writable = ::access(target_.c_str(), W_OK) == 0;
  if (!writable && errno == EROFS) {
    error = {FileWriteFailure::Create, SystemReason(EROFS)};
    return false;
  }
  if ((old_.st_mode & 0222) == 0 || !writable) {
    error = {FileWriteFailure::Create, path_.string() + " is read-only"};
    return false;
  }
  return true;
}

int CSafeWrite::CreateTemporary(const fs::path& folder) {
  const mode_t mode = exists_ ? (old_.st_mode & 0777) : 0666;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) {
    unnamed_ = true;
    return fd;
  }
  // File systems without unnamed files get a short hidden name, whatever the target's length.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = folder / (prefix_ + std::to_string(::getpid()) + "." + RandomSuffix());
    fd = ::open(temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool CSafeWrite::CopyAttributes(int fd) {
  const ssize_t listSize = ::llistxattr(target_.c_str(), nullptr, 0);
  if (listSize < 0) return errno == ENOTSUP;
  std::string names(static_cast<std::size_t>(listSize), '\0');
  const ssize_t got = ::llistxattr(target_.c_str(), names.data(), names.size());
  if (got < 0) return false;
  names.resize(static_cast<std::size_t>(got));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    const ssize_t valueSize = ::lgetxattr(target_.c_str(), name, nullptr, 0);
    if (valueSize < 0) return false;
    std::string value(static_cast<std::size_t>(valueSize), '\0');
    const ssize_t read = ::lgetxattr(target_.c_str(), name, value.data(), value.size());
    if (read < 0 || ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(read), 0) != 0) {
      return false;
    }
  }
  // Attributes the new file took from its folder (a default ACL) but the old file lacks go.
  const ssize_t ownSize = ::flistxattr(fd, nullptr, 0);
  if (ownSize <= 0) return true;
  std::string own(static_cast<std::size_t>(ownSize), '\0');
  const ssize_t ownGot = ::flistxattr(fd, own.data(), own.size());
  for (std::size_t at = 0; ownGot > 0 && at < static_cast<std::size_t>(ownGot);
       at = own.find('\0', at) + 1) {
    const std::string name = own.c_str() + at;
    if (names.find(name + '\0') == std::string::npos) ::fremovexattr(fd, name.c_str());
  }
  return true;
}

bool CSafeWrite::TakeOverMetadata(int fd) {
  // A new file has the mode the umask or the folder's default ACL gave it on creation.
  if (!exists_) return true;
  // Owner first: changing it clears set-user and set-group bits that the mode then restores.
  if (::fchown(fd, old_.st_uid, old_.st_gid) != 0)
    ::fchown(fd, static_cast<uid_t>(-1), old_.st_gid);
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_uid != old_.st_uid || now.st_gid != old_.st_gid) {
    return false;
  }
  return ::fchmod(fd, old_.st_mode & 07777) == 0 && CopyAttributes(fd);
}

bool CSafeWrite::Replace(int fd, const fs::path& folder, const fs::path& destination,
                         SWriteError& error) {
  if (unnamed_) {
    // Give the finished file a name in the folder for the instant before the rename.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    bool linked = false;
    errno = EEXIST;
    for (int attempt = 0; !linked && errno == EEXIST && attempt < 100; ++attempt) {
      temporary_ = folder / (prefix_ + std::to_string(::getpid()) + "." + RandomSuffix());
      // Without /proc the descriptor itself can be linked, where the process may.
      linked =
          ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, temporary_.c_str(), AT_EMPTY_PATH) == 0);
    }
    if (!linked) {
      error = {FileWriteFailure::Write, SystemReason(errno)};
      return false;
    }
  }
  if (::rename(temporary_.c_str(), destination.c_str()) != 0) {
    error = {FileWriteFailure::Write, SystemReason(errno)};
    ::unlink(temporary_.c_str());
    return false;
  }
  // The rename lives in the folder: without syncing it a power cut could bring the old file back.
  if (!SyncFolder(folder)) {
    error = {FileWriteFailure::Write, "the folder could not be synced: " + SystemReason(errno)};
    return false;
  }
  return true;
}

bool CSafeWrite::MakeBackup(const fs::path& folder, const fs::path& backup,
                            const std::vector<std::uint8_t>& old, std::string& reason) {
  unnamed_ = false;
  CUniqueFd fd(CreateTemporary(folder));
  if (!fd) {
    reason = SystemReason(errno);
    return false;
  }
  // The old file's owner, mode and attributes as far as they go over: the backup grants no
  // more access than the file (it is made with the file's mode).
  TakeOverMetadata(fd.Get());
  if (!WriteAll(fd.Get(), old.data(), old.size(), 0) || ::fsync(fd.Get()) != 0) {
    reason = SystemReason(errno);
    fd.Reset();
    if (!unnamed_) ::unlink(temporary_.c_str());
    return false;
  }
  SWriteError error;
  if (!Replace(fd.Get(), folder, backup, error)) {
    reason = error.reason;
    return false;
  }
  return true;
}

bool CSafeWrite::KeepBackup(const std::vector<std::uint8_t>& old, SWriteError& error) {
  std::string beside;
  if (MakeBackup(folder_, backup_, old, beside)) return true;
  // A folder the user may write the file in but not add to (a shared one), or a full one, still
  // lets the file be saved: its backup goes to the user's own state folder.
  const fs::path folder = SaveBackupFolder();
  std::string there = "XDG_STATE_HOME and HOME are not set";
  if (!folder.empty() && MakePrivateFolders(folder, &there)) {
    RemoveStaleTemporaries(folder, prefix_);
    const fs::path backup = folder / StateBackupName(old_, target_.filename().string());
    if (MakeBackup(folder, backup, old, there)) {
      backup_ = backup;
      backupFolder_ = folder;
      return true;
    }
    there = folder.string() + ": " + there;
  }
  error = {FileWriteFailure::Create,
           "no backup of it can be kept while it is saved, neither beside it (" + beside +
               ") nor in the state folder (" + there + ")"};
  return false;
}

void CSafeWrite::RemoveBackup() {
  // Only once the new content is on the disk; a backup left behind would do no harm.
  if (::unlink(backup_.c_str()) == 0) SyncFolder(backupFolder_);
}

// A file with several names, one whose owner and attributes a new file cannot carry, or one in a
// folder that takes no new file, is rewritten in place. Its old content goes to a backup first;
// then the file's head is zeroed, the rest of the new content written and synced, and the new head
// written last. A save cut off at any moment, or a power cut after a sync, leaves the file whole
// old, whole new, or failing to read with the whole old content in the backup, which goes once the
// new content is on the disk.
bool CSafeWrite::WriteInPlace(SWriteError& error) {
  CUniqueFd fd(::open(target_.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd) {
    error = {FileWriteFailure::Create, SystemReason(errno)};
    return false;
  }
  std::vector<std::uint8_t> old(static_cast<std::size_t>(old_.st_size));
  std::size_t oldSize = 0;
  while (oldSize < old.size()) {
    const ssize_t n =
        ::pread(fd.Get(), old.data() + oldSize, old.size() - oldSize, static_cast<off_t>(oldSize));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = {FileWriteFailure::Write, SystemReason(errno)};
      return false;
    }
    if (n == 0) break;
    oldSize += static_cast<std::size_t>(n);
  }
  old.resize(oldSize);
  const std::size_t blank = std::min(kHeadBytes, oldSize);
  // A zero head is an earlier save that was cut off: its backup holds the content to keep.
  const fs::path left = blank > 0 && std::all_of(old.begin(), old.begin() + blank,
                                                 [](std::uint8_t b) { return b == 0; })
                            ? LeftBackup(target_, old_)
                            : fs::path();
  const bool cutOff = !left.empty();
  if (cutOff) {
    backup_ = left;
    backupFolder_ = left.parent_path();
  }
  const bool backedUp = cutOff || oldSize > 0;
  if (!cutOff && oldSize > 0 && !KeepBackup(old, error)) return false;

  // A file written in place gets its whole new content before anything of it changes.
  std::vector<std::uint8_t> data;
  const bool made = content_([&](const std::uint8_t* piece, std::size_t size) {
    data.insert(data.end(), piece, piece + size);
    return true;
  });
  if (!made) {
    error = {FileWriteFailure::Write, "the content could not be made"};
    if (backedUp && !cutOff) RemoveBackup();
    return false;
  }

  static constexpr std::uint8_t kZeros[kHeadBytes] = {};
  const std::size_t head = std::min(kHeadBytes, data.size());
  bool written = WriteAll(fd.Get(), kZeros, blank, 0) && ::fsync(fd.Get()) == 0;
  // Claiming the space first lets a full disk fail the save before the new content is written.
  if (written && data.size() > oldSize) {
    const int claimed = ::posix_fallocate(fd.Get(), 0, static_cast<off_t>(data.size()));
    if (claimed != 0 && claimed != EOPNOTSUPP && claimed != EINVAL) {
      errno = claimed;
      written = false;
    }
  }
  written = written &&
            WriteAll(fd.Get(), data.data() + head, data.size() - head, static_cast<off_t>(head)) &&
            ::ftruncate(fd.Get(), static_cast<off_t>(data.size())) == 0 && ::fsync(fd.Get()) == 0 &&
            WriteAll(fd.Get(), data.data(), head, 0) && ::fsync(fd.Get()) == 0 && fd.Close();
  if (written) {
    if (backedUp) RemoveBackup();
    return true;
  }
  error = {FileWriteFailure::Write, SystemReason(errno)};
  // The old content goes back the same way, its head last.
  const bool restored =
      fd && WriteAll(fd.Get(), old.data() + blank, oldSize - blank, static_cast<off_t>(blank)) &&
      ::ftruncate(fd.Get(), static_cast<off_t>(oldSize)) == 0 && ::fsync(fd.Get()) == 0 &&
      WriteAll(fd.Get(), old.data(), blank, 0) && ::fsync(fd.Get()) == 0;
  if (restored && !cutOff) {
    RemoveBackup();
  } else if (backedUp) {
    error.reason += "; its content before the save is kept in " + backup_.string();
  }
  return false;
}

bool CSafeWrite::Run(SWriteError& error) {
  if (!CheckTarget(error)) return false;
  RemoveStaleTemporaries(folder_, prefix_);
  // Replacing a file with several names would leave the others with the old content.
  if (exists_ && old_.st_nlink > 1) return WriteInPlace(error);
  CUniqueFd fd(CreateTemporary(folder_));
  if (!fd) {
    // A writable file in a folder that takes no new file can still be written where it is.
    if (exists_ && (errno == EACCES || errno == EPERM)) return WriteInPlace(error);
    error = {FileWriteFailure::Create, SystemReason(errno)};
    return false;
  }
  if (!TakeOverMetadata(fd.Get())) {
    fd.Reset();
    if (!unnamed_) ::unlink(temporary_.c_str());
    return WriteInPlace(error);
  }
  if (!WriteContent(fd.Get(), error)) {
    fd.Reset();
    if (!unnamed_) ::unlink(temporary_.c_str());
    return false;
  }
  const bool replaced = Replace(fd.Get(), folder_, target_, error);
  fd.Reset();
  return replaced;
}

bool CSafeWrite::WriteContent(int fd, SWriteError& error) {
  CChunkWriter writer(fd);
  const bool made = content_(
      [&writer](const std::uint8_t* data, std::size_t size) { return writer.Put(data, size); });
  if (!made) {
    error = {FileWriteFailure::Write,
             writer.Error() ? SystemReason(writer.Error()) : "the content could not be made"};
    return false;
  }
  if (::fsync(fd) != 0) {
    error = {FileWriteFailure::Write, SystemReason(errno)};
    return false;
  }
  return true;
}

}  // namespace

std::string TemporaryNamePrefix(const fs::path& fileName) {
  char text[16];
  std::snprintf(text, sizeof text, ".hm%08x.", NameHash(fileName.filename().string()));
  return text;
}

bool WriteFileSafely(const fs::path& path, const std::vector<std::uint8_t>& data,
                     FileWriteFailure* failure, std::string* reason) {
  return WriteFileSafely(
      path, [&data](const FileChunkSink& put) { return put(data.data(), data.size()); }, failure,
      reason);
}

bool WriteFileSafely(const fs::path& path, const FileContent& content, FileWriteFailure* failure,
                     std::string* reason) {
  SWriteError error{FileWriteFailure::None, {}};
  bool ok = false;
  try {
    ok = CSafeWrite(path, content).Run(error);
  } catch (const std::bad_alloc&) {
    error = {FileWriteFailure::Write, "out of memory"};
  }
  if (failure) *failure = ok ? FileWriteFailure::None : error.stage;
  if (reason) *reason = ok ? std::string() : error.reason;
  return ok;
}

fs::path SaveBackupPath(const fs::path& path) {
  fs::path target = path;
  SWriteError ignored;
  ResolveLinks(target, ignored);
  target += "~";
  return target;
}

fs::path StateFolderBackupPath(const fs::path& path) {
  fs::path target = path;
  struct stat file {};
  return FindFile(target, file) ? StateBackupOf(target, file) : fs::path();
}

fs::path FindSaveBackup(const fs::path& path) {
  fs::path target = path;
  struct stat file {};
  return FindFile(target, file) ? LeftBackup(target, file) : fs::path();
}

std::string SaveBackupNote(const fs::path& path) {
  const fs::path backup = FindSaveBackup(path);
  return backup.empty() ? std::string()
                        : "; its content before the last save is kept in " + backup.string();
}
