#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "document/document_view.h"

class CHolmarkDoc;
class CMessageBox;
class COneShotTimer;
class CRecoveryCopy;
class CRecoveryQuestion;
class CSettingsBackend;
struct SRecoveredCourse;

// What autosave reaches of the windows around it.
struct SAutosaveServices {
  CHolmarkDoc& document;
  // Calls OnTimer back.
  COneShotTimer& timer;
  CMessageBox& messages;
  CRecoveryQuestion& question;
  // True while the user is in the middle of a gesture, such as a drag with a button held.
  std::function<bool()> gestureUnderWay;
  // The time of day in seconds since 1970, as the recovery question shows it.
  std::function<std::int64_t()> clock;
};

// Keeps a recovery copy of a course with unsaved changes, and offers the copies of earlier runs
// that did not end cleanly. The course is written at most one interval after the first change
// the copy lacks, never while a gesture is under way, and never again while nothing changed; a
// save, a discarded course and a clean end remove the copy. The copy is the editor's own (see
// CRecoveryCopy), so several editors at once keep theirs apart.
class CAutosave : public CDocumentView {
 public:
  static constexpr std::chrono::seconds kDefaultInterval{300};
  // How soon a write put off by a gesture is tried again.
  static constexpr std::chrono::seconds kGestureRetry{2};

  // No interval (zero) writes nothing, but the copies of earlier runs are still offered.
  CAutosave(std::filesystem::path folder, std::chrono::seconds interval,
            const SAutosaveServices& services);
  // The copy stays, as after a crash; only OnCleanExit removes it.
  ~CAutosave() override;
  CAutosave(const CAutosave&) = delete;
  CAutosave& operator=(const CAutosave&) = delete;

  // At start, after the window shows: offers each copy that an editor no longer running left,
  // newest first, to restore, discard or keep for later. A restored copy replaces the course as
  // unsaved changes to its file (or to a new course); the copies after it wait for the next
  // start. A copy that cannot be read is reported and kept.
  void OfferRecoveries();

  // Every update hint: a change of the course starts the wait for the next write.
  void OnUpdate(UpdateHint hint) override;
  // A name or comment was stored, which tells no view.
  void OnTextsStored();
  // The course was saved to its file: the copy goes.
  void OnCourseSaved();
  // The timer's callback: writes the course when it has changes the copy lacks.
  void OnTimer();
  // The editor ends as the user asked: whatever was unsaved was saved or declined.
  void OnCleanExit();

  std::chrono::seconds Interval() const { return interval; }
  // The editor's own copy, none before its first write and after it was removed.
  const CRecoveryCopy* OwnCopy() const { return own.get(); }

 private:
  // The course has changed since the copy was written.
  void NoteChange();
  // Writes the course now; false when it failed, which is reported once until a write succeeds.
  bool WriteCopy();
  void RemoveCopy();
  // Puts a copy's course in place of the document's; false when the user kept the course.
  bool Restore(CRecoveryCopy& copy, SRecoveredCourse& recovered);

  std::filesystem::path folder;
  std::chrono::seconds interval;
  SAutosaveServices services;
  std::unique_ptr<CRecoveryCopy> own;
  // The course holds changes the copy lacks.
  bool changed = false;
  bool failureReported = false;
};

// The autosave interval of the settings: "Preferences" "AutosaveSeconds", five minutes when
// absent; 0 switches autosave off.
std::chrono::seconds AutosaveIntervalSetting(CSettingsBackend& settings);
// "2024-05-03 at 14:32" in local time.
std::string RecoveryTimeText(std::int64_t secondsSince1970);
