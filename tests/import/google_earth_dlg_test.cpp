/*
 * Drives the import dialog from the menu command to the edit in the document, with fakes in place
 * of the file chooser, the windows, the message boxes and the settings. The chooser asks for its
 * file while the command runs, so each test queues an answer first and then issues the command.
 * After that a test selects a tree item, which loads markers into the dialog, clicks a type and a
 * display, and imports. Results are read from the hole's marker lists, the undo history and the
 * counters the fake window keeps. The KML tests write their own files, while most GPX tests read
 * stored survey files through the same dialog class.
 */
#include "import/google_earth_dlg.h"

#include <gtest/gtest.h>

#include "hole_builder.h"
#include "import/kml_source.h"
#include "import_editor.h"
#include "import_fixtures.h"
#include "model/marker.h"

namespace {

// Fixture for the KML side of the dialog. The fakes it uses, such as dialogs, fileDialogs,
// messages and settings, come from ImportEditor and are shared by the steps of one test.
class TreeImportTest : public ImportEditor {
 protected:
  // Opens the dialog on a file with the survey; false when it did not open.
  CGoogleEarthDlg& Open(const std::string& content = kSurveyKml) {
    // The file has to exist and its path has to be queued before the command is sent, because the
    // dialog asks for the file and loads it within that call.
    path = WriteFile("survey.kml", content);
    fileDialogs.answers.push_back(path);
    commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
    EXPECT_NE(dialogs.logic, nullptr);
    return *dialogs.logic;
  }

  // The item under the file item by its path of names.
  const SImportItem* Item(const CGoogleEarthDlg& dialog, const std::vector<std::string>& names) {
    // The walk starts at the file item, so an empty list of names returns the file item itself.
    const SImportItem* item = dialog.Tree();
    for (const std::string& name : names) {
      const SImportItem* found = nullptr;
      for (const SImportItem& child : item->children) {
        // The loop does not stop at a match, so among children of the same name the last one is
        // taken.
        if (child.text == name) found = &child;
      }
      // A missing name fails the test here but does not stop it. The null that is returned can
      // still be passed on to SelectItem, which changes nothing for it.
      if (!found) {
        ADD_FAILURE() << "no item " << name;
        return nullptr;
      }
      item = found;
    }
    return item;
  }

  // Stands for a click on an item in the tree. Selecting a placemark replaces the markers the
  // dialog holds, while a folder or the file item leaves them as they are.
  void Select(CGoogleEarthDlg& dialog, const std::vector<std::string>& names) {
    dialog.SelectItem(Item(dialog, names));
  }

  // Path of the file written last by Open. The file item shows it as its text, so expected
  // outlines start with it.
  std::string path;
};

TEST_F(TreeImportTest, OpensInTheRememberedFolderAndPlace) {
  // Both settings must be in place before Open, since the folder goes into the chooser's request
  // and the place is applied to the window during opening.
  settings.values[{kPathsKey, "GoogleEarth"}] = std::string("/surveys/2024");
  // The last four numbers are the left, top, right and bottom edges. The tenth, 640, is the right
  // edge checked below.
  settings.values[{kGeneralKey, "GoogleEarthPosition"}] =
      std::string("44,0,1,-1,-1,-1,-1,40,50,640,450");
  CGoogleEarthDlg& dialog = Open();

  ASSERT_EQ(fileDialogs.requests.size(), 1u);
  const FileDialogRequest& request = fileDialogs.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Open);
  EXPECT_EQ(request.initialFolder, "/surveys/2024");
  EXPECT_EQ(request.defaultExtension, "kml");
  EXPECT_EQ(request.initialFileName, "*.kml");
  EXPECT_EQ(request.filter, "Google Earth files (*.kml *.kmz)|*.kml;*.kmz|All Files (*.*)|*.*||");
  ASSERT_EQ(dialogs.window.placement.applied.size(), 1u);
  EXPECT_EQ(dialogs.window.placement.applied[0].right, 640);

  // The remembered folder is replaced by that of the chosen file, so the "/surveys/2024" set above
  // is gone after one opening.
  EXPECT_EQ(std::get<std::string>(settings.values[{kPathsKey, "GoogleEarth"}]),
            folder.path.string());
  EXPECT_EQ(dialog.Tree()->text, path);
  EXPECT_EQ(dialogs.window.treeChanges, 1);
  // A loaded tree alone is not enough to import: no placemark has been selected yet.
  EXPECT_FALSE(dialog.Panel().ImportButton().enabled);
  EXPECT_TRUE(messages.Silent());
}

TEST_F(TreeImportTest, ClosingRemembersThePlaceAndReopeningRestoresIt) {
  Open();
  // The place is read from the window when it closes, so it is changed before CloseTreeDialog.
  // ShowNormal appears as the 1 in the third position of the saved text.
  dialogs.window.placement.placement = {44, 0, ShowNormal, -1, -1, -1, -1, 100, 120, 700, 560};
  dialogs.CloseTreeDialog();
  EXPECT_EQ(std::get<std::string>(settings.values[{kGeneralKey, "GoogleEarthPosition"}]),
            "44,0,1,-1,-1,-1,-1,100,120,700,560");
  // The second opening reads back what the first one saved: left edge 100 from the eighth number.
  Open();
  ASSERT_EQ(dialogs.window.placement.applied.size(), 1u);
  EXPECT_EQ(dialogs.window.placement.applied[0].left, 100);
}

// Three kinds of broken content take the same path: one message, a tree with just the file item,
// and a dialog that stays open so that another file can be chosen.
TEST_F(TreeImportTest, AFileThatDoesNotLoadShowsTheMessageAndTheFileItem) {
  const std::vector<std::uint8_t> archive = ZipArchive({{"doc.kml", kSurveyKml}});
  // 1 << 20 is 1,048,576 blanks between two short tags. The text is well-formed XML, so the
  // failure expected for its archive has to come from something other than the markup.
  const std::string bomb = "<kml>" + std::string(std::size_t{1} << 20, ' ') + "</kml>";
  const std::vector<std::uint8_t> bombArchive = ZipArchive({{"doc.kml", bomb}});
  const std::string files[] = {
      "<kml><Folder>",
      std::string(archive.begin(), archive.begin() + static_cast<long>(archive.size() / 2)),
      std::string(bombArchive.begin(), bombArchive.end())};
  for (const std::string& content : files) {
    CGoogleEarthDlg& dialog = Open(content);
    EXPECT_EQ(dialogs.window.messages.errors,
              std::vector<std::string>{"Failed to load the Google Earth file"});
    EXPECT_EQ(Outline(*dialog.Tree()), path + "\n");
    EXPECT_FALSE(dialogs.window.closed);
    // The dialog has to be closed before the next round, because the command opens no second
    // dialog while one is open.
    dialogs.CloseTreeDialog();
  }
}

TEST_F(TreeImportTest, SelectingAPlacemarkSetsUpThePanelFoldersChangeNothing) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Green 1"});
  // The ring of the green repeats its first position at the end. The repeat is dropped when the
  // placemark is selected, so four markers are held and not five.
  EXPECT_EQ(dialog.HeldMarkerCount(), 4);
  EXPECT_EQ(dialog.Panel().CountLine(), "Importing 4 markers");
  EXPECT_TRUE(dialog.Panel().Control(IDC_FLOOD_FILLED).enabled);
  // Taken after the placemark was selected, so that any later difference can come only from the
  // folder, the file item or the null selection.
  const int panelChanges = dialogs.window.panelChanges;
  // The empty list of names stands for the file item. Neither it nor the folder may disturb the
  // markers already held.
  for (const std::vector<std::string>& names : {std::vector<std::string>{"Hole 1"}, {}}) {
    Select(dialog, names);
    EXPECT_EQ(dialog.HeldMarkerCount(), 4);
  }
  // A null item means that nothing is selected, which must leave the panel alone as well.
  dialog.SelectItem(nullptr);
  EXPECT_EQ(dialogs.window.panelChanges, panelChanges);
  EXPECT_EQ(dialog.Panel().CountLine(), "Importing 4 markers");
}

TEST_F(TreeImportTest, CancellingTheFileChooserRemembersNoPlace) {
  // The window was never on the screen: the place it tells is that of a window not yet placed.
  fileDialogs.answers.push_back(std::nullopt);
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  // The command has already finished with the dialog: it was closed from within its own opening,
  // so no logic is left to talk to.
  EXPECT_EQ(dialogs.logic, nullptr);
  EXPECT_TRUE(dialogs.window.closed);
  EXPECT_EQ(settings.values.count({kGeneralKey, "GoogleEarthPosition"}), 0u);
}

TEST_F(TreeImportTest, APlacemarkWithoutPositionsSaysNoMarkersFoundOverTheDialogNamingIt) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  // A placemark with positions is selected first, so that there are held markers which the failing
  // selection has to drop.
  Select(dialog, {"Hole 1", "Fairway 1"});
  Select(dialog, {"Pin"});
  // The message goes to the dialog's own message box. The main window's box, checked below, has to
  // stay silent.
  EXPECT_EQ(dialogs.window.messages.errors, std::vector<std::string>{"No markers found"});
  EXPECT_EQ(dialogs.window.messages.details,
            std::vector<std::string>{"\"Pin\" holds no positions that can be imported."});
  EXPECT_TRUE(messages.Silent()) << "nothing over the main window";
  // Nothing of the earlier placemark is left to import.
  EXPECT_EQ(dialog.HeldMarkerCount(), 0);
  EXPECT_FALSE(dialog.Panel().ImportButton().enabled);
}

// Follows the usual path once through: select, choose type, choose display, import. The single
// undo text and the single view hint show that the four markers arrive as one edit.
TEST_F(TreeImportTest, APolygonImportedAsAFloodFilledGreenIsOneEdit) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Green 1"});
  dialog.Click(IDC_GREEN);
  dialog.Click(IDC_FLOOD_FILLED);
  dialog.Import();

  const auto layout = Layout(0, MarkerType::Grn);
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0].displayMode, DisplayMode::FloodFilled);
  // The ring's repeated first position is not a fifth marker.
  EXPECT_EQ(layout[0].markerIds.size(), 4u);
  EXPECT_EQ(UndoText(), "Undo 'add marker(s)'");
  EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::ViewEdit});
  // A finished import gives up its markers and switches the button off, so a second click cannot
  // add the same markers again.
  EXPECT_EQ(dialog.HeldMarkerCount(), 0);
  EXPECT_FALSE(dialog.Panel().ImportButton().enabled);
  // The automatic target follows the new green.
  EXPECT_TRUE(Hole(0).HasTarget());
}

// The hole already has a reference, so the import moves it and adds none. This shows in the undo
// text and in the count, which stays at 1.
TEST_F(TreeImportTest, APlacemarkImportedAsReferenceMovesTheReferenceToItsFirstPosition) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Fairway 1"});
  dialog.Click(IDC_REFERENCE);
  // The joined display has no effect on a reference, which is a single marker: the first position
  // of the fairway is used and the rest are ignored.
  dialog.Click(IDC_JOINED);
  dialog.Import();
  EXPECT_EQ(UndoText(), "Undo 'move marker'");
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Ref)->MarkerCount(), 1);
  const CMarker& reference = Hole(0).GetReferenceMarker();
  // Markers store angles in radians while the file gives degrees, so -2.01 degrees is multiplied
  // by the factor before comparing. The altitude is stored as it is read.
  EXPECT_DOUBLE_EQ(reference.longitude, -2.01 * kDegreesToRadiansText);
  EXPECT_DOUBLE_EQ(reference.latitude, 51.0 * kDegreesToRadiansText);
  EXPECT_DOUBLE_EQ(reference.altitude, 5);
}

TEST_F(TreeImportTest, ImportWithoutATypeOrADisplaySaysWhichIsMissingAndImportsNothing) {
  AddReference(Hole(0));
  // Each row gives the clicks made after the selection and the message expected from the import.
  // With both choices missing, the type is asked for first.
  const struct {
    std::vector<ImportControl> clicks;
    std::string message;
    std::string detail;
  } cases[] = {
      {{}, "Choose a type for the markers", ""},
      {{IDC_JOINED}, "Choose a type for the markers", ""},
      {{IDC_WATER}, "Choose how the markers are displayed", "Individual, Joined or Flood filled"},
  };
  CGoogleEarthDlg& dialog = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + " after " + testing::PrintToString(c.clicks));
    // A fresh message box for each row, so that the lists compared below hold only the messages of
    // that row.
    dialogs.window.messages = FakeMessageBox();
    // Selecting again starts the choice afresh. The second row clicks the joined display, yet the
    // third, which clicks only the water type, must still be told that a display is missing.
    Select(dialog, {"Lake"});
    for (const ImportControl id : c.clicks) dialog.Click(id);
    dialog.Import();
    EXPECT_EQ(dialogs.window.messages.errors, std::vector<std::string>{c.message});
    EXPECT_EQ(dialogs.window.messages.details, std::vector<std::string>{c.detail});
    EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
    EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Wat)->MarkerCount(), 0);
    // The choice can still be completed.
    EXPECT_EQ(dialog.HeldMarkerCount(), 3);
    EXPECT_TRUE(dialog.Panel().ImportButton().enabled);
  }
}

// The markers are selected while hole 0 is current and imported after the change to hole 4. They
// are not bound to the hole at selection; the hole the dialog follows at import receives them.
TEST_F(TreeImportTest, TheNextImportGoesToTheNewCurrentHole) {
  AddReference(Hole(0));
  AddReference(Hole(4));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Tee 1"});
  Course().SelectHole(4, kNoUndo);
  // Selecting a hole does not reach the dialog by itself. The view update carries the news, so it
  // has to come after SelectHole.
  doc.UpdateAllViews(UpdateHint::Hole);
  dialog.Click(IDC_TEE);
  dialog.Import();
  EXPECT_EQ(Hole(4).GetTypeList(MarkerType::Tee)->MarkerCount(), 1);
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Tee)->MarkerCount(), 0);
}

TEST_F(TreeImportTest, MovingToAHoleWithoutAReferenceAllowsOnlyAReference) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Fairway 1"});
  // The fairway type is chosen while hole 0 still permits it, to show that the choice does not
  // survive the move to a hole without a reference.
  dialog.Click(IDC_FAIRWAY);
  Course().SelectHole(2, kNoUndo);
  doc.UpdateAllViews(UpdateHint::Hole);
  EXPECT_FALSE(dialog.Panel().Control(IDC_FAIRWAY).enabled);
  // With no reference in the hole the panel settles on an individual reference, whatever was
  // clicked before, so the import below needs no further click.
  EXPECT_EQ(dialog.Panel().Choice(MissingDisplay::ImportNothing),
            (SImportChoice{MarkerType::Ref, DisplayMode::Individual, false}));
  dialog.Import();
  EXPECT_TRUE(Hole(2).HasReference());
  EXPECT_EQ(Hole(2).GetTypeList(MarkerType::Fway)->MarkerCount(), 0);
}

TEST_F(TreeImportTest, ThePanelFollowsTheReferenceOfTheHoleComingAndGoing) {
  CGoogleEarthDlg& dialog = Open();
  // The hole is empty, so a reference is the one type on offer and the import needs no click. It
  // also puts the edit into the history that the steps below undo and redo.
  Select(dialog, {"Hole 1", "Reference 1"});
  dialog.Import();
  ASSERT_TRUE(Hole(0).HasReference());
  Select(dialog, {"Hole 1", "Green 1"});
  ASSERT_TRUE(dialog.Panel().Control(IDC_GREEN).enabled);
  // The steps depend on their order: redo has something to bring back only after the undo. Each
  // row holds the document method to call and whether the hole has a reference afterwards.
  const struct {
    const char* name;
    void (CHolmarkDoc::*step)();
    bool reference;
  } steps[] = {{"undo takes the reference", &CHolmarkDoc::OnEditUndo, false},
               {"redo brings it back", &CHolmarkDoc::OnEditRedo, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    (doc.*s.step)();
    // Checks the document before the panel, so that a failing undo or redo is not mistaken for a
    // panel that does not follow.
    ASSERT_EQ(Hole(0).HasReference(), s.reference);
    EXPECT_EQ(dialog.Panel().Control(IDC_GREEN).enabled, s.reference);
    // The reference type stays available in both states: it adds a reference to an empty hole and
    // moves the one in a hole that has it.
    EXPECT_EQ(dialog.Panel().Control(IDC_REFERENCE).enabled, true);
  }
  // The hole without its reference takes only a reference, which the import then is.
  doc.OnEditUndo();
  ASSERT_FALSE(dialog.Panel().Control(IDC_GREEN).enabled);
  dialog.Import();
  EXPECT_TRUE(Hole(0).HasReference());
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Grn)->MarkerCount(), 0);
}

// Import checks the hole again and does not rely on the panel. When the green is no longer
// possible, it changes nothing, sets the panel up for the hole as it now is, and keeps the four
// markers for another choice.
TEST_F(TreeImportTest, AnImportMadeForAHoleThatHasSinceLostItsReferenceIsSetUpAgain) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Green 1"});
  dialog.Click(IDC_GREEN);
  dialog.Click(IDC_FLOOD_FILLED);
  // Emptied without the dialog hearing of it.
  Hole(0).Clear();
  dialog.Import();
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Grn)->MarkerCount(), 0);
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_FALSE(dialog.Panel().Control(IDC_GREEN).enabled);
  EXPECT_EQ(dialog.HeldMarkerCount(), 4);
}

TEST_F(TreeImportTest, WithoutAHoleNothingIsFoundOrImported) {
  CGoogleEarthDlg& dialog = Open();
  // The null hole is set after opening, since the command itself opens no dialog without a current
  // hole.
  dialog.SetHole(nullptr);
  Select(dialog, {"Hole 1", "Tee 1"});
  // The tee has a position in the file, but without a hole to import into the selection counts as
  // having no markers.
  EXPECT_EQ(dialogs.window.messages.errors, std::vector<std::string>{"No markers found"});
  dialog.Import();
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
}

TEST_F(TreeImportTest, DoubleClickOnTheFileItemLoadsAnotherFile) {
  AddReference(Hole(0));
  CGoogleEarthDlg& dialog = Open();
  Select(dialog, {"Hole 1", "Green 1"});
  // Only the file item answers a double click.
  dialog.ActivateItem(Item(dialog, {"Hole 1"}));
  // The chooser was asked once, for the opening. A double click on a folder must not ask again.
  EXPECT_EQ(fileDialogs.requests.size(), 1u);

  const std::string other =
      WriteFile("other.kml",
                "<kml><Placemark><name>Only</name><Point><coordinates>1,2,3</coordinates>"
                "</Point></Placemark></kml>");
  // The second answer is queued just before the file item is activated, because the activation
  // asks the chooser at once.
  fileDialogs.answers.push_back(other);
  dialog.ActivateItem(dialog.Tree());
  EXPECT_EQ(Outline(*dialog.Tree()), other + "\n  P Only\n");
  // One change for each load: the survey at opening and the second file now.
  EXPECT_EQ(dialogs.window.treeChanges, 2);
  EXPECT_FALSE(dialog.Panel().ImportButton().enabled);
  // Markers still held do nothing until the next selection, and ask for nothing.
  EXPECT_EQ(dialog.HeldMarkerCount(), 4);
  // The green's four markers come from the file that has been replaced. The import must neither
  // add them nor complain about a missing type.
  dialog.Import();
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(dialogs.window.messages.Silent());

  // Cancelling the chooser closes the dialog even though a file is loaded, just as it does at the
  // first opening.
  fileDialogs.answers.push_back(std::nullopt);
  dialog.ActivateItem(dialog.Tree());
  EXPECT_TRUE(dialogs.window.closed);
}

TEST_F(TreeImportTest, ImportsOneAfterAnotherAndUndoesOne) {
  CGoogleEarthDlg& dialog = Open();
  // The reference goes first, because a hole without one accepts no green or fairway.
  Select(dialog, {"Hole 1", "Reference 1"});
  dialog.Import();
  Select(dialog, {"Hole 1", "Green 1"});
  dialog.Click(IDC_GREEN);
  dialog.Click(IDC_FLOOD_FILLED);
  dialog.Import();
  Select(dialog, {"Hole 1", "Fairway 1"});
  dialog.Click(IDC_FAIRWAY);
  dialog.Click(IDC_JOINED);
  dialog.Import();
  // Three imports make three undo steps: reference, green, fairway. One undo takes back the
  // fairway, the last of them, and leaves the other two.
  EXPECT_EQ(doc.GetUndoHistory().GetUndoCount(), 3);
  EXPECT_EQ(Layout(0, MarkerType::Fway).size(), 1u);
  doc.OnEditUndo();
  EXPECT_TRUE(Layout(0, MarkerType::Fway).empty());
  EXPECT_EQ(Layout(0, MarkerType::Grn).size(), 1u);
  EXPECT_TRUE(Hole(0).HasReference());
  EXPECT_EQ(dialog.Hole(), &Hole(0));
}

}  // namespace

namespace {

// Fixture for the GPX side. It opens stored survey files and not written ones, and looks up items
// from the same kind of tree as the KML tests.
class GpsImportTest : public ImportEditor {
 protected:
  // The file name is joined to the data folder with a slash, so the folder remembered after
  // opening equals HOLMARK_IMPORT_DATA exactly.
  CGoogleEarthDlg& Open(const std::string& name = "larchbrook-1.1.gpx") {
    fileDialogs.answers.push_back(std::string(HOLMARK_IMPORT_DATA) + "/" + name);
    commands.OnCommand(ID_GPS_IMPORT);
    EXPECT_NE(dialogs.logic, nullptr);
    return *dialogs.logic;
  }

  const SImportItem* Item(const CGoogleEarthDlg& dialog, const std::vector<std::string>& names) {
    const SImportItem* item = dialog.Tree();
    for (const std::string& name : names) {
      // Takes the first child of the given name. An empty list of names gives the file item.
      const auto it = std::find_if(item->children.begin(), item->children.end(),
                                   [&](const SImportItem& c) { return c.text == name; });
      if (it == item->children.end()) {
        ADD_FAILURE() << "no item " << name;
        return nullptr;
      }
      item = &*it;
    }
    return item;
  }

  // Lists the altitudes of one type across its sets, in the order of sets and markers. The result
  // is the same whether positions were imported as one joined set or one by one.
  std::vector<double> Altitudes(const CHole& hole, MarkerType type) {
    std::vector<double> out;
    for (const auto& set : hole.GetTypeList(type)->sets) {
      for (const auto& marker : set->markers) out.push_back(marker.altitude);
    }
    return out;
  }
};

// The two imports share a dialog class but keep separate folders, places and open dialogs. Both
// folder keys are filled here so that a mix-up between them would show.
TEST_F(GpsImportTest, OpensGpxFilesInAFolderAndPlaceOfItsOwn) {
  settings.values[{kPathsKey, "GoogleEarth"}] = std::string("/surveys/earth");
  settings.values[{kPathsKey, "Gps"}] = std::string("/media/receiver/GPX");
  settings.values[{kGeneralKey, "GpsPosition"}] = std::string("44,0,1,-1,-1,-1,-1,30,40,600,400");
  CGoogleEarthDlg& dialog = Open();
  EXPECT_STREQ(dialog.Caption(), "GPS import");
  ASSERT_EQ(fileDialogs.requests.size(), 1u);
  const FileDialogRequest& request = fileDialogs.requests[0];
  EXPECT_EQ(request.initialFolder, "/media/receiver/GPX");
  EXPECT_EQ(request.defaultExtension, "gpx");
  EXPECT_EQ(request.initialFileName, "*.gpx");
  EXPECT_EQ(request.filter, "GPS exchange files (*.gpx)|*.gpx|All Files (*.*)|*.*||");
  ASSERT_EQ(dialogs.window.placement.applied.size(), 1u);
  EXPECT_EQ(dialogs.window.placement.applied[0].right, 600);
  EXPECT_EQ(std::get<std::string>(settings.values[{kPathsKey, "Gps"}]), HOLMARK_IMPORT_DATA);
  // The Google Earth dialog keeps its own folder.
  EXPECT_EQ(std::get<std::string>(settings.values[{kPathsKey, "GoogleEarth"}]), "/surveys/earth");
  EXPECT_EQ(commands.OpenGpsDialog(), &dialog);
  // The open GPS dialog is not reported as the Google Earth one; the commands keep track of each
  // kind separately.
  EXPECT_EQ(commands.OpenDialog(), nullptr);

  dialogs.window.placement.placement = {44, 0, ShowNormal, -1, -1, -1, -1, 10, 20, 500, 380};
  dialogs.CloseTreeDialog();
  EXPECT_EQ(commands.OpenGpsDialog(), nullptr);
  EXPECT_EQ(std::get<std::string>(settings.values[{kGeneralKey, "GpsPosition"}]),
            "44,0,1,-1,-1,-1,-1,10,20,500,380");
  EXPECT_EQ(settings.values.count({kGeneralKey, "GoogleEarthPosition"}), 0u);
}

TEST_F(GpsImportTest, AFileThatIsNotGpxShowsTheGpsMessage) {
  // The name ends in .gpx but the content is KML, so the extension is not enough for a file to
  // load.
  fileDialogs.answers.push_back(WriteFile("survey.gpx", kSurveyKml));
  commands.OnCommand(ID_GPS_IMPORT);
  ASSERT_NE(dialogs.logic, nullptr);
  EXPECT_EQ(dialogs.window.messages.errors,
            std::vector<std::string>{"Failed to load the GPS file"});
  // No groups are built from a file that failed, so the file item has no children.
  EXPECT_EQ(dialogs.logic->Tree()->children.size(), 0u);
}

// One import from the survey with the altitudes expected in the hole, listed in the order of the
// placemark's positions.
struct SAltitudeCase {
  const char* name;
  std::vector<std::string> item;
  // The hole's reference altitude when the placemark is selected and when it is imported; none
  // for a hole without a reference.
  std::optional<double> referenceAtSelection;
  std::optional<double> referenceAtImport;
  // The cases state the model's values. The test finds the matching buttons from the tables that
  // pair each button with its value.
  SImportChoice choice;
  std::vector<double> altitudes;
};

class GpsAltitudeTest : public GpsImportTest,
                        public ::testing::WithParamInterface<SAltitudeCase> {};

// A point without an elevation stands at the height of the hole's reference, or at 0 in a hole
// without one; the height is the reference's when the import is made.
TEST_P(GpsAltitudeTest, PositionsWithoutElevationTakeTheReferencesAltitude) {
  const SAltitudeCase& c = GetParam();
  // Without a reference altitude the hole stays empty and the handle is null, which the checks
  // below use to skip setting a height.
  const CMarkerHandle reference =
      c.referenceAtSelection ? CMarkerHandle(Hole(0), AddReference(Hole(0))) : CMarkerHandle();
  if (reference) reference->altitude = *c.referenceAtSelection;
  CGoogleEarthDlg& dialog = Open();
  dialog.SelectItem(Item(dialog, c.item));
  // Changed after the selection and without a view update. An import that had copied the height at
  // selection would give 61.5 in the case where the reference moves to 70.
  if (reference) reference->altitude = c.referenceAtImport.value_or(0);
  for (const auto& button : kTypeButtons) {
    if (button.value == c.choice.type) dialog.Click(button.id);
  }
  for (const auto& button : kDisplayButtons) {
    if (button.value == c.choice.display) dialog.Click(button.id);
  }
  if (c.choice.closed) dialog.Click(IDC_CLOSED);
  dialog.Import();
  EXPECT_EQ(Altitudes(Hole(0), c.choice.type), c.altitudes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GpsAltitudeTest,
    ::testing::Values(SAltitudeCase{"TrackWithOneMissing",
                                    {"Tracks", "Hole 1 fairway"},
                                    61.5,
                                    61.5,
                                    {MarkerType::Fway, DisplayMode::Joined, false},
                                    {84.2, 83.6, 61.5, 82.4}},
                      SAltitudeCase{"RouteWithoutElevations",
                                    {"Routes", "Hole 2 line"},
                                    61.5,
                                    61.5,
                                    {MarkerType::Othr, DisplayMode::Joined, false},
                                    {61.5, 61.5, 61.5}},
                      SAltitudeCase{"ReferenceMovedAfterSelecting",
                                    {"Waypoints", "Oak 1"},
                                    61.5,
                                    70,
                                    {MarkerType::Tree, DisplayMode::Individual, false},
                                    {70}},
                      SAltitudeCase{"EmptyHole",
                                    {"Waypoints", "Oak 1"},
                                    {},
                                    {},
                                    {MarkerType::Ref, DisplayMode::Individual, false},
                                    {0}},
                      SAltitudeCase{"ElevationsKeptAsTheyAre",
                                    {"Waypoints", "Tee 10"},
                                    61.5,
                                    61.5,
                                    {MarkerType::Tee, DisplayMode::Individual, false},
                                    {79.25}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
