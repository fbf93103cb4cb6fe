/*
 * Runs autosave and a document together against fakes for the timer, the clock, the message box
 * and the recovery question, with real files in a temporary folder. An edit reaches autosave as a
 * view hint, autosave starts the timer, and the test fires that timer by hand to have a recovery
 * copy written. A killed editor is played by an EditorRun that goes out of scope without
 * OnCleanExit. A later EditorRun on the same folder calls OfferRecoveries and answers from a list
 * the test filled beforehand. Results are read from the document, the fakes and the files left in
 * the recovery folder.
 */
#include "document/autosave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "course_state.h"
#include "document/holmark_doc.h"
#include "document/recovery_copy.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_one_shot_timer.h"
#include "fake_recent_file_list.h"
#include "fake_recovery_question.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::int64_t kNoon = 1714737600;  // 2024-05-03 12:00 UTC
// Held in milliseconds so that it compares directly with the entries of timer.starts.
const milliseconds kInterval = CAutosave::kDefaultInterval;

// The host of the application: tells autosave every save (the document tells it every hint, as
// one of its views).
class ForwardingHost : public FakeDocumentHost {
 public:
  // Null until the constructor body of EditorRun sets it: the host is built before autosave, hence
  // the check in CourseSaved.
  CAutosave* autosave = nullptr;

  void CourseSaved() override {
    if (autosave) autosave->OnCourseSaved();
  }
};

// One run of the editor: the document and autosave, with the clock at noon.
struct EditorRun {
  // The two lambdas read gesture and now at the moment autosave asks, so a test can change either
  // between two firings. They capture this, so a run has to stay at the address where it was
  // built.
  explicit EditorRun(const fs::path& folder, seconds interval = CAutosave::kDefaultInterval)
      : autosave(folder, interval,
                 {.document = doc,
                  .timer = timer,
                  .messages = messages,
                  .question = question,
                  .gestureUnderWay = [this] { return gesture; },
                  .clock = [this] { return now; }}) {
    // Both links are made before OnNewDocument, so that autosave hears of the first course as it
    // does of later ones.
    host.autosave = &autosave;
    doc.AddView(autosave);
    timer.due = [this] { autosave.OnTimer(); };
    // As at start-up without a file on the command line.
    doc.OnNewDocument();
    // Drops the hints of the start-up, which leaves the host's list to what the test itself does.
    host.hints.clear();
  }

  // A tree beside the first hole's reference, as one edit.
  void Edit() {
    // Works on hole 0 whichever hole is shown. The ASSERT_ macros need a void function and leave
    // this one only, not the test that called it.
    CHole& hole = *doc.GetCourse().GetHole(0);
    // The counter gives each tree its own latitude: 0.900001 for the first edit, 0.900002 for the
    // second.
    CMarker tree(0.9 + 1e-6 * static_cast<double>(++edits), 0.1, 12.5);
    std::unique_ptr<CUndoAction> action;
    ASSERT_NE(hole.AddMarker(MarkerType::Tree, tree, false, &action), 0);
    // The ViewEdit hint sent by the commit is what tells autosave about the change.
    ASSERT_TRUE(doc.Commit(std::move(action), UpdateHint::ViewEdit));
  }

  // The order of the members matters: the fakes come before doc, which is built from them, and doc
  // before autosave. Destruction runs the other way, so autosave ends while everything it was
  // given still exists.
  ForwardingHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};
  FakeOneShotTimer timer;
  FakeRecoveryQuestion question;
  bool gesture = false;
  // In seconds since 1970, the scale of writtenAt and of the file times set with utime.
  std::int64_t now = kNoon;
  int edits = 0;
  // Last, so that it is made when the rest exists.
  CAutosave autosave;
};

// A failed read marks the test as failed but still returns, since ASSERT_ cannot be used in a
// function that gives a value.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// Local times are those of UTC here, so that the question reads the same everywhere.
class UtcTime : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};
// Initialising this constant registers the environment before main runs the tests. Gtest takes
// ownership of the object and deletes it.
const auto* const kUtc = ::testing::AddGlobalTestEnvironment(new UtcTime);

// The members are public because the lambdas in RemovesTheCopyWhenNothingIsLeftToRecover call
// OpenSample through an Autosave&, which protected access would refuse there.
class Autosave : public ::testing::Test {
 public:
  // The fixture does not create this folder, which lets ReportsAFailedWriteOnceAndTriesAgain put a
  // plain file in its place.
  fs::path Recovery() const { return folder.path / "recovery"; }

  // The sample course, copied to a file of its own, opened in the run.
  std::string OpenSample(EditorRun& run, const std::string& name = "heathmoor.pvs") {
    const fs::path path = folder.path / name;
    fs::copy_file(HOLMARK_SAMPLE_COURSE, path, fs::copy_options::overwrite_existing);
    // Saved an hour before the runs' clocks.
    const utimbuf times{.actime = kNoon - 3600, .modtime = kNoon - 3600};
    // Without this the copy would carry the real time of the test run, later than the clock at
    // noon, and would look changed after its recovery copy was written.
    EXPECT_EQ(::utime(path.c_str(), &times), 0);
    EXPECT_TRUE(run.doc.OnOpenDocument(path.string()));
    return path.string();
  }

  // A run that edited a copy of the sample under the name, was written at the time and then
  // ended without OnCleanExit, as a killed editor: its lock goes, its files stay. Gives the
  // course file's path.
  std::string KilledRun(const std::string& name = "heathmoor.pvs", std::int64_t at = kNoon) {
    EditorRun killed(Recovery());
    const std::string path = OpenSample(killed, name);
    killed.Edit();
    // Set before the timer fires, because the record takes its time from the clock at the write
    // and not at the edit.
    killed.now = at;
    EXPECT_TRUE(killed.timer.Fire());
    // Checked while the run still exists, so that a test about recovery does not start from an
    // empty folder and pass for the wrong reason.
    EXPECT_TRUE(HasCopyOf(name)) << "no copy of " << name;
    return path;
  }
  // A copy in the folder belongs to the course file of that name.
  bool HasCopyOf(const std::string& name) {
    for (const std::string& file : FileNamesIn(Recovery())) {
      if (!file.ends_with(".json")) continue;
      const auto bytes = FileBytes(Recovery() / file);
      const auto record = ParseRecoveryRecord(std::string(bytes.begin(), bytes.end()));
      // The slash makes the whole file name match: "/newer.pvs" does not fit a path ending in
      // "/my-newer.pvs". A record that does not parse is passed over.
      if (record && record->originPath.ends_with("/" + name)) return true;
    }
    return false;
  }

  // The one copy the folder holds, read back; fails the test when there is not exactly one.
  std::optional<SRecoveryRecord> OnlyRecord() {
    std::vector<std::string> records;
    for (const std::string& name : FileNamesIn(Recovery())) {
      // A copy is a .pvsb course with a .json record beside it, so counting the .json names counts
      // a copy once.
      if (name.ends_with(".json")) records.push_back(name);
    }
    if (records.size() != 1) {
      ADD_FAILURE() << records.size() << " recovery records";
      return std::nullopt;
    }
    const auto bytes = FileBytes(Recovery() / records[0]);
    // An empty result can also mean that the one record did not parse.
    return ParseRecoveryRecord(std::string(bytes.begin(), bytes.end()));
  }

  // Outlives the runs, which are locals of the test bodies.
  TempFolder folder;
};

TEST_F(Autosave, WritesAnIntervalAfterTheFirstChangeAndAgainOnlyAfterFurtherChanges) {
  EditorRun run(Recovery());
  const std::string path = OpenSample(run);
  // Opening a course is no change; neither are hints about the look or the hole shown.
  run.doc.UpdateAllViews(UpdateHint::Preferences);
  EXPECT_FALSE(run.timer.active);
  // Unlike the Preferences hint, this one leaves a timer to fire. The firing then finds the course
  // unmodified and writes nothing.
  run.doc.UpdateAllViews(UpdateHint::Hole);
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_EQ(run.autosave.OwnCopy(), nullptr) << "nothing unsaved, nothing written";
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());

  // Forgets the start caused by the hole hint, so that the check below counts from the first edit.
  run.timer.starts.clear();
  run.Edit();
  // Moves the clock between the edits and the write. The record must say kNoon + 100, the time of
  // the write, although the first edit was made at kNoon.
  run.now += 100;
  run.Edit();
  run.Edit();
  // The first change set the time; the later ones did not put it off.
  EXPECT_EQ(run.timer.starts, std::vector<milliseconds>{kInterval});
  ASSERT_TRUE(run.timer.Fire());
  auto record = OnlyRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->originPath, path);
  EXPECT_EQ(record->writtenAt, kNoon + 100);
  EXPECT_TRUE(run.doc.GetCourse().IsModifiedDeep()) << "a recovery copy is no save";
  EXPECT_EQ(FileBytes(path), FileBytes(HOLMARK_SAMPLE_COURSE)) << "the user's file is untouched";

  // Nothing changed since: no timer, no write.
  EXPECT_FALSE(run.timer.active);
  run.now += 1000;
  // Called directly, as no timer is active. The clock stands at kNoon + 1100 by now, so an
  // unwanted write would show in writtenAt.
  run.autosave.OnTimer();
  EXPECT_EQ(OnlyRecord()->writtenAt, kNoon + 100);

  // A name typed into the comments tells no view, but is a change all the same.
  run.doc.GetCourse().SetName("Heathmoor renamed");
  // SetName on the course sends no hint, so this call is what starts the timer again.
  run.autosave.OnTextsStored();
  ASSERT_TRUE(run.timer.Fire());
  record = OnlyRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->writtenAt, kNoon + 1100);
  EXPECT_EQ(record->courseName, "Heathmoor renamed");
  EXPECT_EQ(run.timer.starts, (std::vector<milliseconds>{kInterval, kInterval}));
}

TEST_F(Autosave, WaitsForAGestureToEnd) {
  EditorRun run(Recovery());
  OpenSample(run);
  run.Edit();
  run.gesture = true;
  // A firing during a gesture writes nothing and starts the timer again with the shorter
  // kGestureRetry.
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());
  ASSERT_TRUE(run.timer.active) << "tried again soon";
  EXPECT_EQ(run.timer.starts.back(), milliseconds(CAutosave::kGestureRetry));
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());

  // Nothing tells autosave that the gesture is over; the next retry finds out by asking and then
  // writes.
  run.gesture = false;
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_TRUE(OnlyRecord().has_value());
  EXPECT_FALSE(run.timer.active);
}

TEST_F(Autosave, IsOffWithoutAnInterval) {
  MemorySettingsBackend settings;
  EXPECT_EQ(AutosaveIntervalSetting(settings), seconds(300)) << "five minutes by default";
  // The settings are keyed by a pair of key path and value name, and the number is stored as 32
  // bits.
  settings.values[{"SOFTWARE\\Brackenfold\\Pinvale\\Preferences", "AutosaveSeconds"}] =
      std::uint32_t{0};
  EXPECT_EQ(AutosaveIntervalSetting(settings), seconds(0));

  // The run takes its interval from the constructor and not from the settings above, so reading
  // the setting and obeying a zero are checked apart.
  EditorRun run(Recovery(), seconds(0));
  OpenSample(run);
  run.Edit();
  EXPECT_FALSE(run.timer.active);
  EXPECT_TRUE(run.timer.starts.empty());
}

TEST_F(Autosave, RemovesTheCopyWhenNothingIsLeftToRecover) {
  struct Case {
    const char* what;
    // The lambdas capture nothing; the fixture and the run are passed in, as a new run is made for
    // each case.
    std::function<void(Autosave&, EditorRun&)> act;
  };
  const Case cases[] = {
      {"Save",
       [](Autosave&, EditorRun& run) {
         run.doc.OnFileSave();
         EXPECT_FALSE(run.doc.GetCourse().IsModifiedDeep());
       }},
      {"another file opened, the changes declined",
       [](Autosave& test, EditorRun& run) {
         // Queued before the step that asks, because the modified course brings up the question
         // during the call.
         run.messages.answers = {MessageAnswer::No};
         test.OpenSample(run, "other.pvs");
       }},
      {"a new course, the changes declined",
       [](Autosave&, EditorRun& run) {
         run.messages.answers = {MessageAnswer::No};
         EXPECT_TRUE(run.doc.OnFileNew());
       }},
      {"a clean end", [](Autosave&, EditorRun& run) { run.autosave.OnCleanExit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run(Recovery());
    OpenSample(run);
    run.Edit();
    ASSERT_TRUE(run.timer.Fire());
    // Proves that there was a copy, without which the empty folder after the act would show
    // nothing.
    ASSERT_FALSE(FileNamesIn(Recovery()).empty());
    c.act(*this, run);
    EXPECT_TRUE(FileNamesIn(Recovery()).empty());
    EXPECT_FALSE(run.timer.active);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(run.messages.errors.empty()) << run.messages.errors.front();
  }
}

TEST_F(Autosave, ReportsAFailedWriteOnceAndTriesAgain) {
  EditorRun run(Recovery());
  OpenSample(run);
  // The temporary stream closes at the end of the statement and leaves a plain file, which stops a
  // folder of that name from being created.
  std::ofstream(Recovery()) << "a file where the folder should be";
  run.Edit();
  ASSERT_TRUE(run.timer.Fire());
  ASSERT_EQ(run.messages.errors.size(), 1u);
  EXPECT_EQ(run.messages.errors[0], "Unsaved changes could not be written to the recovery folder " +
                                        Recovery().string() + ". Autosave tries again later.");
  EXPECT_NE(run.messages.details[0].find(Recovery().string()), std::string::npos);
  ASSERT_TRUE(run.timer.active);
  // After a failure the next try waits the full interval, not the short retry of a gesture.
  EXPECT_EQ(run.timer.starts.back(), kInterval);
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_EQ(run.messages.errors.size(), 1u) << "said once";

  // With the file out of the way the next firing can create the folder, and the unsaved change is
  // still there to be written.
  fs::remove(Recovery());
  ASSERT_TRUE(run.timer.Fire());
  EXPECT_TRUE(OnlyRecord().has_value());
  EXPECT_EQ(run.messages.errors.size(), 1u);
}

TEST_F(Autosave, RestoresWhatAKilledRunLeftAsUnsavedChangesToItsFile) {
  std::string path;
  std::string edited;
  {
    EditorRun killed(Recovery());
    path = OpenSample(killed);
    killed.Edit();
    // Sends no hint, but the edit before it has started the timer, and the copy takes the course
    // as it is at the firing.
    killed.doc.GetCourse().GetHole(2)->SetName("Renamed in the comments");
    // 754 seconds are 12 minutes and 34 seconds; the question shows 12:12, without the seconds.
    killed.now = kNoon + 754;
    ASSERT_TRUE(killed.timer.Fire());
    edited = DescribeCourseContent(killed.doc.GetCourse());
    // Gone without OnCleanExit: the lock goes with the process, the files stay.
  }

  EditorRun next(Recovery());
  OpenSample(next, "other.pvs");
  // Taken after other.pvs was opened, so that the comparison below sees just what the restore
  // would add.
  const auto recentBefore = next.recent.added;
  next.question.answers = {RecoveryAnswer::Restore};
  next.autosave.OfferRecoveries();
  ASSERT_EQ(next.question.texts.size(), 1u);
  EXPECT_EQ(next.recent.added, recentBefore);
  EXPECT_EQ(next.question.texts[0],
            "Unsaved changes to heathmoor.pvs were kept when the editor last ended without "
            "closing: a recovery copy written on 2024-05-03 at 12:12.");
  // rfind with position 0 can match at the start only, so a result of 0 means that the text begins
  // this way.
  EXPECT_EQ(next.question.details[0].rfind("File: " + path + "\n\nRestore opens the copy", 0), 0u)
      << next.question.details[0];

  CCourse& course = next.doc.GetCourse();
  EXPECT_EQ(DescribeCourseContent(course), edited);
  EXPECT_EQ(course.filePath, path);
  EXPECT_EQ(next.doc.GetTitle(), "heathmoor.pvs");
  EXPECT_TRUE(course.IsModifiedDeep());
  // The course counts as modified although there is nothing to undo, so its modified state does
  // not hang on the history.
  EXPECT_TRUE(next.doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_EQ(FileBytes(path), FileBytes(HOLMARK_SAMPLE_COURSE)) << "written only when saved";
  EXPECT_TRUE(next.messages.errors.empty());
  // This run's own copy holds the course now, in place of the killed run's.
  ASSERT_NE(next.autosave.OwnCopy(), nullptr);
  const auto record = OnlyRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->copyName, next.autosave.OwnCopy()->Name() + ".pvsb");
  EXPECT_EQ(record->originPath, path);

  // Save writes the user's file, and nothing is left to recover.
  next.doc.OnFileSave();
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());
  CCourse saved;
  // Reads the file back from disk into a fresh course, which shows what was saved and not merely
  // what the document holds.
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, FileBytes(path), saved, ""));
  EXPECT_EQ(saved.GetHole(2)->name, "Renamed in the comments");
}

TEST_F(Autosave, KeepsTheModificationTimeOfTheRecoveredCourse) {
  std::int32_t time = 0;
  {
    EditorRun killed(Recovery());
    OpenSample(killed);
    time = killed.doc.GetCourse().modificationTime;
    killed.Edit();
    ASSERT_TRUE(killed.timer.Fire());
  }
  // A sample with time 0 would let the test pass even if the time were lost on the way.
  ASSERT_NE(time, 0);
  EditorRun next(Recovery());
  next.question.answers = {RecoveryAnswer::Restore};
  next.autosave.OfferRecoveries();
  EXPECT_EQ(next.doc.GetCourse().modificationTime, time);
}

TEST_F(Autosave, DiscardsOrKeepsACopyForLaterAsTheUserSays) {
  KilledRun();
  const auto leftBehind = FileNamesIn(Recovery());
  // Two starts in a row show that keeping the copy once does not use it up. These runs have no
  // unsaved changes, so they add no files of their own.
  for (int start = 0; start < 2; ++start) {
    EditorRun later(Recovery());
    later.question.answers = {RecoveryAnswer::KeepForLater};
    later.autosave.OfferRecoveries();
    EXPECT_EQ(later.question.texts.size(), 1u) << "offered at every start";
    EXPECT_FALSE(later.doc.GetCourse().IsModifiedDeep());
    EXPECT_EQ(FileNamesIn(Recovery()), leftBehind);
  }
  EditorRun last(Recovery());
  last.question.answers = {RecoveryAnswer::Discard};
  last.autosave.OfferRecoveries();
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());
  EXPECT_FALSE(last.doc.GetCourse().IsModifiedDeep());
  EXPECT_EQ(last.doc.GetTitle(), "Untitled");
}

TEST_F(Autosave, RestoresANewCourseAsANewCourse) {
  {
    EditorRun killed(Recovery());
    // No file is opened in this run, so the course has no path and the question has to name it by
    // its course name.
    killed.doc.GetCourse().SetName("Fernhill");
    killed.Edit();
    ASSERT_TRUE(killed.timer.Fire());
  }
  EditorRun next(Recovery());
  next.question.answers = {RecoveryAnswer::Restore};
  next.autosave.OfferRecoveries();
  ASSERT_EQ(next.question.texts.size(), 1u);
  EXPECT_NE(next.question.texts[0].find("Unsaved changes to a new course (\"Fernhill\")"),
            std::string::npos);
  EXPECT_EQ(next.question.details[0].rfind("The course was never saved.", 0), 0u);
  const CCourse& course = next.doc.GetCourse();
  EXPECT_EQ(course.name, "Fernhill");
  EXPECT_EQ(course.filePath, "");
  EXPECT_EQ(next.doc.GetTitle(), "Untitled");
  EXPECT_TRUE(course.IsModifiedDeep());
  EXPECT_EQ(course.GetHole(0)->GetTypeList(MarkerType::Tree)->MarkerCount(), 1);
}

TEST_F(Autosave, SaysWhenTheFileChangedAfterTheCopy) {
  const std::string path = KilledRun();
  // Saved by someone else a minute after the copy.
  const utimbuf times{.actime = kNoon + 60, .modtime = kNoon + 60};
  // The copy was written at kNoon and the file now says kNoon + 60, so the file is the newer one.
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
  EditorRun next(Recovery());
  next.question.answers = {RecoveryAnswer::KeepForLater};
  next.autosave.OfferRecoveries();
  ASSERT_EQ(next.question.details.size(), 1u);
  EXPECT_NE(next.question.details[0].find("heathmoor.pvs has been changed since the copy was "
                                          "written."),
            std::string::npos)
      << next.question.details[0];

  // A file as old as the copy says nothing of the kind.
  const utimbuf older{.actime = kNoon - 60, .modtime = kNoon - 60};
  ASSERT_EQ(::utime(path.c_str(), &older), 0);
  EditorRun again(Recovery());
  again.question.answers = {RecoveryAnswer::KeepForLater};
  again.autosave.OfferRecoveries();
  ASSERT_EQ(again.question.details.size(), 1u);
  // Looks for a part of the sentence expected above, so the notice is caught even if its wording
  // around that part differs.
  EXPECT_EQ(again.question.details[0].find("changed since"), std::string::npos);
}

TEST_F(Autosave, ReportsACopyThatCannotBeReadAndKeepsIt) {
  KilledRun();
  std::string copy;
  for (const std::string& name : FileNamesIn(Recovery())) {
    if (name.ends_with(".pvsb")) copy = name;
  }
  ASSERT_FALSE(copy.empty());
  // Cuts the course data to a third and leaves the .json record whole, which is how the message
  // can still name heathmoor.pvs.
  fs::resize_file(Recovery() / copy, fs::file_size(Recovery() / copy) / 3);
  const auto damaged = FileNamesIn(Recovery());

  for (int start = 0; start < 2; ++start) {
    EditorRun next(Recovery());
    next.autosave.OfferRecoveries();
    EXPECT_TRUE(next.question.texts.empty()) << "nothing to restore is offered";
    ASSERT_EQ(next.messages.errors.size(), 1u);
    EXPECT_EQ(next.messages.errors[0],
              "A recovery copy of heathmoor.pvs cannot be read. It is "
              "kept in " +
                  Recovery().string() + ".");
    EXPECT_EQ(next.messages.details[0].rfind(copy + ": ", 0), 0u) << next.messages.details[0];
    EXPECT_EQ(FileNamesIn(Recovery()), damaged);
    EXPECT_FALSE(next.doc.GetCourse().IsModifiedDeep());
  }
}

TEST_F(Autosave, OffersTheNewestCopyFirstAndKeepsTheRestAfterARestore) {
  KilledRun("older.pvs", kNoon);
  KilledRun("newer.pvs", kNoon + 600);
  EditorRun next(Recovery());
  next.question.answers = {RecoveryAnswer::Restore};
  next.autosave.OfferRecoveries();
  // One question for two copies: a restore ends the offers of this start.
  ASSERT_EQ(next.question.texts.size(), 1u);
  EXPECT_NE(next.question.texts[0].find("newer.pvs"), std::string::npos);
  EXPECT_EQ(next.doc.GetTitle(), "newer.pvs");

  // The older one waits for the next start.
  next.autosave.OnCleanExit();
  EditorRun last(Recovery());
  last.question.answers = {RecoveryAnswer::Discard};
  last.autosave.OfferRecoveries();
  ASSERT_EQ(last.question.texts.size(), 1u);
  EXPECT_NE(last.question.texts[0].find("older.pvs"), std::string::npos);
  EXPECT_TRUE(FileNamesIn(Recovery()).empty());
}

TEST_F(Autosave, AsksAboutTheShownCourseBeforeARestoreReplacesIt) {
  KilledRun();
  const auto leftBehind = FileNamesIn(Recovery());
  EditorRun next(Recovery());
  OpenSample(next, "other.pvs");
  // Makes the shown course modified, so that the restore has to ask before replacing it. The timer
  // is not fired, so this run writes no copy of its own and the file names can be compared.
  next.Edit();
  next.question.answers = {RecoveryAnswer::Restore};
  next.messages.answers = {MessageAnswer::Cancel};
  next.autosave.OfferRecoveries();
  EXPECT_EQ(next.messages.questions, std::vector<std::string>{"Save changes to other.pvs?"});
  EXPECT_EQ(next.doc.GetTitle(), "other.pvs");
  EXPECT_EQ(FileNamesIn(Recovery()), leftBehind) << "kept, as the user stopped";
}

}  // namespace
