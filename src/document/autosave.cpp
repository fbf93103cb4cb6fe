/*
 * Keeps the unsaved course in a recovery copy and brings back the copies that earlier runs left.
 * Changes arrive through OnUpdate and OnTextsStored, which set the changed flag and start a
 * one-shot timer; OnTimer then writes the copy, waits or removes it. The flag is cleared only by a
 * successful write or by removing the copy, so a failed write is tried again. At start
 * OfferRecoveries asks about each readable copy until one is restored, and a restored course is at
 * once written to this editor's own copy.
 */
#include "document/autosave.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <utility>

#include "app/settings_catalogue.h"
#include "app/settings_key.h"
#include "document/course_file_name.h"
#include "document/holmark_doc.h"
#include "document/recovery_copy.h"
#include "formats/course_file.h"
#include "platform/message_box.h"
#include "platform/one_shot_timer.h"
#include "platform/recovery_question.h"

namespace {

// "heathmoor.pvs", or a new course with its name when it has one.
std::string CourseWords(const SRecoveryRecord& record) {
  if (!record.originPath.empty()) return CCourseFileName::FromPath(record.originPath).Name();
  if (record.courseName.empty()) return "a new course";
  return "a new course (\"" + record.courseName + "\")";
}

std::string OfferText(const SRecoveryRecord& record) {
  return "Unsaved changes to " + CourseWords(record) +
         " were kept when the editor last ended without closing: a recovery copy written on " +
         RecoveryTimeText(record.writtenAt) + ".";
}

// True when the file was written after the copy: restoring and saving would overwrite that.
bool ChangedSince(const std::string& path, std::int64_t writtenAt) {
  // A file that is missing or cannot be examined counts as unchanged. Times are compared in whole
  // seconds, so a file written in the same second as the copy does too.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && status.st_mtime > writtenAt;
}

std::string OfferDetail(const SRecoveryRecord& record) {
  std::string detail;
  if (record.originPath.empty()) {
    detail = "The course was never saved.";
  } else {
    detail = "File: " + record.originPath;
    if (ChangedSince(record.originPath, record.writtenAt)) {
      detail += '\n';
      detail += CCourseFileName::FromPath(record.originPath).Name();
      detail += " has been changed since the copy was written.";
    }
  }
  return detail +
         "\n\nRestore opens the copy with its changes unsaved: the file itself changes only when "
         "you save. Keep for later offers it again at the next start.";
}

std::string UnreadableText(const CRecoveryCopy& copy) {
  // The record is read again by itself, as it may be readable when the course is not; without it
  // the message leaves the course unnamed.
  const auto record = copy.ReadRecord();
  const std::string of = record ? " of " + CourseWords(*record) : std::string();
  return "A recovery copy" + of + " cannot be read. It is kept in " + copy.Folder().string() + ".";
}

}  // namespace

// A negative interval becomes zero, which NoteChange takes as "never start the timer".
CAutosave::CAutosave(std::filesystem::path folder, std::chrono::seconds interval,
                     const SAutosaveServices& services)
    : folder(std::move(folder)),
      interval(std::max(interval, std::chrono::seconds::zero())),
      services(services) {}

CAutosave::~CAutosave() {
  // Stopped so that the timer does not call back into an object that is gone.
  services.timer.Stop();
}

void CAutosave::OfferRecoveries() {
  for (const auto& copy : CRecoveryCopy::ClaimAbandoned(folder)) {
    SRecoveredCourse recovered;
    std::string reason;
    if (!copy->Read(recovered, &reason)) {
      services.messages.ShowError(UnreadableText(*copy), reason);
      continue;
    }
    switch (
        services.question.AskRecovery(OfferText(recovered.record), OfferDetail(recovered.record))) {
      case RecoveryAnswer::Restore:
        // One course at a time: the other copies wait for the next start.
        if (Restore(*copy, recovered)) return;
        // Reached when the user chose to keep the present course: this copy stays and the next one
        // is offered.
        break;
      case RecoveryAnswer::Discard:
        copy->Remove();
        break;
      case RecoveryAnswer::KeepForLater:
        break;
    }
  }
}

bool CAutosave::Restore(CRecoveryCopy& copy, SRecoveredCourse& recovered) {
  CHolmarkDoc& document = services.document;
  // Asked before anything is replaced, because ReplaceCourse clears the present course and its
  // undo history.
  if (!document.SaveModified()) return false;
  const SRecoveryRecord& record = recovered.record;
  std::optional<CCourseFileName> origin;
  if (!record.originPath.empty()) origin = CCourseFileName::FromPath(record.originPath);
  std::string reason;
  const bool whole = document.ReplaceCourse(
      [&](CCourse& read) {
        // The bytes are moved out, so `recovered` cannot be read a second time.
        if (!ReadCourseBytes(recovered.format, std::move(recovered.bytes), read, record.courseName,
                             &reason)) {
          return false;
        }
        read.modificationTime = record.modificationTime;
        return true;
      },
      origin, CourseState::Unsaved);
  if (!whole) {
    services.messages.ShowError(UnreadableText(copy), reason);
    // The document's course has already been replaced, so the result is true although reading
    // failed: OfferRecoveries stops here, and the copy is kept.
    return true;
  }
  // The old copy goes only once this editor's own holds the course.
  if (WriteCopy()) copy.Remove();
  return true;
}

void CAutosave::OnUpdate(UpdateHint hint) {
  if (hint == UpdateHint::Preferences) return;
  // A course replaced by one without changes (a new course, an opened file) leaves nothing to
  // recover: the one before it was saved or its changes declined.
  if (hint == UpdateHint::Course && !services.document.IsModified()) {
    // The document sets its modified flag before it tells the views, so the flag already speaks
    // for the new course.
    RemoveCopy();
    return;
  }
  NoteChange();
}

void CAutosave::OnTextsStored() {
  NoteChange();
}

void CAutosave::NoteChange() {
  changed = true;
  // The first change the copy lacks sets the time; later ones do not put the write off.
  if (interval > std::chrono::seconds::zero() && !services.timer.IsActive()) {
    // With an interval of 300 seconds and changes at 0, 100 and 250, the write comes at 300 and
    // holds all three.
    services.timer.Start(interval);
  }
}

void CAutosave::OnTimer() {
  // Restore writes without the timer, so a wait begun before that can still run out with nothing
  // left to write.
  if (!changed) return;
  if (services.gestureUnderWay && services.gestureUnderWay()) {
    // The changed flag stays set, so the retry still finds something to write.
    services.timer.Start(kGestureRetry);
    return;
  }
  // The changes may have been undone since the timer started; a copy would then offer to recover
  // what the file already holds.
  if (!services.document.GetCourse().IsModifiedDeep()) {
    RemoveCopy();
    return;
  }
  // The changed flag is still set after a failure, and a whole interval passes before the next try
  // even if nothing more is edited.
  if (!WriteCopy()) services.timer.Start(interval);
}

bool CAutosave::WriteCopy() {
  CCourse& course = services.document.GetCourse();
  std::string reason;
  // Created at the first write only. When that fails, `own` stays empty and the next try creates
  // it again.
  if (!own) own = CRecoveryCopy::Create(folder, &reason);
  if (own && own->Write(course, course.filePath, services.clock(), &reason)) {
    changed = false;
    failureReported = false;
    return true;
  }
  // Once, not at every try: the editor goes on, and the next try may succeed.
  if (!failureReported) {
    failureReported = true;
    services.messages.ShowError("Unsaved changes could not be written to the recovery folder " +
                                    folder.string() + ". Autosave tries again later.",
                                reason);
  }
  return false;
}

void CAutosave::RemoveCopy() {
  // Cleared even when there is no copy yet, so that a wait already running writes nothing.
  changed = false;
  if (!own) return;
  own->Remove();
  own.reset();
}

void CAutosave::OnCourseSaved() {
  // A wait left running would be taken over by the next change, since NoteChange starts no timer
  // while one is active, and that change would be written early.
  services.timer.Stop();
  RemoveCopy();
}

void CAutosave::OnCleanExit() {
  // Here the copy is removed as well, unlike in the destructor: no recovery is offered after an
  // end the user asked for.
  services.timer.Stop();
  RemoveCopy();
}

std::chrono::seconds AutosaveIntervalSetting(CSettingsBackend& settings) {
  CSettingsKey key = ApplicationSettingsKey(settings);
  key.AppendSubKey(settings::kPreferences);
  return std::chrono::seconds(key.ReadDword(
      settings::kAutosaveSeconds, static_cast<std::uint32_t>(CAutosave::kDefaultInterval.count())));
}

std::string RecoveryTimeText(std::int64_t secondsSince1970) {
  const auto time = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  char text[32] = "";
  // The text takes 19 characters for a four-digit year, well within the buffer. A time that cannot
  // be converted gets words instead, so the question can still be asked.
  if (!::localtime_r(&time, &local) ||
      std::strftime(text, sizeof text, "%Y-%m-%d at %H:%M", &local) == 0) {
    return "an unknown time";
  }
  return text;
}
