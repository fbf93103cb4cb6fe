#include "view/comments_owner.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "fake_comments_window.h"
#include "fake_desktop_shell.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "memory_settings_backend.h"
#include "temp_folder.h"
#include "view/comments_dlg.h"

namespace {

// The document with its views: the owner hears every hint, as the course view passes them on.
class CommentsOwner : public ::testing::Test, public FakeDocumentHost {
 protected:
  CommentsOwner() { doc.AddView(owner); }

  // The platform's part: a window that ends its dialog when it goes.
  void MakeDialog(CCommentsDlg*& slot) {
    ++created;
    window = std::make_unique<FakeCommentsWindow>();
    window->onDestroy = [this] {
      logic->OnDestroy();
      logic.reset();
    };
    logic = std::make_unique<CCommentsDlg>(slot, *window, shell, settings);
    logic->OnInitDialog();
  }

  void SelectHole(int index) {
    std::unique_ptr<CUndoAction> action;
    doc.GetCourse().SelectHole(index, &action);
    doc.Commit(std::move(action), UpdateHint::Hole);
  }
  // The user types into a field; the focus leaves it when the main window is clicked.
  void Type(CommentsControl control, const std::string& text) {
    window->focus = control;
    window->texts[control] = text;
  }
  void FocusLeaves() {
    const CommentsControl control = window->focus;
    window->focus = NoControl;
    logic->OnKillFocus(control);
  }

  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recentFiles;
  MemorySettingsBackend settings;
  FakeDesktopShell shell;
  CHolmarkDoc doc{DocumentServices{*this, messages, dialogs, recentFiles, settings}};
  CCommentsOwner owner{doc.GetCourse(), [this](CCommentsDlg*& slot) { MakeDialog(slot); }};
  std::unique_ptr<FakeCommentsWindow> window;
  std::unique_ptr<CCommentsDlg> logic;
  int created = 0;
};

TEST_F(CommentsOwner, CommentsOpensOneDialogShowingTheCurrentHole) {
  SCommandState state;
  ASSERT_TRUE(owner.OnUpdateCommand(ID_COMMENTS, state));
  EXPECT_TRUE(state.enabled);
  SelectHole(4);
  EXPECT_EQ(owner.Dialog(), nullptr);

  EXPECT_TRUE(owner.OnCommand(ID_COMMENTS));
  EXPECT_EQ(owner.Dialog(), logic.get());
  EXPECT_EQ(window->texts[HoleNumberLabel], "5");
  window->texts[HoleNumberLabel] = "changed by nobody";
  EXPECT_TRUE(owner.OnCommand(ID_COMMENTS));
  EXPECT_EQ(created, 1);
  // A second "Comments ..." neither makes a dialog nor fills the open one again.
  EXPECT_EQ(window->texts[HoleNumberLabel], "changed by nobody");
  EXPECT_FALSE(owner.OnCommand(ID_ZOOM_IN));

  // Closed, the next command makes a new one.
  logic->OnClose();
  EXPECT_EQ(owner.Dialog(), nullptr);
  EXPECT_TRUE(owner.OnCommand(ID_COMMENTS));
  EXPECT_EQ(created, 2);
}

TEST_F(CommentsOwner, ANameTypedBeforeAnotherHoleIsChosenGoesToTheHoleShown) {
  owner.OnCommand(ID_COMMENTS);
  SelectHole(2);
  EXPECT_EQ(window->texts[HoleNumberLabel], "3");
  Type(HoleNameField, "Bramble");
  // Clicking another thumbnail: the focus leaves the dialog before the hole list hears the
  // click.
  FocusLeaves();
  SelectHole(6);
  EXPECT_EQ(doc.GetCourse().GetHole(2)->name, "Bramble");
  EXPECT_EQ(doc.GetCourse().GetHole(6)->name, "");
  EXPECT_EQ(window->texts[HoleNumberLabel], "7");
  EXPECT_EQ(window->texts[HoleNameField], "");
}

TEST_F(CommentsOwner, RefreshesOnHoleCourseAndUndoHintsButNotOnPreferences) {
  owner.OnCommand(ID_COMMENTS);
  CCourse& course = doc.GetCourse();
  struct Case {
    UpdateHint hint;
    bool refreshed;
  };
  const Case cases[] = {{UpdateHint::Preferences, false},
                        {UpdateHint::Hole, true},
                        {UpdateHint::Course, true},
                        {UpdateHint::UndoRedo, true}};
  for (const Case& c : cases) {
    course.name = std::string("Course ") + UpdateHintName(c.hint);
    doc.UpdateAllViews(c.hint);
    EXPECT_EQ(window->texts[CourseNameField] == course.name, c.refreshed) << UpdateHintName(c.hint);
  }
  // Whole-course mode still shows the current hole.
  course.currentHole = 8;
  doc.SetWholeCourse(true);
  EXPECT_EQ(window->texts[HoleNumberLabel], "9");
}

TEST_F(CommentsOwner, ANameChangeIsSavedButNotUndone) {
  TempFolder folder;
  owner.OnCommand(ID_COMMENTS);
  SelectHole(2);
  Type(HoleNameField, "Bramble");
  FocusLeaves();
  // Undo takes back the choice of hole, not the name.
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCourse().currentHole, 0);
  EXPECT_EQ(doc.GetCourse().GetHole(2)->name, "Bramble");
  EXPECT_EQ(window->texts[HoleNumberLabel], "1");

  const std::string path = (folder.path / "named.pvs").string();
  dialogs.answers.push_back(path);
  doc.OnFileSave();
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  CCourse saved;
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Binary, bytes, saved, "named"));
  EXPECT_EQ(saved.GetHole(2)->name, "Bramble");
}

TEST_F(CommentsOwner, AnOwnerThatGoesFirstIsNotWrittenByItsDialog) {
  auto early = std::make_unique<CCommentsOwner>(doc.GetCourse(),
                                                [this](CCommentsDlg*& slot) { MakeDialog(slot); });
  early->OnCommand(ID_COMMENTS);
  early.reset();
  // The window closes after the view is gone; its logic must not reach the old slot.
  logic->OnClose();
  EXPECT_EQ(logic, nullptr);
}

}  // namespace
