/*
 * Runs the Qt file dialogs for real and checks the path, title and type list that come out of
 * them. A test fills a request, queues what will be done in each expected window in a
 * ModalAnswers, and calls Show, which opens the dialog inside ModalAnswers::Run. The replies have
 * to be queued before that, because they act while the dialog is open. They reach into the widgets
 * of Qt's own dialog, and the result comes back as a path, or as no value when the dialog is
 * rejected.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "document/holmark_doc.h"
#include "modal_answers.h"
#include "qt/qt_platform.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The save dialog of course files as the document asks for it, in a folder of its own.
class FileDialogs : public ::testing::Test {
 protected:
  FileDialogRequest SaveRequest() const {
    FileDialogRequest request;
    // Tests that need another title or type change a copy of this request, so the rest stays equal
    // between them.
    request.kind = FileDialogKind::Save;
    request.initialFolder = folder.path.string();
    request.defaultExtension = "pvs";
    request.filter = CHolmarkDoc::kSaveFilter;
    request.overwritePrompt = true;
    return request;
  }

  // Chooses the file type from the dialog's list as the keyboard does, moving down from the
  // type shown, then types the name and presses Save.
  static ModalAnswers::Reply ChooseTypeAndName(int stepsDown, QString name) {
    // The steps and the name are captured by value, because the reply runs after this function has
    // returned. A failed ASSERT inside leaves only the lambda.
    return [stepsDown, name](QWidget& window) {
      auto* dialog = ModalAs<QFileDialog>(window);
      ASSERT_NE(dialog, nullptr);
      // The three object names used here belong to the child widgets of Qt's own file dialog; a
      // native system dialog has none of them.
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      // Key presses make the combo box emit activated, as a user's choice does. Setting the index
      // from code would not emit it, and the dialog would go on using the old type.
      for (int i = 0; i < stepsDown; ++i) QTest::keyClick(types, Qt::Key_Down);
      auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(field, nullptr);
      // The name goes in after the type, because a save dialog may replace the extension of a name
      // already in the field when its type changes.
      field->setText(name);
      dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    };
  }

  std::optional<std::string> Show(const FileDialogRequest& request, ModalAnswers& windows) {
    std::optional<std::string> chosen;
    windows.Run([&] { chosen = dialogs.Show(request); });
    return chosen;
  }

  TempFolder folder;
  CQtFileDialogs dialogs;
};

TEST_F(FileDialogs, ATypedNameTakesTheExtensionOfTheChosenType) {
  const struct {
    int stepsDown;
    const char* typed;
    const char* saved;
  } cases[] = {
      {0, "wensley", "wensley.pvs"},
      {1, "wensley", "wensley.pvsx"},
      {2, "wensley", "wensley.pvsb"},
      // Every file: the dialog's own default.
      {3, "wensley", "wensley.pvs"},
      // A name with an extension keeps it.
      {1, "wensley.pvsb", "wensley.pvsb"},
  };
  // Only one reply is queued per case although the request asks before replacing. Choosing a path
  // is expected to create no file, so wensley.pvs can come up twice without a question.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " as type " + std::to_string(c.stepsDown));
    ModalAnswers windows;
    windows.Then("the save dialog", ChooseTypeAndName(c.stepsDown, c.typed));
    EXPECT_EQ(Show(SaveRequest(), windows), (folder.path / c.saved).string());
  }
}

TEST_F(FileDialogs, TheQuestionBeforeReplacingNamesTheFileOfTheChosenType) {
  // The stream is a temporary, closed at the end of this statement, so the file is on disk before
  // the dialog looks for it.
  std::ofstream(folder.path / "wensley.pvsx") << "old";
  QString question;
  ModalAnswers windows;
  windows.Then("the save dialog", ChooseTypeAndName(1, "wensley"));
  // Replies are given in the order queued: the save dialog first, then the question that pressing
  // Save raises.
  windows.Then("the question whether to replace the file", [&question](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    ASSERT_NE(box, nullptr);
    question = box->text();
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(Show(SaveRequest(), windows), (folder.path / "wensley.pvsx").string());
  // The space after the name matters: without it a doubled extension such as wensley.pvsx.pvs
  // would pass as well.
  EXPECT_TRUE(question.startsWith("wensley.pvsx ")) << question.toStdString();
}

TEST_F(FileDialogs, OpensWithItsTitleAndTheTypeAsked) {
  FileDialogRequest request = SaveRequest();
  request.title = "Export selected holes";
  // Types count from zero, so 2 is the third of the list, the one that gives .pvsb.
  request.initialType = 2;
  QString title;
  QString shownType;
  ModalAnswers windows;
  windows.Then("the save dialog", [&](QWidget& window) {
    auto* dialog = ModalAs<QFileDialog>(window);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    shownType = dialog->selectedNameFilter();
    // With no steps down the preselected type stays, so the extension of the result shows that it
    // is in force and not merely displayed.
    ChooseTypeAndName(0, "wensley")(window);
  });
  EXPECT_EQ(Show(request, windows), (folder.path / "wensley.pvsb").string());
  EXPECT_EQ(title, "Export selected holes");
  EXPECT_EQ(shownType, "Pinvale BEBin files (*.pvsb)");
}

TEST_F(FileDialogs, TheOpenDialogShowsEveryCourseFileFirst) {
  FileDialogRequest request;
  request.filter = CHolmarkDoc::kOpenFilter;
  request.initialFolder = folder.path.string();
  QStringList types;
  QString title;
  ModalAnswers windows;
  windows.Then("the open dialog", [&](QWidget& window) {
    auto* dialog = ModalAs<QFileDialog>(window);
    ASSERT_NE(dialog, nullptr);
    types = dialog->nameFilters();
    title = dialog->windowTitle();
    // Rejecting the dialog is what makes Show return no value below.
    dialog->reject();
  });
  EXPECT_EQ(Show(request, windows), std::nullopt);
  EXPECT_EQ(types, QStringList({"Course files (*.pvs *.pvsx *.pvsb)", "Pinvale files (*.pvs)",
                                "Pinvale XML files (*.pvsx)", "Pinvale BEBin files (*.pvsb)",
                                "All Files (*)"}));
  // The request carries no title, so the dialog has to supply one; its wording depends on the
  // system and is not compared.
  EXPECT_FALSE(title.isEmpty()) << "the system's own title";
}

}  // namespace
