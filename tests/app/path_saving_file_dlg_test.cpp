/*
 * Checks the file dialog wrapper that starts in a remembered folder and splits the chosen path
 * into title and extension. Each dialog is built with a settings key, a section and a value name,
 * which together say where its folder is kept. The tests queue an answer, run DoModal, and call
 * RememberFolder to store the folder of the chosen file.
 */
#include "app/path_saving_file_dlg.h"

#include <gtest/gtest.h>

#include "fake_file_dialogs.h"
#include "memory_settings_backend.h"

namespace {

// Where the fake backend holds the values: the application's key followed by the "Paths" section
// that the tests pass to the dialog.
const std::string kPaths = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";

TEST(PathSavingFileDlg, StartsInTheRememberedFolder) {
  MemorySettingsBackend backend;
  backend.values[{kPaths, "SavePath"}] = std::string("/home/me/Courses");
  FakeFileDialogs dialogs;
  CPathSavingFileDlg dlg(dialogs, FileDialogKind::Save, ApplicationSettingsKey(backend), "Paths",
                         "SavePath", "pvs", "links", "Pinvale files (*.pvs)|*.pvs||");
  // An empty answer cancels the dialog, yet the request is still recorded, so its fields can be
  // checked.
  dialogs.answers.push_back(std::nullopt);
  EXPECT_FALSE(dlg.DoModal());
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& request = dialogs.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  EXPECT_EQ(request.initialFolder, "/home/me/Courses");
  EXPECT_EQ(request.initialFileName, "links");
  EXPECT_EQ(request.defaultExtension, "pvs");
  EXPECT_EQ(request.filter, "Pinvale files (*.pvs)|*.pvs||");
  EXPECT_TRUE(request.overwritePrompt);

  // Cancelled: nothing chosen, nothing remembered.
  EXPECT_EQ(dlg.GetPathName(), "");
  // With no path chosen, this call must leave the stored folder as it was rather than overwrite it
  // with an empty one.
  dlg.RememberFolder();
  EXPECT_EQ(std::get<std::string>(backend.values[{kPaths, "SavePath"}]), "/home/me/Courses");
}

TEST(PathSavingFileDlg, SplitsTheChosenPathByItsFileName) {
  MemorySettingsBackend backend;
  FakeFileDialogs dialogs;
  struct Case {
    std::string path;
    std::string title;
    std::string extension;
  };
  // The split is at the last dot of the file name: "a.course.pvsb" gives "a.course" and "pvsb".
  // The extension keeps its case and comes without the dot.
  const Case cases[] = {
      {"/home/me/Courses/Links/links.pvs", "links", "pvs"},
      {"/home/me/v1.2/heath.PVSX", "heath", "PVSX"},
      {"/home/me/v1.2/heath", "heath", ""},  // a dot in a folder name is no extension
      {"/srv/a.course.pvsb", "a.course", "pvsb"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no path is carried over from the one before.
    CPathSavingFileDlg dlg(dialogs, FileDialogKind::Open, ApplicationSettingsKey(backend), "Paths",
                           "OpenPath", "pvs", "", "");
    dialogs.answers.push_back(c.path);
    ASSERT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.GetPathName(), c.path);
    EXPECT_EQ(dlg.GetFileTitle(), c.title) << c.path;
    EXPECT_EQ(dlg.GetFileExt(), c.extension) << c.path;
  }
}

TEST(PathSavingFileDlg, RemembersTheFolderOfTheChosenFile) {
  MemorySettingsBackend backend;
  FakeFileDialogs dialogs;
  CPathSavingFileDlg dlg(dialogs, FileDialogKind::Save, ApplicationSettingsKey(backend), "Paths",
                         "SavePath", "pvs", "", "");
  dialogs.answers.push_back("/home/me/Courses/Links/links.pvs");
  ASSERT_TRUE(dlg.DoModal());
  dlg.RememberFolder();
  EXPECT_EQ(std::get<std::string>(backend.values[{kPaths, "SavePath"}]), "/home/me/Courses/Links");

  // The next dialog for the same purpose starts there; another purpose does not.
  CPathSavingFileDlg next(dialogs, FileDialogKind::Save, ApplicationSettingsKey(backend), "Paths",
                          "SavePath", "pvs", "", "");
  // The folder is already in the request before DoModal runs.
  EXPECT_EQ(next.GetRequest().initialFolder, "/home/me/Courses/Links");
  // The value name "OpenPath" sets this dialog apart; nothing was stored under it, so the initial
  // folder is empty.
  CPathSavingFileDlg other(dialogs, FileDialogKind::Open, ApplicationSettingsKey(backend), "Paths",
                           "OpenPath", "pvs", "", "");
  EXPECT_EQ(other.GetRequest().initialFolder, "");
}

// The path is cut at its last separator. With no separator the text comes back unchanged, and a
// trailing separator is simply dropped.
TEST(PathSavingFileDlg, FolderOfPath) {
  EXPECT_EQ(FolderOfPath("/home/me/Courses/links.pvs"), "/home/me/Courses");
  EXPECT_EQ(FolderOfPath("/links.pvs"), "/") << "the top folder keeps its separator";
  EXPECT_EQ(FolderOfPath("links.pvs"), "links.pvs");
  EXPECT_EQ(FolderOfPath("/home/me/Courses/"), "/home/me/Courses");
}

}  // namespace
