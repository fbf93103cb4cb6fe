#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a recovery copy says about itself, in a small file beside it: the course file it
// belongs to, what writing the copy does not keep of the course, and when it was written.
struct SRecoveryRecord {
  // The course file whose unsaved changes the copy holds; empty for a course never saved.
  std::string originPath;
  // The course's name as the editor held it (a reader would name an unnamed course after the
  // copy's file).
  std::string courseName;
  // The course's own modification time, which writing the copy stamps anew.
  std::int32_t modificationTime = 0;
  // When the copy was written, in seconds since 1970.
  std::int64_t writtenAt = 0;
  // The copy's file name in the recovery folder, such as "4711-0a1b2c3d.pvsb".
  std::string copyName;
  // The editor process that wrote it.
  std::int64_t processId = 0;

  friend bool operator==(const SRecoveryRecord&, const SRecoveryRecord&) = default;
};

// The record as the JSON text kept beside the copy.
std::string RecoveryRecordText(const SRecoveryRecord& record);
// The record a text holds; none, with the reason, for a text that is no whole record.
std::optional<SRecoveryRecord> ParseRecoveryRecord(const std::string& text,
                                                   std::string* reason = nullptr);
