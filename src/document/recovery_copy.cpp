#include "document/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#include "formats/file_io.h"
#include "formats/state_folder.h"
#include "model/course.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockExtension = "lock";
// A lock file is made under this name and only then linked to its own, so that no other editor
// ever sees it unlocked.
constexpr const char* kPendingLockExtension = "lock-new";
constexpr const char* kRecordExtension = "json";
// The big-endian course file keeps everything the editor holds as it is: positions and heights
// as 64-bit values (the binary file rounds them), every byte of every text (XML folds the line
// ends of the course comment and cannot carry a zero byte).
constexpr const char* kCopyExtension = "pvsb";
constexpr CourseFileFormat kCopyFormat = CourseFileFormat::BigEndian;

// Names this editor makes: the process number, a dash and eight hexadecimal digits. Anything
// else in the folder is not ours to touch.
bool IsCopyName(const std::string& name) {
  const auto dash = name.find('-');
  if (dash == 0 || dash == std::string::npos || name.size() - dash - 1 != 8) return false;
  const auto digits = [](char c) { return c >= '0' && c <= '9'; };
  const auto hex = [&digits](char c) { return digits(c) || (c >= 'a' && c <= 'f'); };
  return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dash), digits) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dash) + 1, name.end(), hex);
}

std::string FreshName() {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = std::to_string(::getpid()) + "-";
  std::uint32_t bits = static_cast<std::uint32_t>(random());
  for (int i = 0; i < 8; ++i, bits >>= 4) name += kDigits[bits & 0xF];
  return name;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

fs::path RecoveryFolderLocation(const char* xdgStateHome, const char* home) {
  const fs::path state = HolmarkStateFolder(xdgStateHome, home);
  return state.empty() ? state : state / "recovery";
}

CRecoveryCopy::CRecoveryCopy(fs::path folder, std::string name, CUniqueFd lock)
    : folder(std::move(folder)), name(std::move(name)), lock(std::move(lock)) {}

CRecoveryCopy::~CRecoveryCopy() = default;

std::unique_ptr<CRecoveryCopy> CRecoveryCopy::Create(const fs::path& folder, std::string* reason) {
  if (!MakePrivateFolders(folder, reason)) return nullptr;
  // A name another editor already took is tried again with other digits.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string name = FreshName();
    const fs::path pending = folder / (name + "." + kPendingLockExtension);
    const fs::path locked = folder / (name + "." + kLockExtension);
    CUniqueFd fd(::open(pending.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) {
      if (errno == EEXIST) continue;
      if (reason) *reason = pending.string() + ": " + SystemReason(errno);
      return nullptr;
    }
    const std::string process = std::to_string(::getpid()) + "\n";
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 ||
        ::write(fd.Get(), process.data(), process.size()) < 0) {
      const int error = errno;
      ::unlink(pending.c_str());
      if (reason) *reason = pending.string() + ": " + SystemReason(error);
      return nullptr;
    }
    // Linked rather than renamed: a lock of the same name is never replaced.
    const bool linked = ::link(pending.c_str(), locked.c_str()) == 0;
    const int error = errno;
    ::unlink(pending.c_str());
    if (linked)
      return std::unique_ptr<CRecoveryCopy>(new CRecoveryCopy(folder, name, std::move(fd)));
    if (error == EEXIST) continue;
    if (reason) *reason = locked.string() + ": " + SystemReason(error);
    return nullptr;
  }
  if (reason) *reason = folder.string() + ": no free name for a recovery copy";
  return nullptr;
}

std::vector<std::unique_ptr<CRecoveryCopy>> CRecoveryCopy::ClaimAbandoned(const fs::path& folder) {
  std::vector<std::pair<std::int64_t, std::unique_ptr<CRecoveryCopy>>> dated;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path& path = entry->path();
    if (path.extension() != std::string(".") + kLockExtension) continue;
    const std::string name = path.stem().string();
    if (!IsCopyName(name)) continue;
    CUniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    // A lock that is held belongs to an editor that runs.
    if (!fd || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    auto copy = std::unique_ptr<CRecoveryCopy>(new CRecoveryCopy(folder, name, std::move(fd)));
    const bool holdsSomething = Exists(copy->RecordPath()) || Exists(copy->PathOf(kCopyExtension));
    // An editor that ended before it wrote anything left only its lock.
    if (!holdsSomething) {
      copy->Remove();
      continue;
    }
    // A record that cannot be read comes last.
    const auto record = copy->ReadRecord();
    dated.emplace_back(record ? record->writtenAt : 0, std::move(copy));
  }
  std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second->Name() < b.second->Name();
  });
  std::vector<std::unique_ptr<CRecoveryCopy>> found;
  for (auto& entry : dated) found.push_back(std::move(entry.second));
  return found;
}

fs::path CRecoveryCopy::PathOf(const std::string& extension) const {
  return folder / (name + "." + extension);
}

fs::path CRecoveryCopy::RecordPath() const {
  return PathOf(kRecordExtension);
}

std::optional<SRecoveryRecord> CRecoveryCopy::ReadRecord() const {
  std::vector<std::uint8_t> text;
  if (!ReadFileBytes(RecordPath(), text)) return std::nullopt;
  return ParseRecoveryRecord(std::string(text.begin(), text.end()));
}

bool CRecoveryCopy::Write(CCourse& course, const std::string& originPath, std::int64_t now,
                          std::string* reason) {
  // Writing stamps the time; the course keeps its own until the user saves.
  const std::int32_t modificationTime = course.modificationTime;
  bool contentFault = false;
  const bool written =
      SaveCourseFile(kCopyFormat, course, PathOf(kCopyExtension), contentFault, nullptr, reason);
  course.modificationTime = modificationTime;
  if (!written) return false;

  const std::string text = RecoveryRecordText({.originPath = originPath,
                                               .courseName = course.name,
                                               .modificationTime = modificationTime,
                                               .writtenAt = now,
                                               .copyName = name + "." + kCopyExtension,
                                               .processId = ::getpid()});
  return WriteFileSafely(RecordPath(), std::vector<std::uint8_t>(text.begin(), text.end()), nullptr,
                         reason);
}

bool CRecoveryCopy::Read(SRecoveredCourse& recovered, std::string* reason) const {
  const auto fail = [reason](const fs::path& file, const std::string& why) {
    if (reason) *reason = file.filename().string() + ": " + why;
    return false;
  };
  std::string why;
  std::vector<std::uint8_t> text;
  if (!ReadFileBytes(RecordPath(), text, &why)) return fail(RecordPath(), why);
  const auto record = ParseRecoveryRecord(std::string(text.begin(), text.end()), &why);
  if (!record) return fail(RecordPath(), why);
  // The record may only lead to this copy's own course file.
  if (record->copyName != name + "." + kCopyExtension) {
    return fail(RecordPath(), "the record names no copy of its own");
  }
  const fs::path copy = folder / record->copyName;
  std::vector<std::uint8_t> bytes;
  if (!ReadCourseFileBytes(copy, kCopyFormat, bytes, &why)) return fail(copy, why);
  why = CourseHeadFault(kCopyFormat, bytes.data(), bytes.size());
  if (!why.empty()) return fail(copy, why);
  CCourse probe;
  if (!ReadCourseBytes(kCopyFormat, bytes, probe, record->courseName, &why)) {
    return fail(copy, why);
  }
  recovered = {.record = *record, .format = kCopyFormat, .bytes = std::move(bytes)};
  return true;
}

void CRecoveryCopy::Remove() {
  std::error_code ignored;
  fs::remove(PathOf(kCopyExtension), ignored);
  fs::remove(PathOf(kRecordExtension), ignored);
  // The lock goes last, while still held: no other editor takes the name half removed.
  fs::remove(PathOf(kLockExtension), ignored);
  lock.Reset();
}
