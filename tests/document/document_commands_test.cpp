/*
 * Checks the menu commands that the document handles itself. OnUpdateCommand fills in the state of
 * an item and OnCommand carries the command out; both return false for a command that is not the
 * document's. The tests send commands and then look at the course, the item states and what the
 * fake host was told.
 */
#include <gtest/gtest.h>

#include "app/command_table.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_recent_file_list.h"
#include "memory_settings_backend.h"

namespace {

class DocumentCommands : public ::testing::Test {
 protected:
  FakeDocumentHost host;
  FakeMessageBox messages;
  FakeFileDialogs dialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc doc{{host, messages, dialogs, recent, settings}};

  // Fails the test when the document does not know the command, but still returns the default
  // state.
  SCommandState State(int id) {
    SCommandState state;
    EXPECT_TRUE(doc.OnUpdateCommand(id, state)) << id;
    return state;
  }
};

TEST_F(DocumentCommands, UndoAndRedoItemsFollowTheHistory) {
  EXPECT_FALSE(State(ID_EDIT_UNDO).enabled);
  EXPECT_EQ(State(ID_EDIT_UNDO).text, "Undo");
  std::unique_ptr<CUndoAction> action;
  ASSERT_TRUE(doc.GetCourse().SelectHole(4, &action));
  // Pushed straight into the history, so there is a step to undo without a commit by the document.
  doc.GetUndoHistory().PushEdit(std::move(action));
  EXPECT_TRUE(State(ID_EDIT_UNDO).enabled);
  EXPECT_EQ(State(ID_EDIT_UNDO).text, "Undo 'change hole'");

  EXPECT_TRUE(doc.OnCommand(ID_EDIT_UNDO));
  EXPECT_EQ(doc.GetCourse().currentHole, 0);
  EXPECT_EQ(State(ID_EDIT_REDO).text, "Redo 'change hole'");
  EXPECT_EQ(host.hints.back(), UpdateHint::UndoRedo);
  EXPECT_TRUE(doc.OnCommand(ID_EDIT_REDO));
  EXPECT_EQ(doc.GetCourse().currentHole, 4);
}

TEST_F(DocumentCommands, WholeCourseTogglesItsCheckMark) {
  EXPECT_FALSE(State(ID_WHOLE_COURSE).checked);
  EXPECT_TRUE(doc.OnCommand(ID_WHOLE_COURSE));
  EXPECT_TRUE(State(ID_WHOLE_COURSE).checked);
  EXPECT_EQ(host.hints.back(), UpdateHint::Course);
}

TEST_F(DocumentCommands, FileCommandsAreAlwaysAvailableAndOthersAreNotTheirs) {
  for (const int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT}) {
    EXPECT_TRUE(State(id).enabled) << id;
  }
  SCommandState state;
  EXPECT_FALSE(doc.OnUpdateCommand(ID_ZOOM_IN, state));
  EXPECT_FALSE(doc.OnCommand(ID_ZOOM_IN));
}

TEST_F(DocumentCommands, ExitOnAnUnmodifiedCourseAsksToClose) {
  EXPECT_TRUE(doc.OnCommand(ID_APP_EXIT));
  // Exit closes nothing by itself: the document asks the host to close.
  EXPECT_EQ(host.closeRequests, 1);
  EXPECT_TRUE(messages.questions.empty());
}

}  // namespace
