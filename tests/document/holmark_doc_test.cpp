/*
 * Drives a CHolmarkDoc through its commands and checks what it does to the course, the undo
 * history, the files and its surroundings. The document talks to fakes for the main window,
 * message boxes, file dialogs, recent file list and settings, while the course files are real ones
 * in a temporary folder. A test queues the answers the user would give, runs a command, then
 * compares what the fakes recorded. Records pile up across commands, so ResetRecords has to run
 * between preparing a case and the command under test. Written files are decoded into a separate
 * CCourse, so a result does not rest on the document's own idea of what it saved.
 */
#include "document/holmark_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "current_folder.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "file_size_limit.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "history/undo_action.h"
#include "history/undo_group.h"
#include "memory_settings_backend.h"
#include "note_action.h"
#include "state_home.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// First half of the settings key; the second half is the value's name, "OpenPath" or "SavePath".
const std::string kPaths = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";

// A course with a name and the given number of holes, the first one named.
void MakeCourse(CCourse& course, const std::string& name, int holeCount) {
  // Holes are appended below, so the old ones have to go first. NewCourse passes the document's
  // own course, which starts with 18 holes and must end with 3.
  course.Clear();
  course.name = name;
  for (int i = 0; i < holeCount; ++i) course.holes.push_back(std::make_unique<CHole>());
  // With a count of zero there is no hole 0 to name.
  if (holeCount > 0) course.holes[0]->name = "first";
}

// Encodes a throwaway course, so preparing a file leaves the document under test untouched.
// EXPECT_TRUE does not stop the test: a failed encoding is reported here and whatever bytes exist
// are still returned.
std::vector<std::uint8_t> CourseBytes(CourseFileFormat format, const std::string& name,
                                      int holeCount) {
  CCourse course;
  MakeCourse(course, name, holeCount);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(WriteCourseBytes(format, course, bytes));
  return bytes;
}

// A file that cannot be read is reported with its path, and the caller then goes on with the bytes
// as they are.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// The course a file holds, read back independently of the document.
std::unique_ptr<CCourse> ReadBack(const fs::path& path) {
  // The format is taken from the extension, so a result other than null shows two things at once:
  // the file decodes, and its content is of the format its name promises.
  auto course = std::make_unique<CCourse>();
  const auto format = FormatForExtension(ExtensionOf(path));
  EXPECT_TRUE(format.has_value()) << path;
  // EXPECT_TRUE above lets the function run on, so the missing format has to be caught again
  // before it is dereferenced.
  if (!format || !ReadCourseBytes(*format, FileBytes(path), *course, "")) return nullptr;
  return course;
}

// The fakes are members beside the document, so a test can queue answers and read records
// directly. GoogleTest builds a new fixture for each test, so neither files nor settings carry
// over from one test to the next.
class HolmarkDoc : public ::testing::Test {
 protected:
  // As at start-up without a file on the command line.
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running. Creating the course leaves
    // records of its own, which the reset removes so that tests start counting from nothing.
    ASSERT_TRUE(doc.OnFileNew());
    ResetRecords();
  }

  // Builds the name without touching the disk; tests also use it for files that must not exist.
  std::string PathOf(const std::string& name) const { return (folder.path / name).string(); }

  // Subfolders in the name have to exist already; tests that need one create it first.
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = PathOf(name);
    EXPECT_TRUE(WriteFileSafely(path, bytes));
    return path;
  }

  // Opens a course file through the Open command.
  void OpenThroughDialog(const std::string& path) {
    // The answer is queued before the command asks for it. If the course has unsaved changes, the
    // answer to the save question must be queued by the caller as well.
    dialogs.answers.push_back(path);
    doc.OnFileOpen();
  }

  // Makes both kinds of change a document can lose: SetName marks the course as modified, and the
  // pushed action gives the history an entry described as "note". It bypasses Commit, so the views
  // get no hint. Repeated calls lengthen the name: "Own" becomes "Own (edited)", then "Own
  // (edited) (edited)".
  void Edit() {
    doc.GetCourse().SetName(doc.GetCourse().name + " (edited)");
    doc.GetUndoHistory().PushEdit(std::make_unique<NoteAction>());
  }

  // Forgets everything the fakes recorded so far.
  void ResetRecords() {
    // Queued answers, stored settings, status messages, close requests and the modified mark are
    // not reset. An answer left unused therefore stays in its queue for a later question.
    host.hints.clear();
    host.titles.clear();
    host.saves = 0;
    messages.errors.clear();
    messages.details.clear();
    messages.questions.clear();
    dialogs.requests.clear();
    recent.added.clear();
  }

  std::string Remembered(const std::string& name) {
    // "(none)" tells a value that was not stored from one stored as an empty string.
    const auto it = settings.values.find({kPaths, name});
    return it == settings.values.end() ? "(none)" : std::get<std::string>(it->second);
  }

  TempFolder folder;
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  // Declared last because it is built from the members above: they are constructed before it and
  // destroyed after it.
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};
};

TEST_F(HolmarkDoc, StartsWithEighteenEmptyHolesAndAnEmptyHistory) {
  // A second document on the same fakes, without the OnFileNew that SetUp runs on doc. The empty
  // hints checked below therefore show that construction alone tells the views nothing.
  CHolmarkDoc fresh({host, messages, dialogs, recent, settings});
  EXPECT_EQ(fresh.GetCourse().GetHoleCount(), 18);
  EXPECT_FALSE(fresh.GetCourse().IsModifiedDeep());
  EXPECT_EQ(fresh.GetUndoHistory().GetCapacity(), 10);
  EXPECT_TRUE(fresh.GetUndoHistory().IsUndoEmpty());
  EXPECT_FALSE(fresh.IsWholeCourse());
  EXPECT_TRUE(host.hints.empty());
  EXPECT_EQ(doc.GetTitle(), "Untitled") << "start-up without a file";
}

TEST_F(HolmarkDoc, NewCourse) {
  MakeCourse(doc.GetCourse(), "Old", 3);
  // Gives the course a file so that the checks below can show its path being dropped.
  doc.GetCourse().SetFileInfo("/x/old.pvs", "old", "pvs");
  Edit();
  // Turned on here so that the end of the test can show it surviving a new course. It sends a hint
  // of its own, hence the reset after it.
  doc.SetWholeCourse(true);
  ResetRecords();

  // Cancelled at the question: nothing changes.
  messages.answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(doc.OnFileNew());
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 3);
  EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());

  ResetRecords();
  messages.answers = {MessageAnswer::No};
  EXPECT_TRUE(doc.OnFileNew());
  // The question uses the document's title, still "Untitled" from SetUp, and not the file info
  // that was put on the course above.
  EXPECT_EQ(messages.questions, (std::vector<std::string>{"Save changes to Untitled?"}));
  const CCourse& course = doc.GetCourse();
  EXPECT_EQ(course.GetHoleCount(), 18);
  EXPECT_EQ(course.name, "");
  EXPECT_EQ(course.filePath, "");
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(doc.IsWholeCourse()) << "the whole-course flag outlives the course";
  // One hint for the whole replacement, not one per thing that was reset.
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_TRUE(recent.added.empty());
  EXPECT_TRUE(messages.errors.empty());
}

// The three formats by their extensions.
struct FormatCase {
  // Written without the dot; the tests add it when they build a file name.
  std::string extension;
  CourseFileFormat format;
};
const FormatCase kFormats[] = {{"pvs", CourseFileFormat::Binary},
                               {"pvsx", CourseFileFormat::Xml},
                               {"pvsb", CourseFileFormat::BigEndian}};

TEST_F(HolmarkDoc, OpenEachFormat) {
  // All passes use the same document, so from the second one on an opened file replaces another
  // opened file.
  for (const FormatCase& f : kFormats) {
    SCOPED_TRACE(f.extension);
    const std::string fileName = "links." + f.extension;
    const std::string path = WriteFile(fileName, CourseBytes(f.format, "Links", 4));
    // The edit serves two checks: it forces the save question, counted at the end of the pass, and
    // it leaves an undo entry that opening has to drop.
    Edit();
    ResetRecords();
    messages.answers = {MessageAnswer::No};
    OpenThroughDialog(path);

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs.requests[0].initialFileName, "");
    EXPECT_EQ(dialogs.requests[0].defaultExtension, "pvs");
    // Every course file is shown at first, whatever its format.
    EXPECT_EQ(dialogs.requests[0].filter,
              "Course files (*.pvs *.pvsx *.pvsb)|*.pvs;*.pvsx;*.pvsb|"
              "Pinvale files (*.pvs)|*.pvs|Pinvale XML files (*.pvsx)|*.pvsx|"
              "Pinvale BEBin files (*.pvsb)|*.pvsb|All Files (*.*)|*.*||");
    // Types count from 0, so this is the first filter entry, the one that covers the three
    // extensions together.
    EXPECT_EQ(dialogs.requests[0].initialType, 0u);
    // The folder is remembered, not the file, so the next dialog can start there.
    EXPECT_EQ(Remembered("OpenPath"), folder.path.string());

    const CCourse& course = doc.GetCourse();
    EXPECT_EQ(course.name, "Links");
    ASSERT_EQ(course.GetHoleCount(), 4);
    EXPECT_EQ(course.holes[0]->name, "first");
    EXPECT_EQ(course.filePath, path);
    // The file name is kept whole and in two parts: "links.pvsx" gives the title "links" and the
    // extension "pvsx", without the dot.
    EXPECT_EQ(course.fileTitle, "links");
    EXPECT_EQ(course.fileExtension, f.extension);
    EXPECT_EQ(course.fileName, fileName);
    EXPECT_FALSE(course.IsModifiedDeep());
    EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
    EXPECT_TRUE(doc.GetUndoHistory().IsRedoEmpty());
    EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
    EXPECT_EQ(recent.added, (std::vector<std::string>{path}));
    EXPECT_EQ(doc.GetTitle(), fileName);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(messages.questions.size(), 1u);
  }
}

TEST_F(HolmarkDoc, UnnamedCourseIsCalledAfterItsFile) {
  for (const FormatCase& f : kFormats) {
    const std::string path = WriteFile("heath." + f.extension, CourseBytes(f.format, "", 2));
    OpenThroughDialog(path);
    // The stored name is empty, so the file title stands in for it: "heath.pvs" yields "heath".
    EXPECT_EQ(doc.GetCourse().name, "heath") << f.extension;
    // Filling in the name must not count as an edit. Otherwise the next pass would meet a save
    // question for which no answer is queued.
    EXPECT_FALSE(doc.GetCourse().IsModifiedDeep()) << f.extension;
  }
}

// The course file of the format, cut off before its last bytes.
std::vector<std::uint8_t> CutCourseBytes(CourseFileFormat format) {
  std::vector<std::uint8_t> bytes = CourseBytes(format, "Cut", 4);
  // Six bytes damage just the tail, so a reader gets through the beginning before it fails. The
  // encoded course has to be longer than that, or the unsigned subtraction would wrap round.
  bytes.resize(bytes.size() - 6);
  return bytes;
}

// These twelve bytes end before offset 16, where a binary file has its version, so a reader fails
// before it has anything of a course to show.
const std::vector<std::uint8_t> kGarbage = {'n', 'o', 't', ' ', 'a', ' ',
                                            'c', 'o', 'u', 'r', 's', 'e'};

TEST_F(HolmarkDoc, AFileThatCannotBeOpenedAtAllLeavesTheCourseAlone) {
  std::vector<std::uint8_t> newer = CourseBytes(CourseFileFormat::Binary, "Newer", 1);
  newer[16] = 7;  // the version after the signature
  struct Case {
    std::string name;
    std::optional<std::vector<std::uint8_t>> content;  // nothing: no such file
    std::string error;
  };
  // The message depends on the format as well as on the failure. A missing .pvs or .pvsb gets the
  // general "Failed to open the course file", while a missing .pvsx is named like a broken one.
  const Case cases[] = {
      {"missing.pvs", std::nullopt, "Failed to open the course file"},
      {"broken.pvs", kGarbage, "Failed to load broken.pvs"},
      {"empty.pvs", std::vector<std::uint8_t>{}, "Failed to load empty.pvs"},
      {"newer.pvs", newer, "Failed to load newer.pvs"},
      {"missing.pvsx", std::nullopt, "Failed to load missing.pvsx"},
      {"broken.pvsx", kGarbage, "Failed to load broken.pvsx"},
      {"missing.pvsb", std::nullopt, "Failed to open the course file"},
      {"broken.pvsb", kGarbage, "Failed to import the course file"},
  };
  const std::string open = WriteFile("open.pvs", CourseBytes(CourseFileFormat::Binary, "Open", 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening the good file for each case keeps a course wrongly replaced in one case from
    // spoiling the next.
    OpenThroughDialog(open);
    Edit();
    // The name and the undo entry from Edit remain to be checked, but with the flag cleared the
    // next open asks no save question. The reopening at the top of the next pass relies on this
    // too.
    doc.GetCourse().ClearModified();
    ResetRecords();
    // A case without content gets a path and no file; an empty vector is a different case, a file
    // of zero bytes.
    const std::string path = c.content ? WriteFile(c.name, *c.content) : PathOf(c.name);
    OpenThroughDialog(path);

    EXPECT_EQ(messages.errors, (std::vector<std::string>{c.error}));
    EXPECT_NE(messages.details.back(), "") << "the reason is told";
    // The course, its caption and its history are those of the file open before.
    const CCourse& course = doc.GetCourse();
    EXPECT_EQ(course.name, "Open (edited)");
    EXPECT_EQ(course.GetHoleCount(), 3);
    EXPECT_EQ(course.filePath, open);
    EXPECT_EQ(doc.GetTitle(), "open.pvs");
    // "note" is the entry pushed by Edit, so the history was neither cleared nor added to.
    EXPECT_EQ(doc.GetUndoHistory().GetUndoDescription(), "note");
    EXPECT_TRUE(host.hints.empty());
    EXPECT_TRUE(host.titles.empty());
    EXPECT_TRUE(recent.added.empty());
  }
}

// Here the reader gets far enough that the old course is given up, unlike with a file that cannot
// be opened at all. The document then shows the remains but does not tie them to the file, so a
// plain Save cannot overwrite the damaged original with less than it held.
TEST_F(HolmarkDoc, ADamagedFileShowsWhatCouldBeReadUnderItsName) {
  const std::string guid = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";
  // Well-formed XML with the right root element, so it parses; it fails on the latitude, which is
  // not a number.
  const std::string nan = "<course guid=\"" + guid +
                          "\" version=\"5\"><hole><markertype><markerset>"
                          "<marker lat=\"nan\"/></markerset></markertype></hole></course>";
  struct Case {
    std::string name;
    std::vector<std::uint8_t> content;
    std::string error;
    int holesLeft;  // what the reader leaves after failing
  };
  // The counts show how far each reader came. 4 is the number of holes in the course that was cut,
  // so the binary readers had them before the end was missed. 18 is the count of a new course, and
  // the cut XML leaves 0.
  const Case cases[] = {
      {"cut.pvs", CutCourseBytes(CourseFileFormat::Binary), "Failed to load cut.pvs", 4},
      {"cut.pvsx", CutCourseBytes(CourseFileFormat::Xml), "Failed to load cut.pvsx", 0},
      {"other.pvsx", {'<', 'a', '/', '>'}, "Failed to load other.pvsx", 18},
      {"nan.pvsx", {nan.begin(), nan.end()}, "Failed to load nan.pvsx", 18},
      {"cut.pvsb", CutCourseBytes(CourseFileFormat::BigEndian), "Failed to import the course file",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.OnNewDocument();
    // A caption that is neither "Untitled" nor a file name, so a caption left unchanged cannot
    // pass for a new one.
    doc.SetTitle("before");
    Edit();
    // Without unsaved changes no question comes up before the file is read, and the undo entry
    // still shows whether the history is emptied.
    doc.GetCourse().ClearModified();
    ResetRecords();
    OpenThroughDialog(WriteFile(c.name, c.content));

    EXPECT_EQ(messages.errors, (std::vector<std::string>{c.error}));
    const CCourse& course = doc.GetCourse();
    EXPECT_EQ(course.GetHoleCount(), c.holesLeft);
    // Not the file's own course: saving asks where.
    EXPECT_EQ(course.filePath, "");
    EXPECT_EQ(course.fileName, "");
    // The entries belonged to the course that was replaced and have nothing to act on in the new
    // one.
    EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
    EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}))
        << "no view keeps the replaced course";
    // The caption names the file whose remains are shown, not the course before it.
    EXPECT_EQ(doc.GetTitle(), c.name);
    EXPECT_TRUE(recent.added.empty());
  }
}

// A save cut off while it rewrote the file leaves it unreadable, and its content before that
// save in the backup beside it, or in the user's state folder where the file's folder took
// none; the message says so.
TEST_F(HolmarkDoc, AFileCutOffWhileSavedNamesItsBackup) {
  // Moves the state folder below the temporary one. It has to be in place before
  // StateFolderBackupPath is called, so that the test and the document look for the backup in the
  // same place.
  const CStateHome home(PathOf("state").c_str(), nullptr);
  for (const bool inStateFolder : {false, true}) {
    for (const auto format :
         {CourseFileFormat::Binary, CourseFileFormat::Xml, CourseFileFormat::BigEndian}) {
      std::vector<std::uint8_t> bytes = CourseBytes(format, "Links", 2);
      // The two rounds use different base names on purpose. The first leaves cut.pvs~ beside its
      // file; with the same name, the second round would find that backup and not the one in the
      // state folder.
      const std::string name = std::string(inStateFolder ? "shared" : "cut") +
                               (format == CourseFileFormat::Binary
                                    ? ".pvs"
                                    : (format == CourseFileFormat::Xml ? ".pvsx" : ".pvsb"));
      // Copied before the bytes are overwritten: this is what the backup holds.
      const std::vector<std::uint8_t> whole = bytes;
      // Clearing the start makes the file unreadable in all three formats, while its length stays
      // the same.
      std::fill(bytes.begin(), bytes.begin() + 16, 0);
      const std::string path = WriteFile(name, bytes);
      // Beside the file the backup's name is the whole file name plus a tilde, for example
      // "cut.pvsx~".
      const std::filesystem::path backup =
          inStateFolder ? StateFolderBackupPath(path) : std::filesystem::path(path + "~");
      // Needed for the state folder, which does not exist yet. For a backup beside the file the
      // folder is there and nothing happens.
      std::filesystem::create_directories(backup.parent_path());
      ASSERT_TRUE(WriteFileSafely(backup, whole));
      ResetRecords();
      messages.details.clear();
      OpenThroughDialog(path);
      ASSERT_EQ(messages.details.size(), 1u) << name;
      // The note follows the reason for the failure, which differs by format, so just the end of
      // the text is compared.
      const std::string note = "; its content before the last save is kept in " + backup.string();
      EXPECT_TRUE(messages.details[0].ends_with(note)) << messages.details[0];
    }
  }
}

TEST_F(HolmarkDoc, AFileOfNoCourseFormatIsReportedAndTheCourseStays) {
  // The content is a valid course, so a refusal can come from the name alone.
  const std::vector<std::uint8_t> course = CourseBytes(CourseFileFormat::Binary, "Other", 2);
  // "upper.PVS" is refused because extensions are compared with their case; the other two have a
  // foreign extension and none.
  for (const std::string name : {"upper.PVS", "notes.txt", "noextension"}) {
    SCOPED_TRACE(name);
    doc.OnNewDocument();
    doc.SetTitle("before");
    Edit();
    ResetRecords();
    const std::string path = WriteFile(name, course);
    const std::vector<std::string> error = {name + " is not a course file (.pvs, .pvsx or .pvsb)"};

    OpenThroughDialog(path);
    EXPECT_EQ(messages.errors, error);
    EXPECT_TRUE(messages.questions.empty()) << "nothing to save: the course stays";
    // Opening by path refuses the same names with the same message. The records are not reset in
    // between, so the second error joins the first.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.errors.size(), 2u);
    EXPECT_EQ(messages.errors.back(), error.front());

    EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18);
    EXPECT_TRUE(doc.GetCourse().IsModifiedDeep());
    EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty());
    EXPECT_TRUE(host.hints.empty());
    EXPECT_EQ(doc.GetTitle(), "before");
    EXPECT_TRUE(recent.added.empty());
  }
}

TEST_F(HolmarkDoc, FolderThatLooksLikeACourseFileIsNotRead) {
  // The name passes the extension check, so the refusal has to come from the attempt to open it.
  fs::create_directory(folder.path / "dir.pvs");
  OpenThroughDialog(PathOf("dir.pvs"));
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Failed to open the course file"}));
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18) << "the course stays";
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(HolmarkDoc, CancelledOpenChangesNothing) {
  Edit();
  // An answer without a value stands for a dialog that was cancelled.
  dialogs.answers.push_back(std::nullopt);
  doc.OnFileOpen();
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18);
  EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
  // The course has unsaved changes, yet no question was asked: the dialog comes first, and the
  // save question follows once a file is picked.
  EXPECT_TRUE(messages.Silent());
  // A cancelled dialog does not store a folder.
  EXPECT_EQ(Remembered("OpenPath"), "(none)");
}

TEST_F(HolmarkDoc, SaveQuestionBeforeOpening) {
  const std::string path = WriteFile("next.pvs", CourseBytes(CourseFileFormat::Binary, "Next", 2));
  Edit();
  messages.answers = {MessageAnswer::Cancel};
  OpenThroughDialog(path);
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18) << "cancelled: the course stays";
  EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());

  // Yes saves through the save dialog first, then opens.
  messages.answers = {MessageAnswer::Yes};
  // Answers are used in order: the first goes to the Open dialog, the second to the Save dialog
  // that follows the Yes.
  dialogs.answers = {path, PathOf("saved.pvs")};
  doc.OnFileOpen();
  const auto saved = ReadBack(PathOf("saved.pvs"));
  ASSERT_NE(saved, nullptr);
  // 18 holes show that the old course was saved; the one being opened has 2.
  EXPECT_EQ(saved->GetHoleCount(), 18);
  EXPECT_EQ(doc.GetCourse().name, "Next");
}

TEST_F(HolmarkDoc, SaveOnAnUnmodifiedCourseWritesNothing) {
  doc.OnFileSave();  // a new course: no dialog, no file
  EXPECT_TRUE(dialogs.requests.empty());

  const std::string path = WriteFile("kept.pvs", CourseBytes(CourseFileFormat::Binary, "Kept", 1));
  OpenThroughDialog(path);
  // The time is compared as well as the content, because rewriting the same bytes would leave the
  // content equal.
  const auto before = fs::last_write_time(path);
  const auto bytes = FileBytes(path);
  ResetRecords();
  doc.OnFileSave();
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_EQ(fs::last_write_time(path), before);
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(recent.added.empty());
  EXPECT_TRUE(messages.Silent());
}

TEST_F(HolmarkDoc, SaveWritesAnEditedCourseToItsOwnFileInItsFormat) {
  for (const FormatCase& f : kFormats) {
    SCOPED_TRACE(f.extension);
    const std::string path = WriteFile("own." + f.extension, CourseBytes(f.format, "Own", 2));
    OpenThroughDialog(path);
    Edit();
    ResetRecords();
    // The course knows its file, so Save needs no dialog. It clears the modified flag, which also
    // lets the next pass open its file without a question.
    doc.OnFileSave();
    EXPECT_TRUE(dialogs.requests.empty()) << "no question, no dialog";
    EXPECT_TRUE(messages.Silent());
    const auto written = ReadBack(path);
    ASSERT_NE(written, nullptr) << "still in its own format";
    EXPECT_EQ(written->name, "Own (edited)");
    EXPECT_FALSE(doc.GetCourse().IsModifiedDeep());
    EXPECT_EQ(recent.added, (std::vector<std::string>{path}));
    EXPECT_EQ(doc.GetTitle(), "own." + f.extension);
    EXPECT_TRUE(host.hints.empty()) << "nothing the views show has changed";
    // Saves are reported to the host apart from the view hints, so windows can react without
    // redrawing the course.
    EXPECT_EQ(host.saves, 1) << "but the windows hear of the save";
    EXPECT_FALSE(doc.GetUndoHistory().IsUndoEmpty()) << "saving keeps the history";
  }
}

TEST_F(HolmarkDoc, SaveOfANewEditedCourseAsksForAName) {
  Edit();
  dialogs.answers.push_back(PathOf("first.pvs"));
  // Without a file of its own the course cannot be saved directly, so Save turns into Save As.
  doc.OnFileSave();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Save);
  EXPECT_EQ(ReadBack(PathOf("first.pvs"))->GetHoleCount(), 18);
  EXPECT_EQ(doc.GetCourse().filePath, PathOf("first.pvs"));
}

TEST_F(HolmarkDoc, SaveAsWritesEvenAnUnchangedCourse) {
  // A folder set beforehand shows that the dialog starts from "SavePath"; after the save the same
  // value must hold the folder that was used.
  settings.values[{kPaths, "SavePath"}] = std::string("/somewhere/else");
  dialogs.answers.push_back(PathOf("course.pvs"));
  doc.OnFileSaveAs();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].initialFolder, "/somewhere/else");
  EXPECT_EQ(dialogs.requests[0].initialFileName, "");
  EXPECT_EQ(dialogs.requests[0].defaultExtension, "pvs");
  EXPECT_TRUE(dialogs.requests[0].overwritePrompt);
  // Unlike the filter of the Open dialog, this one has no entry for the three formats together,
  // since a save has to settle on one.
  EXPECT_EQ(dialogs.requests[0].filter,
            "Pinvale files (*.pvs)|*.pvs|Pinvale XML files (*.pvsx)|*.pvsx|"
            "Pinvale BEBin files (*.pvsb)|*.pvsb|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.requests[0].initialType, 0u) << "a new course is saved as a .pvs";

  const auto written = ReadBack(PathOf("course.pvs"));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->GetHoleCount(), 18);
  EXPECT_EQ(Remembered("SavePath"), folder.path.string());
  const CCourse& course = doc.GetCourse();
  EXPECT_EQ(course.fileName, "course.pvs");
  EXPECT_EQ(course.fileTitle, "course");
  EXPECT_EQ(doc.GetTitle(), "course.pvs");
  EXPECT_EQ(recent.added, (std::vector<std::string>{PathOf("course.pvs")}));
  EXPECT_TRUE(host.hints.empty());

  // The next save dialog offers the course's file title.
  dialogs.answers.push_back(std::nullopt);
  doc.OnFileSaveAs();
  // The title comes without its extension. This is request 1 because the records were not reset
  // after the first dialog.
  EXPECT_EQ(dialogs.requests[1].initialFileName, "course");
  EXPECT_EQ(dialogs.requests[1].initialFolder, folder.path.string());
}

TEST_F(HolmarkDoc, SaveAsOpensOnTheTypeOfTheCoursesOwnFile) {
  // The type is the position in the Save dialog's filter, counted from 0: .pvs, .pvsx, .pvsb.
  const struct {
    const char* name;
    std::size_t type;
  } cases[] = {{"own.pvs", 0}, {"own.pvsx", 1}, {"own.pvsb", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto format = FormatForExtension(ExtensionOf(c.name));
    ASSERT_TRUE(format);
    messages.answers = {MessageAnswer::No};
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile(c.name, CourseBytes(*format, "Own", 2))));
    ResetRecords();
    // The dialog is cancelled, since what matters is the request and not a file.
    dialogs.answers.push_back(std::nullopt);
    doc.OnFileSaveAs();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    // The title alone, as typed back, keeps the course in its format.
    EXPECT_EQ(dialogs.requests[0].initialFileName, "own");
    EXPECT_EQ(dialogs.requests[0].initialType, c.type);
  }
}

TEST_F(HolmarkDoc, TheCaptionMarksUnsavedChangesAfterEveryEditUndoAndSave) {
  EXPECT_FALSE(host.modifiedMark) << "a new course";
  // InsertHole and SelectHole hand out their undo action here, and Commit takes it over by move,
  // which leaves the pointer empty for the next edit.
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(doc.GetCourse().InsertHole(CHole(), 0, &action));
  ASSERT_TRUE(doc.Commit(std::move(action), UpdateHint::Course));
  EXPECT_TRUE(host.modifiedMark) << "after an edit";

  dialogs.answers.push_back(PathOf("marked.pvs"));
  doc.OnFileSaveAs();
  EXPECT_FALSE(host.modifiedMark) << "after Save As";
  // The file was saved with the inserted hole, so 19 holes are on disk and undo brings the course
  // back to 18.
  doc.OnEditUndo();
  EXPECT_TRUE(host.modifiedMark) << "the undone edit is not on disk";
  doc.OnFileSave();
  EXPECT_FALSE(host.modifiedMark) << "after Save";
  doc.OnEditRedo();
  EXPECT_TRUE(host.modifiedMark) << "after redo";

  // Going to another hole is kept for undo and shown, and leaves the mark as it was, set or not.
  for (const bool saved : {false, true}) {
    // On the first pass the mark is still set from the redo. On the second the save clears it, and
    // the move to another hole must not set it again.
    if (saved) doc.OnFileSave();
    CCourse& course = doc.GetCourse();
    ResetRecords();
    // Switching between holes 0 and 1 makes sure that both passes really move; selecting the
    // current hole would change nothing.
    ASSERT_TRUE(course.SelectHole(course.currentHole == 0 ? 1 : 0, &action));
    ASSERT_TRUE(doc.Commit(std::move(action), UpdateHint::Hole));
    EXPECT_EQ(host.modifiedMark, !saved);
    EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Hole}));
    EXPECT_EQ(doc.GetUndoHistory().GetUndoDescription(), "change hole");
  }

  // A name typed into the comments dialog tells no view; the dialog tells the document.
  dialogs.answers.push_back(PathOf("marked.pvs"));
  doc.OnFileSaveAs();
  ASSERT_FALSE(host.modifiedMark);
  // SetName alone changes the course without telling the host; NoteChanges is what brings the mark
  // up to date.
  doc.GetCourse().SetName("Renamed");
  doc.NoteChanges();
  EXPECT_TRUE(host.modifiedMark) << "after a change of name";

  // A save that fails leaves the mark; opening a file clears it.
  dialogs.answers.push_back(PathOf("missing/marked.pvs"));
  // The folder "missing" does not exist, so the write fails after the name has been accepted.
  doc.OnFileSaveAs();
  EXPECT_TRUE(host.modifiedMark) << "after a failed save";
  // The failed save left the course modified, so opening asks first.
  messages.answers = {MessageAnswer::No};
  ASSERT_TRUE(doc.OnOpenDocument(PathOf("marked.pvs")));
  EXPECT_FALSE(host.modifiedMark) << "after opening a file";
}

TEST_F(HolmarkDoc, ReportsWhatWasWrittenByTheNameOfTheFile) {
  // The path is only reported, so it need not exist. Its last part is shown, and the count decides
  // between "hole" and "holes".
  doc.ReportWritten(1, "/courses/front nine.pvs");
  doc.ReportWritten(18, "wensley.kml");
  EXPECT_EQ(host.statusMessages, (std::vector<std::string>{"Wrote 1 hole to front nine.pvs",
                                                           "Wrote 18 holes to wensley.kml"}));
}

TEST_F(HolmarkDoc, SaveAsToANameOfNoCourseFormatWritesNothingAndSaysSo) {
  const std::string path = WriteFile("own.pvs", CourseBytes(CourseFileFormat::Binary, "Own", 2));
  OpenThroughDialog(path);
  Edit();
  // The document judges the path as the dialog returns it and adds no extension of its own, so the
  // bare "course" is refused too. Case matters here just as it does when opening.
  for (const std::string name : {"COURSE.PVS", "course.Pvsx", "course.txt", "course"}) {
    SCOPED_TRACE(name);
    ResetRecords();
    dialogs.answers.push_back(PathOf(name));
    doc.OnFileSaveAs();
    EXPECT_FALSE(fs::exists(PathOf(name)));
    EXPECT_EQ(messages.errors,
              (std::vector<std::string>{"The file name must end in .pvs, .pvsx or .pvsb"}));
    // The refused name must not replace the course's file, or the next Save would go there.
    EXPECT_EQ(doc.GetCourse().filePath, path);
    EXPECT_EQ(doc.GetCourse().fileName, "own.pvs");
    EXPECT_TRUE(doc.GetCourse().IsModifiedDeep());
    EXPECT_TRUE(host.titles.empty());
    EXPECT_TRUE(recent.added.empty());
  }
}

TEST_F(HolmarkDoc, PromptSaveChanges) {
  const std::string path =
      WriteFile("asked.pvs", CourseBytes(CourseFileFormat::Binary, "Asked", 2));
  OpenThroughDialog(path);
  // True tells the caller to go ahead, whether or not something had to be saved.
  EXPECT_TRUE(doc.PromptSaveChanges()) << "nothing to save";
  EXPECT_TRUE(messages.questions.empty());
  settings.values[{kPaths, "SavePath"}] = std::string("/saves");

  struct Case {
    MessageAnswer answer;
    std::optional<std::string> dialogAnswer;  // only asked after Yes
    bool result;
    bool stillModified;
  };
  // The successful save has to come last: it gives the course a new file and title, while the
  // question in each pass is expected to name asked.pvs. No lets the caller go on but leaves the
  // course modified, whereas a Yes whose save fails or is cancelled holds the caller back.
  const Case cases[] = {
      {MessageAnswer::Cancel, std::nullopt, false, true},
      {MessageAnswer::No, std::nullopt, true, true},
      {MessageAnswer::Yes, std::nullopt, false, true},  // dialog cancelled
      {MessageAnswer::Yes, "/no/such/folder/x.pvs", false, true},
      {MessageAnswer::Yes, PathOf("answer.pvs"), true, false},
  };
  for (const Case& c : cases) {
    // Edited anew in each pass so that there is something to ask about.
    Edit();
    ResetRecords();
    messages.answers = {c.answer};
    // Queued just for Yes, because an answer no dialog takes would stay and be used by a later
    // case.
    if (c.answer == MessageAnswer::Yes) dialogs.answers.push_back(c.dialogAnswer);
    EXPECT_EQ(doc.PromptSaveChanges(), c.result);
    EXPECT_EQ(messages.questions, (std::vector<std::string>{"Save changes to asked.pvs?"}));
    EXPECT_EQ(doc.GetCourse().IsModifiedDeep(), c.stillModified);
    if (c.answer == MessageAnswer::Yes) {
      // Always the dialog, although the course has a file of its own.
      ASSERT_EQ(dialogs.requests.size(), 1u);
      EXPECT_EQ(dialogs.requests[0].initialFileName, "asked");
    } else {
      EXPECT_TRUE(dialogs.requests.empty());
    }
  }
  // Edit ran in all five passes and lengthened the name each time, so just its first five letters
  // are compared.
  EXPECT_EQ(ReadBack(PathOf("answer.pvs"))->name.substr(0, 5), "Asked");
  EXPECT_EQ(doc.GetTitle(), "answer.pvs");
  EXPECT_EQ(recent.added, (std::vector<std::string>{PathOf("answer.pvs")}));
}

TEST_F(HolmarkDoc, ExitAnsweredNoClosesWithoutAskingAgain) {
  Edit();
  messages.answers = {MessageAnswer::No};
  doc.OnAppExit();
  EXPECT_EQ(host.closeRequests, 1);
  EXPECT_EQ(messages.questions.size(), 1u);
  // The main window asks the framework's question while it closes.
  EXPECT_TRUE(doc.SaveModified());
  // No leaves the course modified, so the document has to remember the answer; going by the
  // modified flag alone, it would ask a second time here.
  EXPECT_EQ(messages.questions.size(), 1u);
}

TEST_F(HolmarkDoc, ExitCancelledStays) {
  Edit();
  messages.answers = {MessageAnswer::Cancel};
  doc.OnAppExit();
  // Cancel stops the exit before the host is asked to close.
  EXPECT_EQ(host.closeRequests, 0);
  EXPECT_TRUE(doc.GetCourse().IsModifiedDeep());
}

TEST_F(HolmarkDoc, FailedSaveKeepsTheOldFileByteForByte) {
  struct Case {
    std::string name;
    std::string error;
  };
  // A failure while writing names the file for .pvs; the other two formats report a failed export.
  const Case cases[] = {
      {"full.pvs", "Failed to save file full.pvs"},
      {"full.pvsx", "Failed to export the course file"},
      {"full.pvsb", "Failed to export the course file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto format = *FormatForExtension(ExtensionOf(c.name));
    const std::string path = WriteFile(c.name, CourseBytes(format, "Old", 1));
    doc.GetCourse().ClearModified();  // the course of the case before is let go
    OpenThroughDialog(path);
    // Taken before the save, as the bytes the file must still hold afterwards.
    const auto old = FileBytes(path);
    // A course far larger than the file size this process may write.
    for (int i = 0; i < 400; ++i) doc.GetCourse().holes.push_back(std::make_unique<CHole>());
    Edit();
    // Noted after the edit and before the save, to show that a failed save does not move the
    // course's time.
    const std::int32_t stamped = doc.GetCourse().modificationTime;
    ResetRecords();
    {
      // The limit leaves 64 bytes more than the old one-hole file needs, far too few for 401
      // holes, so writing fails part way. The block ends the limit before later steps write files
      // again.
      FileSizeLimit limit(old.size() + 64);
      doc.OnFileSave();
    }
    EXPECT_EQ(messages.errors, (std::vector<std::string>{c.error}));
    EXPECT_EQ(FileBytes(path), old);
    int entries = 0;
    // The one remaining entry is the course file itself, so a leftover temporary file or backup
    // would raise the count.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path)) ++entries;
    EXPECT_EQ(entries, 1) << "no partial copy is left behind";
    // Removed so that the next case counts from an empty folder.
    fs::remove(path);
    // The course is as it was: still to be saved, same file, same title.
    const CCourse& course = doc.GetCourse();
    EXPECT_TRUE(course.IsModifiedDeep());
    EXPECT_EQ(course.filePath, path);
    EXPECT_EQ(course.modificationTime, stamped);
    EXPECT_TRUE(host.titles.empty());
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(recent.added.empty());
  }
}

TEST_F(HolmarkDoc, SaveToAFolderThatCannotHoldTheFile) {
  // A regular file where a folder is expected; a path below it fails with a different reason than
  // a missing folder does.
  std::ofstream(folder.path / "plain") << "x";
  struct Case {
    std::string path;
    std::string error;
    std::string reason;
  };
  // The three formats share one message here because the failure lies in reaching the folder.
  // Compare the failure while writing, where .pvsx and .pvsb speak of an export.
  const Case cases[] = {
      {PathOf("missing/course.pvs"), "Failed to save file course.pvs", "no such file or directory"},
      {PathOf("plain/course.pvsb"), "Failed to save file course.pvsb", "not a directory"},
      {PathOf("missing/course.pvsx"), "Failed to save file course.pvsx",
       "no such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ResetRecords();
    dialogs.answers.push_back(c.path);
    doc.OnFileSaveAs();
    EXPECT_EQ(messages.errors, (std::vector<std::string>{c.error}));
    EXPECT_EQ(messages.details, (std::vector<std::string>{c.reason}));
    EXPECT_EQ(doc.GetCourse().filePath, "");
    EXPECT_TRUE(recent.added.empty());
    EXPECT_EQ(Remembered("SavePath"), "(none)") << "a folder that took no file is not offered";
  }
  dialogs.answers.push_back(PathOf("course.pvs"));
  doc.OnFileSaveAs();
  EXPECT_EQ(Remembered("SavePath"), folder.path.string());
}

TEST_F(HolmarkDoc, WritingATemporaryCourseLeavesTheDocumentAlone) {
  CCourse exported;
  MakeCourse(exported, "Export", 2);
  // Set so that the check below can show the write clearing it.
  exported.SetModified();
  // The course passed in takes on the file name and loses its modified flag, and the file joins
  // the recent list. Caption, save count and file of the document's own course are not touched.
  EXPECT_TRUE(doc.WriteCourseFile(exported, CCourseFileName::FromPath(PathOf("export.pvs"))));
  EXPECT_EQ(exported.fileName, "export.pvs");
  EXPECT_FALSE(exported.IsModifiedDeep());
  EXPECT_EQ(recent.added, (std::vector<std::string>{PathOf("export.pvs")}));
  EXPECT_TRUE(host.titles.empty()) << "the caption stays";
  EXPECT_EQ(host.saves, 0) << "the document's course is not saved";
  EXPECT_EQ(doc.GetCourse().filePath, "");
  EXPECT_EQ(ReadBack(PathOf("export.pvs"))->GetHoleCount(), 2);
}

TEST_F(HolmarkDoc, AnUnsavedReplacementBearsItsFileButCountsAsChanged) {
  struct Case {
    std::optional<std::string> file;
    std::string title;
  };
  const Case cases[] = {{PathOf("links.pvsx"), "links.pvsx"}, {std::nullopt, "Untitled"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Edit();
    ResetRecords();
    // Left empty for the second case, where the replacement has no file and the title falls back
    // to "Untitled".
    std::optional<CCourseFileName> file;
    if (c.file) file = CCourseFileName::FromPath(*c.file);
    // The callback fills the course and its result comes back as the result of ReplaceCourse.
    // CourseState::Unsaved keeps the modified flag on, although the course already bears a file
    // name.
    const bool whole = doc.ReplaceCourse(
        [](CCourse& recovered) {
          MakeCourse(recovered, "Recovered", 3);
          return true;
        },
        file, CourseState::Unsaved);
    EXPECT_TRUE(whole);
    const CCourse& course = doc.GetCourse();
    EXPECT_EQ(course.name, "Recovered");
    EXPECT_EQ(course.filePath, c.file.value_or(""));
    EXPECT_TRUE(course.IsModifiedDeep());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
    EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
    EXPECT_EQ(host.titles, (std::vector<std::string>{c.title}));
    EXPECT_TRUE(recent.added.empty()) << "the file's content is not what the editor shows";
    EXPECT_FALSE(fs::exists(PathOf("links.pvsx"))) << "nothing is written until Save";
  }
  // Save writes it to its file without asking where.
  doc.ReplaceCourse(
      [](CCourse& recovered) {
        MakeCourse(recovered, "Recovered", 3);
        return true;
      },
      CCourseFileName::FromPath(PathOf("links.pvsx")), CourseState::Unsaved);
  // Save writes nothing for an unmodified course, so this works because the replacement counts as
  // changed. The file name it bears spares the dialog.
  doc.OnFileSave();
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_EQ(ReadBack(PathOf("links.pvsx"))->name, "Recovered");
}

TEST_F(HolmarkDoc, OpenByPath) {
  const std::string path =
      WriteFile("links.pvs", CourseBytes(CourseFileFormat::Binary, "Links", 3));
  Edit();
  messages.answers = {MessageAnswer::No};
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(messages.questions.size(), 1u) << "one question, not two";
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 3);
  EXPECT_EQ(doc.GetCourse().fileTitle, "links") << "the title comes from the file name";
  EXPECT_EQ(doc.GetCourse().fileExtension, "pvs");
  EXPECT_EQ(doc.GetTitle(), "links.pvs");
  EXPECT_EQ(recent.added.back(), path);
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());

  Edit();
  ResetRecords();
  messages.answers = {MessageAnswer::Cancel};
  // False means that the file was not opened, here because of the Cancel.
  EXPECT_FALSE(doc.OnOpenDocument(path));
  EXPECT_TRUE(host.hints.empty());
  EXPECT_TRUE(doc.GetCourse().IsModifiedDeep());

  // Yes saves to the course's own file without a dialog, then opens.
  const std::string other =
      WriteFile("other.pvs", CourseBytes(CourseFileFormat::Binary, "Other", 1));
  messages.answers = {MessageAnswer::Yes};
  // On this way in, Yes saves straight to the course's own file, whereas the Open command goes
  // through the Save dialog.
  EXPECT_TRUE(doc.OnOpenDocument(other));
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_EQ(ReadBack(path)->name, "Links (edited)");
  EXPECT_EQ(doc.GetCourse().name, "Other");
  // An empty path is refused.
  EXPECT_FALSE(doc.OnOpenDocument(""));
}

TEST_F(HolmarkDoc, OpenByPathOfADamagedFileKeepsItsNameAround) {
  const std::string path = WriteFile("bad.pvs", CutCourseBytes(CourseFileFormat::Binary));
  // True although the file is damaged, because the course was replaced by what could be read.
  EXPECT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Failed to load bad.pvs"}));
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 4);
  EXPECT_EQ(doc.GetCourse().filePath, "");
  // Opening by path puts even a damaged file on the recent list, which the Open command does not
  // do.
  EXPECT_EQ(recent.added, (std::vector<std::string>{path}));
  EXPECT_EQ(doc.GetTitle(), "bad.pvs");
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
}

TEST_F(HolmarkDoc, OpenByPathOfAFileThatCannotBeOpenedChangesNothing) {
  const std::string open = WriteFile("open.pvs", CourseBytes(CourseFileFormat::Binary, "Open", 3));
  ASSERT_TRUE(doc.OnOpenDocument(open));
  ResetRecords();
  // One path leads to no file, the other to a file that is not XML; both leave the earlier course
  // and its caption in place.
  for (const std::string& path : {PathOf("missing.pvs"), WriteFile("text.pvsx", kGarbage)}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetCourse().name, "Open");
    EXPECT_EQ(doc.GetTitle(), "open.pvs");
    EXPECT_TRUE(host.hints.empty());
    EXPECT_TRUE(recent.added.empty()) << "a name that leads nowhere is not kept";
  }
}

TEST_F(HolmarkDoc, ARelativePathIsKeptFromTheRoot) {
  fs::create_directory(folder.path / "sub");
  const std::vector<std::uint8_t> bytes = CourseBytes(CourseFileFormat::Binary, "Links", 2);
  const std::string top = WriteFile("links.pvs", bytes);
  const std::string below = WriteFile("sub/links.pvs", bytes);
  struct Case {
    std::string typed;
    std::string kept;
  };
  // Both files are called links.pvs, so the title cannot tell them apart and the kept path has to.
  // The last case must be the one in "sub", since the save after the loop goes to that file.
  const Case cases[] = {
      {"links.pvs", top},
      {"./links.pvs", top},
      {"sub/./links.pvs", below},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetRecords();
    {
      // Relative names are resolved against this folder, and just within the block. The later save
      // runs from elsewhere and works because the full path was kept.
      CurrentFolder inFolder(folder.path);
      ASSERT_TRUE(doc.OnOpenDocument(c.typed));
    }
    EXPECT_EQ(recent.added, (std::vector<std::string>{c.kept}));
    // The path is made absolute and its "." parts are dropped: "sub/./links.pvs" is kept as the
    // temporary folder followed by sub/links.pvs.
    EXPECT_EQ(doc.GetCourse().filePath, c.kept);
    EXPECT_EQ(doc.GetTitle(), "links.pvs");
  }
  // Saved from anywhere, the course goes back to its own file.
  Edit();
  doc.OnFileSave();
  EXPECT_EQ(ReadBack(below)->name, "Links (edited)");
  // The file of the same name one level up must not receive the edit.
  EXPECT_EQ(ReadBack(top)->name, "Links");
}

TEST_F(HolmarkDoc, OpenByPathTakesNothingFromFolderNames) {
  // The one dot in the last two parts of the path belongs to the folder. An extension searched for
  // in the whole path would start there, so it has to come from the last part alone.
  fs::create_directory(folder.path / "v1.pvs");
  const std::string path =
      WriteFile("v1.pvs/course", CourseBytes(CourseFileFormat::Binary, "C", 1));
  EXPECT_FALSE(doc.OnOpenDocument(path));
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{"course is not a course file (.pvs, .pvsx or .pvsb)"}));
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 18) << "nothing read, the course stays";
}

TEST_F(HolmarkDoc, HintsToTheViews) {
  doc.SetWholeCourse(false);
  EXPECT_TRUE(host.hints.empty());
  doc.OnWholeCourse();
  EXPECT_TRUE(doc.IsWholeCourse());
  doc.SetWholeCourse(true);
  doc.SetWholeCourse(false);
  // Two hints for four calls: setting the flag to the value it already has tells nobody, so just
  // the change to true and the one back to false count.
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course, UpdateHint::Course}));

  ResetRecords();
  Edit();
  // Edit sends no hint, so the first UndoRedo expected below comes from this undo and the second
  // from the redo.
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetUndoHistory().GetRedoDescription(), "note");
  doc.OnEditRedo();
  EXPECT_EQ(doc.GetUndoHistory().GetUndoDescription(), "note");
  doc.UpdateAllViews(UpdateHint::Hole);
  doc.UpdateAllViews(UpdateHint::Preferences);
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::UndoRedo, UpdateHint::UndoRedo,
                                                 UpdateHint::Hole, UpdateHint::Preferences}));
}

TEST_F(HolmarkDoc, CommitPushesTheEditAndTellsTheViewsOnce) {
  Edit();
  // Leaves one entry to redo, so that the test can see whether a commit touches it.
  doc.OnEditUndo();
  ResetRecords();
  EXPECT_FALSE(doc.Commit(nullptr, UpdateHint::Hole));
  // An empty group counts as no change, just like a null action: Commit returns false and pushes
  // nothing.
  EXPECT_FALSE(doc.Commit(std::make_unique<CUndoGroup>(), UpdateHint::Course));
  EXPECT_TRUE(host.hints.empty()) << "nothing changed: the views are left alone";
  EXPECT_EQ(doc.GetUndoHistory().GetRedoCount(), 1) << "and the redo stack stays";

  // A real action is pushed, and this empties the redo stack, since the undone edit no longer
  // follows from the current state. The hint reaches the views as given.
  EXPECT_TRUE(doc.Commit(std::make_unique<NoteAction>(), UpdateHint::Hole));
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Hole}));
  EXPECT_EQ(doc.GetUndoHistory().GetUndoMenuItem().text, "Undo 'note'");
  EXPECT_TRUE(doc.GetUndoHistory().IsRedoEmpty());
}

}  // namespace
