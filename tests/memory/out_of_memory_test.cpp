// Running out of memory while reading or writing a course is a failure like any other: one line
// and status 1 from the command-line tool, the document's message in the editor, which goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "allocation_budget.h"
#include "cli/cli.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "formats/course_file.h"
#include "hostile_courses.h"
#include "memory_settings_backend.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class OutOfMemory : public ::testing::Test {
 protected:
  // 20,000 empty holes: a 100 KB file whose course takes about 3 MB.
  void SetUp() override {
    const auto bytes = hostile::EmptyHolesBinary(20000);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  TempFolder folder;
  const std::string file = (folder.path / "many.pvs").string();
};

TEST_F(OutOfMemory, CommandLineToolGivesOneLineAndStatusOne) {
  struct Case {
    std::vector<std::string> args;
    std::size_t budget;
    std::string line;
  };
  // What reading the course takes at most. Converting it with little more than that leaves too
  // little for writing it out: the output buffer comes on top of the course.
  std::size_t readPeak = 0;
  {
    CAllocationBudget budget(std::size_t{1} << 40);
    FileBytes bytes;
    CCourse course;
    ASSERT_TRUE(ReadCourseFileBytes(file, CourseFileFormat::Binary, bytes));
    ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, std::move(bytes), course, "many"));
    readPeak = CAllocationBudget::Peak();
  }
  const std::string out = (folder.path / "out.pvsx").string();
  const std::vector<Case> cases = {
      // Reading the course does not fit.
      {{"info", file}, 1000000, "holmark-cli: " + file + ": out of memory\n"},
      // The course fits, writing it out does not.
      {{"convert", file, out}, readPeak + 16384, "holmark-cli: " + out + ": out of memory\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream output, err;
    int status = 0;
    {
      CAllocationBudget budget(c.budget);
      status = RunCli(c.args, output, err);
      EXPECT_TRUE(CAllocationBudget::Exhausted()) << c.args[0];
    }
    EXPECT_EQ(status, 1) << c.args[0];
    EXPECT_EQ(err.str(), c.line);
    EXPECT_EQ(output.str(), "") << c.args[0];
  }
  EXPECT_FALSE(fs::exists(out));
}

// Takes any output and keeps none of it.
class CDiscardingBuffer : public std::streambuf {
 public:
  std::size_t written = 0;

 protected:
  int_type overflow(int_type c) override {
    ++written;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    written += static_cast<std::size_t>(n);
    return n;
  }
};

TEST_F(OutOfMemory, DumpNeedsNoMoreThanTheCourse) {
  // The JSON is written hole by hole: 20,000 holes make megabytes of text, never a tree.
  CDiscardingBuffer buffer;
  std::ostream output(&buffer);
  std::ostringstream err;
  int status = 0;
  {
    CAllocationBudget budget(8000000);
    status = RunCli({"dump", file}, output, err);
    EXPECT_FALSE(CAllocationBudget::Exhausted());
  }
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_GT(buffer.written, 20000u * 200u);
}

TEST_F(OutOfMemory, EditorReportsItAndGoesOn) {
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};

  dialogs.answers.push_back(file);
  {
    CAllocationBudget budget(1000000);
    doc.OnFileOpen();
  }
  ASSERT_EQ(messages.details, (std::vector<std::string>{"out of memory"}));
  EXPECT_EQ(doc.GetCourse().GetHoleCount(), 0) << "what was read is let go";

  dialogs.answers.push_back(file);
  doc.OnFileOpen();
  ASSERT_EQ(doc.GetCourse().GetHoleCount(), 20000) << "with memory to spare the file reads";
  dialogs.answers.push_back((folder.path / "copy.pvsx").string());
  {
    // Less than the writer's output buffer.
    CAllocationBudget budget(100000);
    doc.OnFileSaveAs();
  }
  EXPECT_EQ(messages.details, (std::vector<std::string>{"out of memory", "out of memory"}));
  EXPECT_FALSE(fs::exists(folder.path / "copy.pvsx"));
  EXPECT_EQ(doc.GetCourse().filePath, file) << "the course still belongs to its file";
}

}  // namespace
