/*
 * Drives the marker import dialogs through their Qt widgets and checks what reaches the document.
 * One test works on the marker dialog alone; the rest share a fixture that wires a document, a
 * course view and fakes together, so that a command sent to the view opens a dialog and an import
 * ends up in the current hole, the undo history and the view's picture. Answers to file choosers
 * and modal windows are queued before the command that asks for them. Closed dialogs are deleted
 * through the event loop, so tests that check for their end push the deferred deletions through
 * first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "fake_document_host.h"
#include "fake_file_dialogs.h"
#include "fake_message_box.h"
#include "fake_readout_sink.h"
#include "fake_recent_file_list.h"
#include "fake_set_height_window.h"
#include "hole_builder.h"
#include "import/google_earth_dlg.h"
#include "import_fixtures.h"
#include "memory_settings_backend.h"
#include "modal_answers.h"
#include "model/marker_type_list.h"
#include "qt/holmark_view.h"
#include "qt/import_options_widget.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_google_earth_window.h"
#include "qt/qt_import_markers_window.h"
#include "temp_folder.h"
#include "view/course_view_logic.h"

namespace {

// The dialog must own a button box, as the result of the search is used without a check.
QAbstractButton* OkButton(QDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

TEST(ImportMarkersDlg, ShowsThePanelAndClosesOnOkOnlyWithAType) {
  // The 2 is the marker count, which comes back in the count line below.
  CQtImportMarkersWindow dialog(true, 2, nullptr);
  dialog.show();
  CImportOptionsWidget& options = dialog.Options();
  EXPECT_EQ(dialog.windowTitle(), "Import markers");
  EXPECT_EQ(options.CountLine()->text(), "Importing 2 markers");
  EXPECT_EQ(options.Button(IDC_OUT_OF_BOUNDS)->text(), "Out of bounds");
  // Two markers are enough for a joined line but not for a filled area. Closed is off as well
  // until a display that can use it is picked.
  EXPECT_TRUE(options.Button(IDC_JOINED)->isEnabled());
  EXPECT_FALSE(options.Button(IDC_FLOOD_FILLED)->isEnabled());
  EXPECT_FALSE(options.Button(IDC_CLOSED)->isEnabled());

  // With no type picked, Ok must leave the dialog open and the result empty.
  OkButton(dialog)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Result());

  // Joined has to come before Closed: Closed starts disabled, and click() on a disabled button
  // does nothing. Picking Green last replaces Water but must leave the display choice and the
  // Closed tick alone.
  options.Button(IDC_WATER)->click();
  options.Button(IDC_JOINED)->click();
  options.Button(IDC_CLOSED)->click();
  options.Button(IDC_GREEN)->click();
  EXPECT_FALSE(options.Button(IDC_WATER)->isChecked());
  EXPECT_TRUE(options.Button(IDC_CLOSED)->isChecked());
  OkButton(dialog)->click();
  EXPECT_FALSE(dialog.isVisible());
  // The lower-case result() is QDialog's own exit code, while Result() holds the import choice.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Result(), (SImportChoice{MarkerType::Grn, DisplayMode::Joined, true}));
}

// The course view with its import commands, told of every change the document makes.
class ImportThroughTheView : public ::testing::Test, public FakeDocumentHost {
 protected:
  // The services are handed over before any command can run. Adding the view's logic to the
  // document lets document updates reach the view, and the fixed size gives Pixels() a picture to
  // count in.
  ImportThroughTheView() {
    view.SetImportServices(messages, fileDialogs, settings);
    document.AddView(view.Logic());
    view.resize(400, 300);
    view.show();
  }

  // Looked up on each call, so it follows a change of the current hole.
  CHole& Hole() { return *document.GetCourse().GetCurrentHole(); }
  // Counts the pixels of the view that have exactly the type's colour; blended edge pixels do not
  // count. RGB32 makes pixel() return full alpha, as qRgb() does, so the two values can be
  // compared directly.
  int Pixels(MarkerType type) {
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const SRgb c = MarkerTypeInfo(type).colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(c.r, c.g, c.b);
    }
    return count;
  }

  // Opens the Google Earth dialog on the survey.
  CQtGoogleEarthWindow* OpenDialog() {
    path = (folder.path / "survey.kml").string();
    // The temporary stream closes at the end of this statement, so the whole survey is on disk
    // before the command reads it.
    std::ofstream(path) << kSurveyKml;
    fileDialogs.answers.push_back(path);
    view.OnCommand(ID_GOOGLE_EARTH_IMPORT);
    // Null when no dialog came up. The dialog is a child of the view, which is how the tests find
    // it again.
    return view.findChild<CQtGoogleEarthWindow*>();
  }

  // Walks down from the file's item, one name per level: {"Hole 1", "Green 1"} gives the child
  // "Green 1" of "Hole 1". If two children share a name the last one wins. A missing name records
  // a failure and returns the deepest item reached, so callers need no null check.
  QTreeWidgetItem* Item(QTreeWidget* tree, const QStringList& names) {
    QTreeWidgetItem* item = tree->topLevelItem(0);
    for (const QString& name : names) {
      QTreeWidgetItem* found = nullptr;
      for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name) found = item->child(i);
      }
      if (!found) {
        ADD_FAILURE() << "no item " << name.toStdString();
        return item;
      }
      item = found;
    }
    return item;
  }

  // The order of these members matters. Each is built after the ones it refers to, the document
  // after the fakes and the view after the document, and destruction runs backwards, so the view
  // goes first.
  TempFolder folder;
  std::string path;
  FakeMessageBox messages;
  FakeFileDialogs fileDialogs;
  FakeRecentFileList recent;
  MemorySettingsBackend settings;
  CHolmarkDoc document{{*this, messages, fileDialogs, recent, settings}};
  CHolmarkApp app{settings};
  FakeReadoutSink readouts;
  CQtClipboard clipboard;
  FakeSetHeightWindow heightDialog;
  CHolmarkView view{document, app, readouts, clipboard, heightDialog};
};

TEST_F(ImportThroughTheView, ClipboardLineImportsAsAClosedWaterLine) {
  AddReference(Hole());
  // Three points on the first line and one on the second. The dialog counts 3, so the second line
  // adds nothing to the import.
  QGuiApplication::clipboard()->setText("0.1,0.9,50 0.1004,0.9,50 0.1004,0.9003,50\n9,9,9");
  ModalAnswers windows;
  // The dialog is modal, so the command does not return until it closes; the handler that answers
  // it is therefore set up beforehand.
  windows.Then("the marker import dialog", [](QWidget& window) {
    auto* dialog = ModalAs<CQtImportMarkersWindow>(window);
    // A failed ASSERT here leaves just this handler, not the test.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Options().CountLine()->text(), "Importing 3 markers");
    // Joined comes before Closed, which is disabled until then.
    for (ImportControl id : {IDC_WATER, IDC_JOINED, IDC_CLOSED})
      dialog->Options().Button(id)->click();
    OkButton(*dialog)->click();
  });
  windows.Run([&] { EXPECT_TRUE(view.OnCommand(ID_CLIPBOARD_IMPORT)); });
  const auto layout = Hole().GetTypeList(MarkerType::Wat)->GetLayout();
  // One set holding all three markers, not three sets of one. The ASSERT also guards the uses of
  // layout[0] below.
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0].displayMode, DisplayMode::Joined);
  EXPECT_TRUE(layout[0].closed);
  EXPECT_EQ(layout[0].markerIds.size(), 3u);
  EXPECT_EQ(document.GetUndoHistory().GetUndoDescription(), "add marker(s)");
  EXPECT_GT(Pixels(MarkerType::Wat), 0);
}

TEST_F(ImportThroughTheView, GoogleEarthDialogShowsTheTreeAndImportsIntoTheView) {
  CQtGoogleEarthWindow* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // Being modeless, the dialog stays open beside the view, and the test goes on working with both.
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "Google Earth import");
  QTreeWidget* tree = dialog->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), path);
  QStringList top;
  for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i) {
    top << tree->topLevelItem(0)->child(i)->text(0);
  }
  // Numbers are ordered by value, so "10" follows "2"; plain text order would put it between "1"
  // and "2".
  EXPECT_EQ(top,
            QStringList({"1", "2", "10", "Bunker", "Grouped", "Hole 1", "Lake", "Note", "Pin"}));
  EXPECT_FALSE(dialog->ImportButton()->isEnabled());

  // Into an empty hole the first import is its reference.
  tree->setCurrentItem(Item(tree, {"Hole 1", "Reference 1"}));
  CImportOptionsWidget& options = dialog->Options();
  // Reference is already ticked and the other types are off, so Import can be pressed without
  // choosing anything.
  EXPECT_TRUE(options.Button(IDC_REFERENCE)->isChecked());
  EXPECT_FALSE(options.Button(IDC_GREEN)->isEnabled());
  dialog->ImportButton()->click();
  EXPECT_TRUE(Hole().HasReference());

  // The hole now has its reference, so the same panel must offer the other types and start with
  // nothing ticked.
  tree->setCurrentItem(Item(tree, {"Hole 1", "Green 1"}));
  EXPECT_EQ(options.CountLine()->text(), "Importing 4 markers");
  EXPECT_TRUE(dialog->ImportButton()->isEnabled());
  // The ticked button of a group of radio buttons goes off when the panel says so.
  EXPECT_FALSE(options.Button(IDC_REFERENCE)->isChecked());
  EXPECT_FALSE(options.Button(IDC_INDIVIDUAL)->isChecked());
  // Taken before the import, so that green already in the picture is not counted as imported.
  const int greenBefore = Pixels(MarkerType::Grn);
  options.Button(IDC_GREEN)->click();
  options.Button(IDC_FLOOD_FILLED)->click();
  dialog->ImportButton()->click();
  EXPECT_EQ(document.GetUndoHistory().GetUndoDescription(), "add marker(s)");
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Grn)->MarkerCount(), 4);
  // After an import the panel empties until another item is chosen, so a second press cannot add
  // the same markers twice.
  EXPECT_FALSE(dialog->ImportButton()->isEnabled());
  EXPECT_TRUE(options.CountLine()->text().isEmpty());
  EXPECT_GT(Pixels(MarkerType::Grn), greenBefore);

  // A second command leaves the one dialog as it is.
  view.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  EXPECT_EQ(view.findChildren<CQtGoogleEarthWindow*>().size(), 1);
}

TEST_F(ImportThroughTheView, GpsDialogOpensBesideGoogleEarthAndImportsATrackAsAJoinedFairway) {
  AddReference(Hole());
  CQtGoogleEarthWindow* earth = OpenDialog();
  ASSERT_NE(earth, nullptr);
  // Queued after OpenDialog() has used up its own answer, so this path goes to the GPS command.
  fileDialogs.answers.push_back(std::string(HOLMARK_SOURCE_DIR) +
                                "/tests/import/data/larchbrook-1.1.gpx");
  view.OnCommand(ID_GPS_IMPORT);
  const auto dialogs = view.findChildren<CQtGoogleEarthWindow*>();
  ASSERT_EQ(dialogs.size(), 2);
  // Both windows are of one class and the test does not rely on the order of findChildren(), so
  // the GPS one is whichever is not the first dialog.
  CQtGoogleEarthWindow* gps = dialogs[0] == earth ? dialogs[1] : dialogs[0];
  EXPECT_TRUE(gps->isVisible());
  EXPECT_EQ(gps->windowTitle(), "GPS import");
  EXPECT_EQ(earth->windowTitle(), "Google Earth import");
  QTreeWidget* tree = gps->Tree();
  QStringList groups;
  for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i) {
    groups << tree->topLevelItem(0)->child(i)->text(0);
  }
  EXPECT_EQ(groups, QStringList({"Waypoints", "Tracks", "Routes"}));

  tree->setCurrentItem(Item(tree, {"Tracks", "Hole 1 fairway"}));
  CImportOptionsWidget& options = gps->Options();
  EXPECT_EQ(options.CountLine()->text(), "Importing 4 markers");
  const int fairwayBefore = Pixels(MarkerType::Fway);
  options.Button(IDC_FAIRWAY)->click();
  options.Button(IDC_JOINED)->click();
  gps->ImportButton()->click();
  const auto layout = Hole().GetTypeList(MarkerType::Fway)->GetLayout();
  // The whole track becomes a single joined set of four markers.
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0].displayMode, DisplayMode::Joined);
  EXPECT_EQ(layout[0].markerIds.size(), 4u);
  EXPECT_GT(Pixels(MarkerType::Fway), fairwayBefore);

  // Both dialogs follow the current hole.
  document.GetCourse().SelectHole(3, kNoUndo);
  // SelectHole() changes the model; this update is what carries the new hole to the dialogs.
  document.UpdateAllViews(UpdateHint::Hole);
  EXPECT_EQ(gps->Logic().Hole(), document.GetCourse().GetHole(3));
  EXPECT_EQ(earth->Logic().Hole(), document.GetCourse().GetHole(3));
}

TEST_F(ImportThroughTheView, EscapeClosesTheDialogWhichReopensWhereItWas) {
  // A QPointer turns null when its object is deleted, which lets the test see the dialog go.
  QPointer<CQtGoogleEarthWindow> dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  dialog->setGeometry(120, 140, 640, 420);
  // Read back rather than assumed, as the window system may adjust the requested rectangle.
  const QRect where = dialog->geometry();
  QTest::keyClick(dialog, Qt::Key_Escape);
  // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  const auto stored =
      settings.values.find({"SOFTWARE\\Brackenfold\\Pinvale\\General", "GoogleEarthPosition"});
  ASSERT_NE(stored, settings.values.end());

  // A new object, since the first was deleted; its place can come only from the settings.
  dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->geometry(), where);
}

TEST_F(ImportThroughTheView, DoubleClickOnTheFileItemAsksForAnotherFile) {
  QPointer<CQtGoogleEarthWindow> dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QTreeWidget* tree = dialog->Tree();
  QTreeWidgetItem* file = tree->topLevelItem(0);
  tree->setCurrentItem(file);
  const QRect rect = tree->visualItemRect(file);
  // An empty answer stands for a cancelled file chooser.
  fileDialogs.answers.push_back(std::nullopt);
  // Item views take mouse events on their viewport, and visualItemRect() uses the viewport's
  // coordinates.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  QCoreApplication::processEvents();
  // One request came from OpenDialog() and one from the double click.
  EXPECT_EQ(fileDialogs.requests.size(), 2u);
  // Cancelled: the dialog closes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
}

TEST_F(ImportThroughTheView, CancellingTheFileLeavesNoDialog) {
  fileDialogs.answers.push_back(std::nullopt);
  view.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.findChildren<CQtGoogleEarthWindow*>().isEmpty());
  // Never shown, it has no place of its own to come back to.
  EXPECT_EQ(
      settings.values.count({"SOFTWARE\\Brackenfold\\Pinvale\\General", "GoogleEarthPosition"}),
      0u);
  // The command works again.
  EXPECT_NE(OpenDialog(), nullptr);
}

TEST_F(ImportThroughTheView, TheDialogsMessagesShowOverItOnceTheSelectionHasMoved) {
  // With a reference in place no type is ticked beforehand, which the last part of this test
  // needs.
  AddReference(Hole());
  CQtGoogleEarthWindow* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  QTreeWidget* tree = dialog->Tree();
  tree->setCurrentItem(Item(tree, {"Hole 1", "Green 1"}));
  QTreeWidgetItem* pin = Item(tree, {"Pin"});

  // What a message box showed, copied while it was open, since the box is gone afterwards.
  struct SShown {
    QString text;
    QString detail;
    QWidget* over = nullptr;
    QList<QTreeWidgetItem*> selected;
  };
  // Makes a handler that fills the given record and closes the box. It keeps a reference to the
  // record, which must therefore outlive the Run() that calls the handler.
  const auto read = [tree](SShown& shown) {
    return [tree, &shown](QWidget& window) {
      auto* box = ModalAs<QMessageBox>(window);
      ASSERT_NE(box, nullptr);
      shown = {box->text(), box->informativeText(), box->parentWidget(), tree->selectedItems()};
      box->close();
    };
  };
  SShown empty;
  ModalAnswers windows;
  windows.Then("the message that Pin holds no markers", read(empty));
  // Clicked: the tree moves its current item before its selection.
  windows.Run([&] {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pin).center());
  });
  EXPECT_EQ(empty.text, "No markers found");
  EXPECT_EQ(empty.detail, "\"Pin\" holds no positions that can be imported.");
  EXPECT_EQ(empty.over, dialog);
  // A message shown straight from the change of current item would still find "Green 1" selected
  // here.
  EXPECT_EQ(empty.selected, QList<QTreeWidgetItem*>({pin})) << "the placemark named is shown";
  EXPECT_TRUE(messages.Silent()) << "nothing over the main window";

  SShown missing;
  tree->setCurrentItem(Item(tree, {"Lake"}));
  windows.Then("the message that no type was chosen", read(missing));
  windows.Run([&] { dialog->ImportButton()->click(); });
  EXPECT_EQ(missing.text, "Choose a type for the markers");
  EXPECT_EQ(missing.over, dialog);
  // The reference was added without an undo entry, so an empty history shows that the refused
  // import changed nothing.
  EXPECT_TRUE(document.GetUndoHistory().IsUndoEmpty());
}

TEST_F(ImportThroughTheView, PlacemarksShowTheirShapeAndTheChoicesAreRadioButtons) {
  AddReference(Hole());
  CQtGoogleEarthWindow* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  QTreeWidget* tree = dialog->Tree();
  // Icons cannot be compared directly, so each is rendered to a 16 by 16 image.
  const auto icon = [&](const QStringList& names) {
    return Item(tree, names)->icon(0).pixmap(16, 16).toImage();
  };
  const QImage area = icon({"Hole 1", "Green 1"});
  const QImage line = icon({"Hole 1", "Fairway 1"});
  const QImage point = icon({"Hole 1", "Tee 1"});
  const QImage unknown = icon({"Note"});
  // From here on this name hides the fixture's temporary folder.
  const QImage folder = icon({"Hole 1"});
  const std::vector<QImage> kinds = {area, line, point, unknown, folder};
  // Compares each pair once, ten comparisons for the five kinds.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    for (std::size_t k = i + 1; k < kinds.size(); ++k) {
      EXPECT_NE(kinds[i], kinds[k]) << "kinds " << i << " and " << k << " look alike";
    }
  }
  EXPECT_EQ(icon({"Hole 1", "Reference 1"}), point) << "points look alike";
  EXPECT_EQ(icon({"Grouped"}), point) << "separate markers in one placemark are points";

  CImportOptionsWidget& options = dialog->Options();
  const struct {
    ImportControl id;
    QAccessible::Role role;
  } roles[] = {{IDC_REFERENCE, QAccessible::RadioButton},
               {IDC_OTHER, QAccessible::RadioButton},
               {IDC_INDIVIDUAL, QAccessible::RadioButton},
               {IDC_FLOOD_FILLED, QAccessible::RadioButton},
               {IDC_CLOSED, QAccessible::CheckBox}};
  for (const auto& r : roles) {
    // The role is what assistive software is told, whatever the style draws.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(options.Button(r.id));
    ASSERT_NE(button, nullptr) << r.id;
    EXPECT_EQ(button->role(), r.role) << options.Button(r.id)->text().toStdString();
  }

  // The arrow keys move the tick within a group, as the panel records it.
  tree->setCurrentItem(Item(tree, {"Hole 1", "Green 1"}));
  options.Button(IDC_GREEN)->click();
  options.Button(IDC_JOINED)->click();
  dialog->activateWindow();
  // Keyboard focus needs an active window; without it the arrow key below would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  options.Button(IDC_GREEN)->setFocus();
  QTest::keyClick(options.Button(IDC_GREEN), Qt::Key_Down);
  EXPECT_TRUE(options.Button(IDC_TEE)->isChecked());
  EXPECT_FALSE(options.Button(IDC_GREEN)->isChecked());
  EXPECT_TRUE(options.Button(IDC_JOINED)->isChecked()) << "the display group is a group of its own";
  // The panel's own record must agree with the ticks, so a change made by keyboard has to reach it
  // just as a click does.
  EXPECT_EQ(dialog->Logic().Panel().Choice(MissingDisplay::ImportNothing),
            (SImportChoice{MarkerType::Tee, DisplayMode::Joined, false}));
}

}  // namespace
