/*
 * Checks the import commands themselves: what the clipboard import reads and asks for, and when
 * the Google Earth command opens its dialog. The clipboard path takes the first line of text, asks
 * for a type and display, and makes one edit in the current hole. Answers for the fake dialogs are
 * queued before the command and used in order; with none queued the choice counts as cancelled.
 * The Google Earth tests look at the life of the dialog: one at a time, following the current
 * hole, and able to outlive the object that opened it.
 */
#include <gtest/gtest.h>

#include "hole_builder.h"
#include "import_editor.h"
#include "model/marker.h"

namespace {

class ClipboardImportTest : public ImportEditor {};

// A clipboard without text is passed over in silence, unlike an empty text, which brings the
// message in the next test. The command still counts as handled.
TEST_F(ClipboardImportTest, WithoutPlainTextNothingHappens) {
  EXPECT_TRUE(commands.OnCommand(ID_CLIPBOARD_IMPORT));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(messages.Silent());
}

TEST_F(ClipboardImportTest, TextWithoutPositionsSaysNoMarkersFound) {
  // A position needs three numbers, so the pair without an altitude is not one. The last text has
  // a valid position, but on its second line, and only the first line is read.
  for (const char* text : {"", "37.422,-122.084", "<coordinates>", "\n1,2,3"}) {
    messages.errors.clear();
    clipboard.text = text;
    commands.OnCommand(ID_CLIPBOARD_IMPORT);
    EXPECT_EQ(messages.errors, std::vector<std::string>{"No markers found"}) << text;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ClipboardImportTest, AsksForTheFirstLineOnlyWithTheHolesReference) {
  // The second line is left out, so two positions are offered and not three. The later text has
  // its three on one line, and the line end after them adds none.
  clipboard.text = "1,2,3 4,5,6\r\n7,8,9";
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  AddReference(Hole(0));
  clipboard.text = "1,2,3 4,5,6 7,8,9\n";
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_FALSE(dialogs.shown[0].hasReference);
  EXPECT_EQ(dialogs.shown[0].count, 2);
  EXPECT_TRUE(dialogs.shown[1].hasReference);
  EXPECT_EQ(dialogs.shown[1].count, 3);
  // Both were cancelled.
  EXPECT_TRUE(doc.GetUndoHistory().IsUndoEmpty());
  EXPECT_TRUE(hints.empty());
}

TEST_F(ClipboardImportTest, WaterJoinedAndClosedIsOneEdit) {
  AddReference(Hole(0));
  // Each position is longitude, latitude, altitude, separated by commas, with a blank between
  // positions.
  clipboard.text = "-2.0,51.0,10 -2.001,51.0,11 -2.001,51.001,12";
  dialogs.answers.push_back(SImportChoice{MarkerType::Wat, DisplayMode::Joined, true});
  commands.OnCommand(ID_CLIPBOARD_IMPORT);

  const auto layout = Layout(0, MarkerType::Wat);
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0].displayMode, DisplayMode::Joined);
  EXPECT_TRUE(layout[0].closed);
  // The closed shape is kept as a flag on the set; no fourth marker is added to repeat the first.
  EXPECT_EQ(layout[0].markerIds.size(), 3u);
  EXPECT_EQ(UndoText(), "Undo 'add marker(s)'");
  EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::ViewEdit});

  doc.OnEditUndo();
  EXPECT_TRUE(Layout(0, MarkerType::Wat).empty());
}

TEST_F(ClipboardImportTest, ReferenceAndTargetTakeTheFirstPosition) {
  AddReference(Hole(0));
  clipboard.text = "-2.5,51.5,20 -2.6,51.6,30";
  // The first answer goes to the first command and the second to the next. The hole has a
  // reference but no target, so one edit moves a marker and the other adds one.
  dialogs.answers.push_back(SImportChoice{MarkerType::Ref, DisplayMode::Joined, false});
  dialogs.answers.push_back(SImportChoice{MarkerType::Tgt, DisplayMode::Individual, false});
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  EXPECT_EQ(UndoText(), "Undo 'move marker'");
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  EXPECT_EQ(UndoText(), "Undo 'add marker'");

  // Both markers must have the values of the first position, with degrees turned into radians. The
  // second position is ignored even though the reference was asked for as joined.
  for (const CMarker* m : {&Hole(0).GetReferenceMarker(), &Hole(0).GetTargetMarker()}) {
    EXPECT_DOUBLE_EQ(m->latitude, 51.5 * kDegreesToRadiansText);
    EXPECT_DOUBLE_EQ(m->longitude, -2.5 * kDegreesToRadiansText);
    EXPECT_DOUBLE_EQ(m->altitude, 20);
  }
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Ref)->MarkerCount(), 1);
  EXPECT_EQ(Hole(0).GetTypeList(MarkerType::Tgt)->MarkerCount(), 1);
  EXPECT_TRUE(Hole(0).targetSet);
}

TEST_F(ClipboardImportTest, GoesToTheCurrentHole) {
  Course().SelectHole(6, kNoUndo);
  clipboard.text = "1,2,3";
  dialogs.answers.push_back(SImportChoice{MarkerType::Ref, DisplayMode::Individual, false});
  commands.OnCommand(ID_CLIPBOARD_IMPORT);
  EXPECT_TRUE(Hole(6).HasReference());
  EXPECT_FALSE(Hole(0).HasReference());
}

class GoogleEarthCommandTest : public ImportEditor {};

TEST_F(GoogleEarthCommandTest, OpensOneDialogAtATime) {
  // One answer serves both commands below: the second finds the dialog open, so it opens no other.
  fileDialogs.answers.push_back(WriteFile("a.kml", "<kml/>"));
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  ASSERT_NE(commands.OpenDialog(), nullptr);
  EXPECT_EQ(commands.OpenDialog(), dialogs.logic.get());
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  EXPECT_EQ(dialogs.treeDialogsOpened, 1);

  dialogs.CloseTreeDialog();
  EXPECT_EQ(commands.OpenDialog(), nullptr);
  // A cancelled opening still counts as a dialog opened, hence 2, but it leaves none behind.
  fileDialogs.answers.push_back(std::nullopt);
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  EXPECT_EQ(dialogs.treeDialogsOpened, 2);
  // Cancelled: the dialog went again.
  EXPECT_EQ(commands.OpenDialog(), nullptr);
}

TEST_F(GoogleEarthCommandTest, NeedsACurrentHole) {
  Course().holes.clear();
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  EXPECT_EQ(dialogs.treeDialogsOpened, 0);
}

TEST_F(GoogleEarthCommandTest, FollowsTheCurrentHoleOnHolesCourseAndUndo) {
  fileDialogs.answers.push_back(WriteFile("a.kml", "<kml/>"));
  commands.OnCommand(ID_GOOGLE_EARTH_IMPORT);
  CGoogleEarthDlg& dialog = *dialogs.logic;
  EXPECT_EQ(dialog.Hole(), &Hole(0));
  // The first three hints make the dialog look up the current hole again. For the last one the
  // course moves to hole 9, but a change of preferences is no reason to look, so the dialog stays
  // at hole 5.
  const std::pair<UpdateHint, int> steps[] = {{UpdateHint::Hole, 3},
                                              {UpdateHint::Course, 4},
                                              {UpdateHint::UndoRedo, 5},
                                              {UpdateHint::Preferences, 5}};
  for (const auto& [hint, expected] : steps) {
    Course().SelectHole(hint == UpdateHint::Preferences ? 9 : expected, kNoUndo);
    doc.UpdateAllViews(hint);
    EXPECT_EQ(dialog.Hole(), &Hole(expected)) << UpdateHintName(hint);
  }
}

TEST_F(GoogleEarthCommandTest, ADialogOutlivingItsOwnerLeavesItAlone) {
  fileDialogs.answers.push_back(WriteFile("a.kml", "<kml/>"));
  // A second set of commands on the fixture's own services. The dialog is held by the fake and not
  // by this owner, so it stays when the owner is destroyed.
  auto owner = std::make_unique<CImportCommands>(
      SImportServices{doc, clipboard, messages, fileDialogs, settings, dialogs});
  owner->OnCommand(ID_GOOGLE_EARTH_IMPORT);
  ASSERT_NE(owner->OpenDialog(), nullptr);
  owner.reset();
  // Under the address sanitizer a write into the gone owner would fail here.
  dialogs.CloseTreeDialog();
}

}  // namespace
