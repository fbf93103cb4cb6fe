/*
 * Runs the whole editor with a short autosave interval and checks when recovery copies appear,
 * when they vanish and how they are offered again. Settings and the sample course are put in the
 * test's folder before Start() launches the editor, which then works with real timers. The tests
 * edit the document through PlantTree() and wait in Qt's event loop until HasCopy() sees the file.
 * A killed editor is imitated by saving its recovery folder before a clean end and putting it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <set>

#include "application_fixture.h"
#include "modal_answers.h"
#include "model/course.h"
#include "qt/holmark_view.h"

namespace fs = std::filesystem;

namespace {

// A whole editor with autosave after one second, so that the test waits for the real timer.
class Recovery : public Application {
 protected:
  void SetUp() override {
    recoveryFolder = folder.path / "recovery";
    CSettingsFileBackend settings(SettingsFileLocation(folder.path.c_str(), nullptr),
                                  "SOFTWARE\\Brackenfold\\Pinvale");
    // This must be in the settings file before the editor starts.
    ASSERT_TRUE(settings.WriteValue("SOFTWARE\\Brackenfold\\Pinvale\\Preferences",
                                    "AutosaveSeconds", std::uint32_t{1}));
    sample = folder.path / "heathmoor.pvs";
    fs::copy_file(fs::path(HOLMARK_SOURCE_DIR) / "examples" / "heathmoor.pvs", sample);
  }

  std::set<std::string> RecoveryFiles() const { return FileNamesIn(recoveryFolder); }
  // Looks for .json names alone, since the folder may hold other files, such as a lock, before any
  // copy is written.
  bool HasCopy() const {
    for (const std::string& name : RecoveryFiles()) {
      if (name.ends_with(".json")) return true;
    }
    return false;
  }

  // A tree beside the first hole's reference, as an edit of the course view would be.
  static void PlantTree(CHolmarkApplication& app) {
    // AddMarker() hands back the undo action, and Commit() takes it over, so the edit goes through
    // the document like a user's. A failed ASSERT leaves only this function; the calling test goes
    // on.
    CHole& hole = *app.Document().GetCourse().GetHole(0);
    const CMarker& reference = hole.GetTypeList(MarkerType::Ref)->sets[0]->markers[0];
    CMarker tree(reference.latitude + 1e-6, reference.longitude, reference.altitude);
    std::unique_ptr<CUndoAction> action;
    ASSERT_NE(hole.AddMarker(MarkerType::Tree, tree, false, &action), 0);
    ASSERT_TRUE(app.Document().Commit(std::move(action), UpdateHint::ViewEdit));
  }

  fs::path sample;
};

TEST_F(Recovery, TheChangesOfAKilledEditorComeBackAtTheNextStart) {
  auto app = Start({sample.string()});
  const int trees =
      app->Document().GetCourse().GetHole(0)->GetTypeList(MarkerType::Tree)->MarkerCount();
  PlantTree(*app);
  // The wait keeps the event loop running, without which the autosave timer could not fire.
  ASSERT_TRUE(QTest::qWaitFor([this] { return HasCopy(); }, 10000)) << "no copy written";

  // A kill leaves the files behind with their lock let go; a clean end takes them away.
  const fs::path left = folder.path / "left";
  // The copy has to be taken while the editor still runs, because its clean end empties the
  // folder.
  fs::copy(recoveryFolder, left);
  app.reset();
  EXPECT_TRUE(RecoveryFiles().empty()) << "a clean end leaves no copy";
  // A directory cannot be renamed onto one that still has files in it, so the old folder is
  // removed first.
  fs::remove_all(recoveryFolder);
  fs::rename(left, recoveryFolder);

  QString question;
  QString detail;
  ModalAnswers windows;
  // A failed ASSERT in here leaves just this reply. The box then stays open, and ModalAnswers
  // reports it and closes it at its deadline.
  windows.Then("the offer to restore the copy", [&](QWidget& window) {
    auto* box = ModalAs<QMessageBox>(window);
    ASSERT_NE(box, nullptr);
    question = box->text();
    detail = box->informativeText();
    QPushButton* restore = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == "&Restore") restore = qobject_cast<QPushButton*>(button);
    }
    ASSERT_NE(restore, nullptr) << "no Restore button";
    restore->click();
  });
  // Start() does not return while the question is open, so it has to run inside Run(), which
  // answers it.
  windows.Run([&] { app = Start(); });
  EXPECT_TRUE(question.startsWith("Unsaved changes to heathmoor.pvs were kept"))
      << question.toStdString();
  EXPECT_TRUE(detail.contains(QString::fromStdString(sample.string()))) << detail.toStdString();

  const CCourse& course = app->Document().GetCourse();
  EXPECT_EQ(course.GetHole(0)->GetTypeList(MarkerType::Tree)->MarkerCount(), trees + 1);
  // The restored course keeps the path of the original file, not that of the copy.
  EXPECT_EQ(course.filePath, sample.string());
  EXPECT_TRUE(course.IsModifiedDeep());
  EXPECT_EQ(Caption(app->Frame()), "heathmoor.pvs* - holmark")
      << "the restored changes are unsaved";
  EXPECT_TRUE(HasCopy()) << "the restored changes are in this editor's copy";
}

TEST_F(Recovery, NothingIsWrittenWhileAButtonIsHeld) {
  auto app = Start({sample.string()});
  QWindow* window = app->Frame().windowHandle();
  ASSERT_NE(window, nullptr);
  // The press goes to the native window, so the middle of the view is converted to the frame's
  // coordinates.
  const QPoint inView = app->CourseView().mapTo(&app->Frame(), app->CourseView().rect().center());
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inView);
  PlantTree(*app);
  // Twice the interval and more.
  QTest::qWait(2500);
  EXPECT_FALSE(HasCopy()) << "written in the middle of a gesture";
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inView);
  // No further edit is made: letting go of the button must be enough for the postponed copy to be
  // written.
  EXPECT_TRUE(QTest::qWaitFor([this] { return HasCopy(); }, 10000)) << "no copy written";
}

}  // namespace
