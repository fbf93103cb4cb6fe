/*
 * Checks recovery copies from the record text up to files on disk shared by several editors. A
 * written copy is three files with one base name: a lock, a JSON record and the course in binary
 * form. The object that Create returns holds the copy while it lives; destroying it gives up the
 * hold but leaves the files, which is how most tests play an editor that ended without cleaning
 * up. ClaimAbandoned then hands out copies nobody holds, Read loads one, and Remove deletes its
 * files. The last test does the same with a real second process that is killed.
 */
#include "document/recovery_copy.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "course_state.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "hole_builder.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNoon = 1714737600;  // 2024-05-03 12:00 UTC

// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next call sees the full text. An existing file is replaced, which the damage cases rely on.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return std::string(bytes.begin(), bytes.end());
}

// A course with a name, one hole holding a reference and a sand area.
void MakeCourse(CCourse& course, const std::string& name) {
  course.ResetToDefault();
  course.name = name;
  // A fixed time far from kNoon lets the tests tell the course's own time from the time the copy
  // was written.
  course.modificationTime = 1234;
  CHole& hole = *course.GetHole(0);
  const CMarker reference = AddReference(hole);
  CMarkerSet& sand = AddSet(hole, MarkerType::Sand, DisplayMode::FloodFilled);
  AddAt(sand, reference, 10.123456789, 20);
  AddAt(sand, reference, 12, 25.5, 1.25);
  AddAt(sand, reference, 8, 24);
}

TEST(RecoveryRecord, ReadsBackWhatItWrote) {
  // The negative time checks that the sign survives. The name with a zero byte needs its length
  // given, 3 + 1 + 4 = 8, because a plain literal would end after "Nul".
  const SRecoveryRecord records[] = {
      {.originPath = "/home/mapper/heathmoor.pvs",
       .courseName = "Heathmoor",
       .modificationTime = -5,
       .writtenAt = kNoon,
       .copyName = "4711-0a1b2c3d.pvsb",
       .processId = 4711},
      // A course never saved, with a name only a binary copy keeps.
      {.originPath = "",
       .courseName = std::string("Nul\0name", 8),
       .modificationTime = 0,
       .writtenAt = 1,
       .copyName = "1-ffffffff.pvsb",
       .processId = 1},
  };
  for (const SRecoveryRecord& record : records) {
    const std::string text = RecoveryRecordText(record);
    std::string reason;
    const auto read = ParseRecoveryRecord(text, &reason);
    ASSERT_TRUE(read.has_value()) << text << reason;
    EXPECT_EQ(*read, record) << text;
  }
  // A course never saved says so in so many words.
  EXPECT_NE(RecoveryRecordText(records[1]).find("\"file\": null"), std::string::npos);
}

TEST(RecoveryRecord, RefusesTextsThatAreNoWholeRecord) {
  const std::string whole = RecoveryRecordText({.originPath = "/c.pvs",
                                                .courseName = "c",
                                                .modificationTime = 0,
                                                .writtenAt = kNoon,
                                                .copyName = "1-00000000.pvsb",
                                                .processId = 1});
  // Cuts from the quoted field name through the end of its line, which relies on the record text
  // holding one field per line. A name that is not in the text makes erase throw instead of
  // quietly returning the whole record.
  const auto without = [&whole](const std::string& field) {
    std::string text = whole;
    const auto at = text.find("\"" + field + "\"");
    const auto end = text.find('\n', at);
    text.erase(at, end - at + 1);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
  };
  // Null is the way to say a course was never saved, so an empty text for the file is refused. The
  // time 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
  const Case cases[] = {
      {"empty", ""},
      {"no JSON", "copy=1-00000000.pvs"},
      {"an array", "[1, 2]"},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"without its file", without("file")},
      {"with an empty file", R"({"file": "", "courseName": "", "modificationTime": 0,
                                 "written": 0, "copy": "1-00000000.pvs", "process": 1})"},
      {"with a number for the file", R"({"file": 3, "courseName": "", "modificationTime": 0,
                                        "written": 0, "copy": "1-00000000.pvs", "process": 1})"},
      {"without its copy", without("copy")},
      {"without its time", without("written")},
      {"with a text for a number", R"({"file": null, "courseName": "", "modificationTime": "0",
                                      "written": 0, "copy": "1-00000000.pvs", "process": 1})"},
      {"with a time past 32 bits",
       R"({"file": null, "courseName": "", "modificationTime": 4294967296,
                                      "written": 0, "copy": "1-00000000.pvs", "process": 1})"},
  };
  // The uncut record has to parse first; otherwise the cut ones could be refused for a reason that
  // has nothing to do with the missing field.
  ASSERT_TRUE(ParseRecoveryRecord(whole).has_value());
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ParseRecoveryRecord(c.text, &reason).has_value()) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
}

TEST(RecoveryFolder, FollowsTheStateFolderOfTheUser) {
  // Pointers keep an unset variable, null, apart from one set to an empty text. Both values are
  // passed in, so the test need not change its own environment.
  struct Case {
    const char* stateHome;
    const char* home;
    const char* folder;
  };
  // An absolute state folder wins, otherwise the path is built below the home folder, and with
  // neither the result is an empty path.
  const Case cases[] = {
      {"/state", "/home/mapper", "/state/holmark/recovery"},
      // A relative state folder is ignored, as the desktop's rules say.
      {"state", "/home/mapper", "/home/mapper/.local/state/holmark/recovery"},
      {nullptr, "/home/mapper", "/home/mapper/.local/state/holmark/recovery"},
      {"", "/home/mapper", "/home/mapper/.local/state/holmark/recovery"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    // Streaming a null character pointer is undefined, hence the "(none)" text for unset values.
    EXPECT_EQ(RecoveryFolderLocation(c.stateHome, c.home).string(), c.folder)
        << (c.stateHome ? c.stateHome : "(none)") << " " << (c.home ? c.home : "(none)");
  }
}

class RecoveryCopies : public ::testing::Test {
 protected:
  // Only the temporary folder exists at first; the three levels below it are left for Create to
  // make.
  fs::path Folder() const { return folder.path / "state" / "holmark" / "recovery"; }

  // The caller becomes the running editor: the copy counts as held until the returned object is
  // destroyed. The course itself is local and gone on return, so later reads can come only from
  // the files. A failed write is recorded, but the copy is still returned.
  std::unique_ptr<CRecoveryCopy> WrittenCopy(const std::string& courseName, std::int64_t at,
                                             const std::string& origin = "/c/heathmoor.pvs") {
    auto copy = CRecoveryCopy::Create(Folder());
    EXPECT_NE(copy, nullptr);
    if (!copy) return nullptr;
    CCourse course;
    MakeCourse(course, courseName);
    std::string reason;
    EXPECT_TRUE(copy->Write(course, origin, at, &reason)) << reason;
    return copy;
  }

  TempFolder folder;
};

TEST_F(RecoveryCopies, WriteTheCourseAndItsRecordInAPrivateFolderAndLeaveTheCourseAsItWas) {
  CCourse course;
  MakeCourse(course, "Heathmoor");
  // Made through the setter so that the course has an unsaved change, which writing the copy must
  // not clear.
  course.GetHole(0)->SetName("changed");
  auto copy = CRecoveryCopy::Create(Folder());
  ASSERT_NE(copy, nullptr);
  std::string reason;
  ASSERT_TRUE(copy->Write(course, "/c/heathmoor.pvs", kNoon, &reason)) << reason;

  struct stat status {};
  ASSERT_EQ(::stat(Folder().c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permissions; 0700 gives access to the owner
  // alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(FileNamesIn(Folder()),
            (std::set<std::string>{copy->Name() + ".lock", copy->Name() + ".json",
                                   copy->Name() + ".pvsb"}));
  EXPECT_EQ(ReadText(Folder() / (copy->Name() + ".lock")), std::to_string(::getpid()) + "\n");
  // Writing stamps a time, but the course keeps its own, and its unsaved changes.
  EXPECT_EQ(course.modificationTime, 1234);
  EXPECT_TRUE(course.IsModifiedDeep());

  const auto record = copy->ReadRecord();
  ASSERT_TRUE(record.has_value());
  // The record carries both times: 1234 is the course's own, kNoon the moment passed to Write.
  EXPECT_EQ(*record, (SRecoveryRecord{.originPath = "/c/heathmoor.pvs",
                                      .courseName = "Heathmoor",
                                      .modificationTime = 1234,
                                      .writtenAt = kNoon,
                                      .copyName = copy->Name() + ".pvsb",
                                      .processId = ::getpid()}));
  SRecoveredCourse recovered;
  // Read gives the format and the raw bytes, not a course; ReadCourseBytes does the decoding.
  ASSERT_TRUE(copy->Read(recovered, &reason)) << reason;
  EXPECT_EQ(recovered.format, CourseFileFormat::BigEndian);
  CCourse back;
  ASSERT_TRUE(ReadCourseBytes(recovered.format, recovered.bytes, back, ""));
  EXPECT_EQ(back.GetHole(0)->name, "changed");
}

TEST_F(RecoveryCopies, KeepEveryValueAndTextAsTheEditorHeldThem) {
  // What the other course files would not keep: CR LF in the course comment and a zero byte in
  // a name (XML), positions off the binary file's fixed-point grid.
  CCourse course;
  MakeCourse(course, std::string("Heath\0moor", 10));
  course.comment = "Par 72\r\nLinks";
  course.GetHole(0)->comment = "Line\r\nend";
  CMarkerSet& tree = AddSet(*course.GetHole(1), MarkerType::Tree);
  // Doubles near 0.9 lie about 1.1e-16 apart, so adding 1e-15 moves the value some nine steps. Any
  // rounding to a coarser grid or to fewer digits would show in the comparison.
  tree.AppendCopy(CMarker(0.9 + 1e-15, 0.1 - 3e-16, 12.000000000001));
  // Described before writing, so a change that Write made to the course could not slip into the
  // expected text.
  const std::string before = DescribeCourseContent(course);
  auto copy = CRecoveryCopy::Create(Folder());
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->Write(course, "", kNoon));
  SRecoveredCourse recovered;
  std::string reason;
  ASSERT_TRUE(copy->Read(recovered, &reason)) << reason;
  CCourse back;
  ASSERT_TRUE(
      ReadCourseBytes(recovered.format, recovered.bytes, back, recovered.record.courseName));
  EXPECT_EQ(DescribeCourseContent(back), before);
}

TEST_F(RecoveryCopies, OfRunningEditorsAreLeftAloneAndAbandonedOnesAreClaimedOnce) {
  auto first = WrittenCopy("first", kNoon);
  auto second = WrittenCopy("second", kNoon + 60);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Name(), second->Name());
  // Both editors run: nothing is anybody else's to offer.
  EXPECT_TRUE(CRecoveryCopy::ClaimAbandoned(Folder()).empty());

  // The first one ends without cleaning up.
  const std::string firstName = first->Name();
  // Destroying the object releases the hold and leaves the files in place.
  first.reset();
  auto claimed = CRecoveryCopy::ClaimAbandoned(Folder());
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0]->Name(), firstName);
  // While one editor holds it, a second one starting does not offer it too.
  EXPECT_TRUE(CRecoveryCopy::ClaimAbandoned(Folder()).empty());
  claimed.clear();
  // The returned list is a temporary, so this claim is released at the end of the statement and
  // the next call can claim the same copy again.
  ASSERT_EQ(CRecoveryCopy::ClaimAbandoned(Folder()).size(), 1u);

  // Removing one copy leaves the other editor's files as they were.
  claimed = CRecoveryCopy::ClaimAbandoned(Folder());
  // The second copy is still held, so the only one claimed is the first.
  claimed[0]->Remove();
  EXPECT_EQ(FileNamesIn(Folder()),
            (std::set<std::string>{second->Name() + ".lock", second->Name() + ".json",
                                   second->Name() + ".pvsb"}));
}

TEST_F(RecoveryCopies, AreOfferedNewestFirstAndLocksWithoutCopyAreClearedAway) {
  std::vector<std::string> names;
  // Each returned object dies at the end of its statement, leaving the copy abandoned at once. The
  // times are out of order on purpose: 60, 180, 0.
  for (const std::int64_t at : {kNoon + 60, kNoon + 180, kNoon})
    names.push_back(WrittenCopy("c", at)->Name());
  // An editor that ended before its first write.
  const std::string bare = CRecoveryCopy::Create(Folder())->Name();
  // Files the editor did not make stay.
  WriteText(Folder() / "notes.lock", "");
  WriteText(Folder() / "notes.txt", "");

  const auto claimed = CRecoveryCopy::ClaimAbandoned(Folder());
  ASSERT_EQ(claimed.size(), 3u);
  // Sorted by time written, 180 comes before 60 and 0, which are entries 1, 0 and 2 in order of
  // creation.
  EXPECT_EQ(claimed[0]->Name(), names[1]);
  EXPECT_EQ(claimed[1]->Name(), names[0]);
  EXPECT_EQ(claimed[2]->Name(), names[2]);
  const auto files = FileNamesIn(Folder());
  EXPECT_FALSE(files.contains(bare + ".lock"));
  // This file ends in .lock and has no copy either, yet it stays, so the suffix alone must not
  // decide what is cleared away.
  EXPECT_TRUE(files.contains("notes.lock"));
  EXPECT_TRUE(files.contains("notes.txt"));
}

TEST_F(RecoveryCopies, ThatCannotBeReadSayWhichFileAndStay) {
  struct Case {
    const char* what;
    std::function<void(const CRecoveryCopy&)> damage;
    const char* file;  // the file the reason names: "record" or "copy"
  };
  const Case cases[] = {
      {"record missing", [](const CRecoveryCopy& c) { fs::remove(c.RecordPath()); }, "record"},
      {"record garbled", [](const CRecoveryCopy& c) { WriteText(c.RecordPath(), "{\"file\""); },
       "record"},
      {"record leading elsewhere",
       [](const CRecoveryCopy& c) {
         // Starts from the valid record and changes one field, so the refusal must come from a
         // copy name that leads out of the folder.
         SRecoveryRecord record = *c.ReadRecord();
         record.copyName = "../../secret.pvsb";
         WriteText(c.RecordPath(), RecoveryRecordText(record));
       },
       "record"},
      {"copy missing",
       [](const CRecoveryCopy& c) { fs::remove(c.Folder() / (c.Name() + ".pvsb")); }, "copy"},
      {"copy cut short",
       [](const CRecoveryCopy& c) {
         const fs::path copy = c.Folder() / (c.Name() + ".pvsb");
         fs::resize_file(copy, fs::file_size(copy) / 2);
       },
       "copy"},
      {"copy of no course",
       [](const CRecoveryCopy& c) { WriteText(c.Folder() / (c.Name() + ".pvsb"), "hello"); },
       "copy"},
  };
  for (const Case& c : cases) {
    auto copy = WrittenCopy("c", kNoon);
    const std::string name = copy->Name();
    c.damage(*copy);
    // Listed after the damage, since some cases delete a file; from here on neither reading nor
    // releasing may remove anything.
    const auto before = FileNamesIn(Folder());
    copy.reset();
    auto claimed = CRecoveryCopy::ClaimAbandoned(Folder());
    ASSERT_EQ(claimed.size(), 1u) << c.what;
    SRecoveredCourse recovered;
    std::string reason;
    EXPECT_FALSE(claimed[0]->Read(recovered, &reason)) << c.what;
    const std::string file = std::string(c.file) == "record" ? name + ".json" : name + ".pvsb";
    // The reason has to begin with the file name and a colon, such as the copy's name followed by
    // ".json: ".
    EXPECT_EQ(reason.rfind(file + ": ", 0), 0u) << c.what << ": " << reason;
    claimed.clear();
    EXPECT_EQ(FileNamesIn(Folder()), before) << c.what;
    // Clears the folder for the next case, which expects to claim exactly one copy. It works only
    // because the claim above was released first.
    for (const auto& leftover : CRecoveryCopy::ClaimAbandoned(Folder())) leftover->Remove();
  }
}

TEST_F(RecoveryCopies, CannotBeMadeWhereTheFolderCannotBe) {
  // A plain file in the path blocks the folder even for root, whom missing write permission would
  // not stop.
  WriteText(folder.path / "state", "a file where the folder should be");
  std::string reason;
  EXPECT_EQ(CRecoveryCopy::Create(Folder(), &reason), nullptr);
  EXPECT_NE(reason.find("state"), std::string::npos) << reason;
}

// A second editor process that writes a copy of its own and then waits to be killed; it ends
// itself after a while should the test stop before killing it.
class OtherEditor {
 public:
  // The pipe carries the copy's name and also sets the order: the parent waits here until the
  // child has reported or the deadline passes. The child does not return from this constructor, so
  // no test code runs twice.
  explicit OtherEditor(const fs::path& folder) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      ::alarm(60);
      auto copy = CRecoveryCopy::Create(folder);
      CCourse course;
      MakeCourse(course, "other");
      const bool written = copy && copy->Write(course, "/c/other.pvs", kNoon);
      const std::string line = written ? copy->Name() + "\n" : "failed\n";
      // Leaves through _exit so that the child does not run the exit handlers it inherited from
      // the test program.
      if (::write(ends[1], line.data(), line.size()) < 0) ::_exit(1);
      // Stays inside this scope so the copy remains held. The loop is there because pause returns
      // after a handled signal.
      for (;;) ::pause();
    }
    ::close(ends[1]);
    // The parent has closed its own writing end by now, so a child that dies early ends the read
    // at once instead of using up the 20 seconds.
    if (pid > 0) name = LineFrom(ends[0], std::chrono::seconds(20));
    ::close(ends[0]);
  }
  ~OtherEditor() { Kill(); }

  // The name of its copy, or empty when it wrote none.
  std::string CopyName() const {
    return name.empty() || name == "failed\n" ? std::string() : name.substr(0, name.size() - 1);
  }
  // True when it ended by the kill.
  bool Kill() {
    // Passing 0 or -1 to kill would signal a whole group of processes, so a failed fork and an
    // already reaped child both stop here.
    if (pid <= 0) return false;
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child, and by then the system has closed its files, so a claim made
    // afterwards finds the lock released.
    const bool killed = ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
    // The number may be given to another process once the child is reaped. This also makes the
    // destructor's second call harmless.
    pid = 0;
    return killed;
  }
  pid_t Pid() const { return pid; }

 private:
  // Waits for one line from a pipe, giving what came by the deadline.
  static std::string LineFrom(int fd, std::chrono::milliseconds deadline) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (line.empty() || line.back() != '\n') {
      // Worked out anew for each byte, so the deadline bounds the whole line and not each wait.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
      // The time left is tested first because poll takes a negative timeout as waiting without
      // end. A result of 0 is a timeout and a negative one an error; both end the line early.
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char c = 0;
      // At the end of the pipe read returns 0, which also ends the loop.
      if (::read(fd, &c, 1) != 1) break;
      line += c;
    }
    return line;
  }

  pid_t pid = -1;
  std::string name;
};

TEST_F(RecoveryCopies, OfAnotherProcessStayItsOwnUntilItIsKilled) {
  // Forked before this process makes a copy of its own, so the child inherits no open lock from
  // it.
  OtherEditor other(Folder());
  const std::string otherName = other.CopyName();
  ASSERT_FALSE(otherName.empty()) << "the other process wrote no copy";
  // Taken now because Kill sets the stored id to 0.
  const pid_t otherPid = other.Pid();

  auto own = WrittenCopy("own", kNoon + 60);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(CRecoveryCopy::ClaimAbandoned(Folder()).empty()) << "the other process still runs";

  ASSERT_TRUE(other.Kill());
  const auto claimed = CRecoveryCopy::ClaimAbandoned(Folder());
  // The test's own copy is newer but still held, so only the killed process's copy is offered.
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0]->Name(), otherName);
  SRecoveredCourse recovered;
  std::string reason;
  ASSERT_TRUE(claimed[0]->Read(recovered, &reason)) << reason;
  EXPECT_EQ(recovered.record.originPath, "/c/other.pvs");
  EXPECT_EQ(recovered.record.courseName, "other");
  // The record keeps the id of the process that wrote the copy, not of the one that claimed it.
  EXPECT_EQ(recovered.record.processId, otherPid);
}

}  // namespace
