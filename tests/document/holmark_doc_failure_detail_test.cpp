// The document's failure messages carry the reason as their detail: the system's for files that
// cannot be opened or written, the reader's for files that are no course.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "file_size_limit.h"
#include "formats/course_file.h"
#include "memory_settings_backend.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DocumentFailureDetail : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as given. The temporary stream closes at the end of its statement,
  // so the file is complete when the path is returned.
  std::string Put(const std::string& name, const std::string& text) {
    const fs::path path = folder.path / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The one detail shown, or a note of how many messages there were.
  std::string ShownDetail() {
    // Returning a note keeps an empty list from being indexed, and a failed comparison then prints
    // the count.
    if (messages.errors.size() != 1) {
      return std::to_string(messages.errors.size()) + " messages";
    }
    return messages.details[0];
  }

  TempFolder folder;
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};
};

TEST_F(DocumentFailureDetail, OpenFailuresSayWhy) {
  // A folder with a course extension, so that the failure comes from what it is and not from its
  // name.
  fs::create_directory(folder.path / "folder.pvsb");
  const std::string guid = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";
  // Each XML case is sound up to the fault it is about: old.pvsx differs by its version, 7 where
  // the others have 5. Lines and holes are counted from 1, so the bad marker in the second hole
  // element is reported as "hole 2".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder.path / "missing.pvs").string(), "no such file or directory"},
      {(folder.path / "folder.pvsb").string(), "is a folder"},
      {Put("text.pvs", "plain text, no course"), "bad signature"},
      {Put("cut.pvsx", "<course guid=\"" + guid + "\" version=\"5\"><hole>"),
       "malformed XML at line 1 (mismatched element)"},
      {Put("zero.pvsx",
           "<course guid=\"" + guid + "\" version=\"5\">\n<hole name=\"a&#0;b\"/></course>"),
       "malformed XML at line 2 (reference to no character)"},
      {Put("old.pvsx", "<course guid=\"" + guid + "\" version=\"7\"/>"), "version 7 not supported"},
      {Put("nan.pvsx", "<course guid=\"" + guid +
                           "\" version=\"5\"><hole/><hole><markertype><markerset>"
                           "<marker lat=\"nan\"/></markerset></markertype></hole></course>"),
       "hole 2: a marker's latitude is not a finite number"},
  };
  for (const auto& [path, detail] : cases) {
    // Cleared for each case, since ShownDetail expects exactly one message.
    messages.errors.clear();
    messages.details.clear();
    dialogs.answers.push_back(path);
    doc.OnFileOpen();
    EXPECT_EQ(ShownDetail(), detail) << path;
  }
}

TEST_F(DocumentFailureDetail, SaveFailuresSayWhy) {
  const std::string readOnly = Put("read-only.pvs", "kept");
  // Mode 0444 takes away the right to write but leaves the file readable for the check of its
  // contents below.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // The last name has 300 characters before its extension, more than the 255 bytes that common
  // Linux file systems allow.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {readOnly, readOnly + " is read-only"},
      {(folder.path / "missing" / "course.pvsb").string(), "no such file or directory"},
      {(folder.path / std::string(300, 'n')).string() + ".pvsx", "file name too long"},
  };
  for (const auto& [path, detail] : cases) {
    messages.errors.clear();
    messages.details.clear();
    dialogs.answers.push_back(path);
    doc.OnFileSaveAs();
    EXPECT_EQ(ShownDetail(), detail) << path;
  }
  // The refused save must leave the old contents in place.
  EXPECT_EQ(Contents(readOnly), "kept");

  messages.errors.clear();
  messages.details.clear();
  {
    // The block confines the limit to this one save, so that the next one fails for its own
    // reason.
    FileSizeLimit limit(100);
    dialogs.answers.push_back((folder.path / "large.pvs").string());
    doc.OnFileSaveAs();
  }
  EXPECT_EQ(ShownDetail(), "file too large");

  messages.errors.clear();
  messages.details.clear();
  // The length is given because a string built from the literal alone would stop at the NUL and
  // hold just "nul"; 3 + 1 + 6 characters make 10.
  doc.GetCourse().holes[0]->name = std::string("nul\0inside", 10);
  // The extension selects the XML format, the one that the expected message is about.
  dialogs.answers.push_back((folder.path / "nul.pvsx").string());
  doc.OnFileSaveAs();
  EXPECT_EQ(ShownDetail(), "a name or comment holds a NUL character, which XML cannot carry");
}

}  // namespace
