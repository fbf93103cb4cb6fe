#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/recovery_record.h"
#include "formats/course_file.h"
#include "formats/unique_fd.h"

class CCourse;

// Where the recovery copies of the user live: $XDG_STATE_HOME (when it is an absolute path),
// else ~/.local/state, then holmark/recovery. Empty when neither is known.
std::filesystem::path RecoveryFolderLocation(const char* xdgStateHome, const char* home);

// A recovery copy as read back: its record and the bytes of a course that reads whole.
struct SRecoveredCourse {
  SRecoveryRecord record;
  CourseFileFormat format = CourseFileFormat::BigEndian;
  std::vector<std::uint8_t> bytes;
};

// One editor's recovery copy in the recovery folder: the course as last written, as a
// big-endian course file that keeps every value and text as it is ("NAME.pvsb"), its record
// ("NAME.json") and a lock file
// ("NAME.lock", holding the process number) that the editor keeps locked while it runs. The
// system lets the lock go when the process ends however it ends, so a copy whose lock is free
// was left by an editor that did not end cleanly; each running editor has copies of its own
// names and never touches those of another running editor.
class CRecoveryCopy {
 public:
  // A copy of this editor's own under a fresh name, locked, with nothing written yet; none,
  // with the reason, when the folder cannot take it. The folder is made private to the user.
  static std::unique_ptr<CRecoveryCopy> Create(const std::filesystem::path& folder,
                                               std::string* reason = nullptr);
  // The copies whose editors no longer run, newest first, each locked for the caller while it
  // holds it, so that two editors starting at once never offer the same copy. A lock left
  // without a copy or record is cleared away.
  static std::vector<std::unique_ptr<CRecoveryCopy>> ClaimAbandoned(
      const std::filesystem::path& folder);

  // Lets the lock go and leaves the files, as a crash would.
  ~CRecoveryCopy();
  CRecoveryCopy(const CRecoveryCopy&) = delete;
  CRecoveryCopy& operator=(const CRecoveryCopy&) = delete;

  // "4711-0a1b2c3d": the start of the names of the copy's files.
  const std::string& Name() const { return name; }
  const std::filesystem::path& Folder() const { return folder; }
  std::filesystem::path RecordPath() const;
  // The record alone; none when it cannot be read.
  std::optional<SRecoveryRecord> ReadRecord() const;

  // Writes the course through the safe writer, then its record naming the file the course
  // belongs to (empty for a new course). The course itself is left as it was: its modification
  // time, and its unsaved state, are not touched. False, with the reason, when either failed.
  bool Write(CCourse& course, const std::string& originPath, std::int64_t now,
             std::string* reason = nullptr);
  // Reads the record and the copy, which must read as a whole course; false, with the reason
  // naming the file at fault, when either cannot be read. Nothing is removed.
  bool Read(SRecoveredCourse& recovered, std::string* reason = nullptr) const;
  // Deletes the copy, its record and its lock; the object then holds nothing.
  void Remove();

 private:
  CRecoveryCopy(std::filesystem::path folder, std::string name, CUniqueFd lock);

  std::filesystem::path PathOf(const std::string& extension) const;

  std::filesystem::path folder;
  std::string name;
  CUniqueFd lock;
};
