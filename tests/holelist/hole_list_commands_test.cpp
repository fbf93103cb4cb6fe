/*
 * Drives the thumbnail pane through keys, commands, pointer moves and drops, and checks the
 * course, the undo history and the hints sent to the views. The fixture supplies the pane and its
 * document together with test doubles for clipboard, dialogs, settings, messages and drags. A drag
 * runs inside PointerMove: the pane offers its data, drag.script plays the drop target, and the
 * effect it returns decides whether the pane removes the dragged holes. Scripts and dialog answers
 * therefore have to be set before the call that uses them.
 */
#include "holelist/hole_list_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/command_table.h"
#include "document/clipboard_archive.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "pane_fixture.h"
#include "platform/scroll_code.h"
#include "temp_folder.h"

namespace {

// First half of the settings key; the export tests pair it with ExportCourse, which holds the
// folder last chosen.
const std::string kPaths = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";

// Takes the first list by value and returns it, so calls can be nested to build the expected names
// from ranges. Range leaves out its end: Range(0, 2) is H0 and H1.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class HoleListCommands : public PaneTest {
 protected:
  // Also fails the test when the pane does not answer for the id at all, so a false result is not
  // mistaken for a command it does not know.
  bool Enabled(int id) {
    SCommandState state;
    EXPECT_TRUE(pane.OnUpdateCommand(id, state)) << id;
    return state.enabled;
  }

  // Drags from thumbnail `from` (pressed there, then moved 10 pixels down) with the keys held;
  // the user drops at `target` of this same pane.
  void DragWithinPane(int from, SPoint target, SPointerKeys keys) {
    // Target and keys are captured by value because the script stays in the fixture after this
    // function returns. The drag over has to come first: a drop is accepted only where the last
    // drag over allowed it.
    drag.script = [this, target, keys](const MemoryTransferData& data) {
      pane.OnDragOver(target, keys, data);
      return pane.OnDrop(target, data);
    };
    const SPoint press = InThumbnail(from);
    pane.PointerPress(press);
    // Ten pixels are enough to leave the square around the press in which no drag starts, so the
    // script runs within this call.
    pane.PointerMove({press.x, press.y + 10}, true);
  }

  // The bytes another running editor offers when two of its holes are dragged.
  static MemoryTransferData OtherEditorsDrag() {
    CCourse other;
    other.ResetToDefault();
    other.name = "Other course";
    // The holes get a comment and an offset so that a test would notice if either came through
    // with a drop.
    for (int i = 0; i < other.GetHoleCount(); ++i) {
      other.GetHole(i)->name = "Other " + std::to_string(i);
      other.GetHole(i)->comment = "their comment";
      other.GetHole(i)->offset.SetOffsetValues(0, 0, 7);
    }
    // One of the two dragged holes has a reference, which lets a test see that markers arrive
    // along with the names.
    AddReference(*other.GetHole(4));
    MemoryTransferData data;
    CByteWriter out(data.blocks[kHoleDragFormat]);
    EXPECT_TRUE(other.WriteBinary(out, {other.GetHole(4), other.GetHole(9)}));
    return data;
  }

  void ExpectNoCommentOrOffset(int index) {
    const CHole& hole = *Course().GetHole(index);
    EXPECT_EQ(hole.comment, "") << index;
    EXPECT_FALSE(hole.offset.HasOffset()) << index;
  }
};

TEST_F(HoleListCommands, InsertPutsAnEmptyCurrentHoleInTheCurrentPlace) {
  Course().currentHole = 3;
  // The new hole takes index 3 and pushes H3 to 4, while the current index stays as it was and so
  // points at the new hole.
  ASSERT_TRUE(pane.OnKeyDown(ThumbnailKey::Insert));
  EXPECT_EQ(Course().GetHoleCount(), 19);
  EXPECT_EQ(Course().currentHole, 3);
  EXPECT_EQ(Course().GetHole(3)->name, "");
  EXPECT_EQ(Course().GetHole(4)->name, "H3");
  EXPECT_EQ(UndoText(), "Undo 'add hole'");
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
  EXPECT_EQ(List().thumbnails.size(), 19u);

  doc.OnEditUndo();
  EXPECT_EQ(Names(), Range(0, 18));
  EXPECT_EQ(List().thumbnails.size(), 18u);
}

TEST_F(HoleListCommands, InsertIntoAnEmptyCourseGivesItAHole) {
  Course().Clear();
  // The course was emptied without an undo step or a hint, so the pane has to be told before its
  // list matches.
  doc.UpdateAllViews(UpdateHint::Course);
  pane.OnKeyDown(ThumbnailKey::Insert);
  EXPECT_EQ(Course().GetHoleCount(), 1);
  EXPECT_EQ(List().thumbnails.size(), 1u);
}

TEST_F(HoleListCommands, DeleteRemovesTheSelectedHolesAsOneStep) {
  Select({2, 5});
  pane.OnKeyDown(ThumbnailKey::Delete);
  // Thumbnails 2 and 5 are H2 and H5, which leaves 16 holes. Both removals form one group, so a
  // single undo brings them back, comments included.
  EXPECT_EQ(Names(), Concat(Concat(Range(0, 2), Range(3, 5)), Range(6, 18)));
  EXPECT_EQ(UndoText(), "Undo 'group of remove holes'");
  EXPECT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
  // The current hole, now what was hole 1, alone is framed.
  EXPECT_EQ(SelectedThumbnails(), std::vector<int>{0});

  doc.OnEditUndo();
  EXPECT_EQ(Names(), Range(0, 18));
  EXPECT_EQ(Course().GetHole(5)->comment, "comment 5");
}

TEST_F(HoleListCommands, DeleteWithoutSelectionLeavesTheHistoryAlone) {
  // Insert and undo leave one entry to redo. Pushing any real edit would delete it, so its
  // survival shows that the delete key pushed nothing.
  pane.OnKeyDown(ThumbnailKey::Insert);
  doc.OnEditUndo();
  // The undo framed the current hole; a Ctrl-click takes it out of the selection.
  pane.PointerRelease(InThumbnail(0), {false, true});
  ASSERT_TRUE(SelectedThumbnails().empty());
  host.hints.clear();
  pane.OnKeyDown(ThumbnailKey::Delete);
  EXPECT_EQ(Course().GetHoleCount(), 18);
  EXPECT_EQ(History().GetRedoCount(), 1);
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
}

// Every change of the hole list rebuilds it. The current hole stays framed, alone, and in view,
// and a list scrolled down to it stays where it is.
TEST_F(HoleListCommands, EveryChangeKeepsTheCurrentHoleFramedAndInView) {
  // The pane shows y 1500 to 2000 of the list; hole 10 (thumbnail 9) spans 1590 to 1750.
  pane.OnVScroll(ThumbTrack, 1500);
  pane.PointerPress(InThumbnail(9));
  pane.PointerRelease(InThumbnail(9), {});
  ASSERT_EQ(Course().currentHole, 9);
  const MemoryTransferData dragged = OtherEditorsDrag();
  // The steps build on each other: each starts from the course and history the one before it left,
  // so adding, removing or moving one changes what the later ones expect.
  const struct {
    const char* what;
    std::function<void()> change;
    std::size_t holes;
    // The name of the current hole afterwards, and the one thumbnail framed.
    const char* current;
    int framed;
  } steps[] = {
      {"insert", [&] { pane.OnKeyDown(ThumbnailKey::Insert); }, 19, "", 9},
      {"undo of the insert", [&] { doc.OnEditUndo(); }, 18, "H9", 9},
      {"redo of the insert", [&] { doc.OnEditRedo(); }, 19, "", 9},
      {"delete", [&] { pane.OnKeyDown(ThumbnailKey::Delete); }, 18, "H9", 9},
      {"a drop of two holes at the current one",
       [&] {
         // The drag over opens the way for the drop. The two holes go in before H9, so index 9
         // becomes Other 4 and the frame stays on thumbnail 9.
         pane.OnDragOver(InGap(9), {}, dragged);
         pane.OnDrop(InGap(9), dragged);
       },
       20, "Other 4", 9},
      {"undo of the drop", [&] { doc.OnEditUndo(); }, 18, "H9", 9},
      // The keys take the frame with the current hole; undo and redo of the change of hole
      // bring both back.
      {"down", [&] { pane.OnKeyDown(ThumbnailKey::Down); }, 18, "H10", 10},
      {"undo of the change of hole", [&] { doc.OnEditUndo(); }, 18, "H9", 9},
      {"redo of the change of hole", [&] { doc.OnEditRedo(); }, 18, "H10", 10},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Stops here on a wrong count, since the later steps would then run on a course they were not
    // written for.
    ASSERT_EQ(List().thumbnails.size(), step.holes);
    const int current = Course().ClampCurrentHole();
    EXPECT_EQ(Course().GetHole(current)->name, step.current);
    EXPECT_EQ(SelectedThumbnails(), std::vector<int>{step.framed});
    EXPECT_TRUE(InView(current));
    // The current hole is already visible at this position, so rebuilding the list must not move
    // it, not even back to the top.
    EXPECT_EQ(List().scrollBar.position, 1500);
  }

  // A list scrolled away from the current hole comes back to it.
  pane.OnVScroll(ThumbTrack, 0);
  doc.OnEditUndo();
  EXPECT_EQ(Course().currentHole, 9);
  EXPECT_TRUE(InView(9));
  EXPECT_EQ(SelectedThumbnails(), std::vector<int>{9});
}

TEST_F(HoleListCommands, CopyNeedsACurrentHoleWithAReference) {
  Course().currentHole = 1;
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
  AddReference(*Course().GetHole(1));
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));
  Course().Clear();
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
  // The pane still handles the command when it is disabled, but puts nothing on the clipboard.
  EXPECT_TRUE(pane.OnCommand(ID_EDIT_COPY));
  EXPECT_FALSE(clipboard.HasFormat(kHoleClipboardFormat));
}

TEST_F(HoleListCommands, PasteReplacesTheContentButKeepsTheComment) {
  CHole& source = *Course().GetHole(1);
  const CMarker& ref = AddReference(source);
  // A flood filled set is added so that the paste can be checked for display modes too, not just
  // for the reference.
  AddAt(AddSet(source, MarkerType::Grn, DisplayMode::FloodFilled), ref, 0, 300);
  Course().currentHole = 1;
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
  pane.OnCommand(ID_EDIT_COPY);
  EXPECT_TRUE(clipboard.HasFormat(kHoleClipboardFormat));
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
  // Copying changes no hole and so leaves no undo step.
  EXPECT_TRUE(History().IsUndoEmpty());

  Course().currentHole = 4;
  pane.OnCommand(ID_EDIT_PASTE);
  const CHole& pasted = *Course().GetHole(4);
  EXPECT_EQ(pasted.name, "H1");
  EXPECT_EQ(pasted.comment, "comment 4");
  // Hole 4 had an offset of its own, as the check after the undo shows. The paste drops it with
  // the old content; the comment is what survives.
  EXPECT_FALSE(pasted.offset.HasOffset());
  EXPECT_TRUE(pasted.HasReference());
  ASSERT_EQ(pasted.typeLists[MarkerType::Grn].sets.size(), 1u);
  EXPECT_EQ(pasted.typeLists[MarkerType::Grn].sets[0]->displayMode, DisplayMode::FloodFilled);
  EXPECT_EQ(UndoText(), "Undo 'replace hole'");
  // The number and order of holes stay the same, so the hint is for a hole and not for the whole
  // course.
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Hole}));

  doc.OnEditUndo();
  EXPECT_EQ(Course().GetHole(4)->name, "H4");
  EXPECT_TRUE(Course().GetHole(4)->offset.HasOffset());
}

TEST_F(HoleListCommands, PasteOfAnUnreadableRecordChangesNothing) {
  clipboard.SetData(kHoleClipboardFormat, {3, 'a', 'b'});
  // Paste is offered although the record cannot be read, so the failure has to be handled when the
  // command runs.
  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  pane.OnCommand(ID_EDIT_PASTE);
  EXPECT_EQ(Names(), Range(0, 18));
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
}

// The keys are shift, then ctrl. Shift alone asks for a move, and ctrl turns that back into a
// copy.
TEST_F(HoleListCommands, DropAnswersByTheKeysHeld) {
  struct Case {
    SPointerKeys keys;
    DropEffect effect;
  };
  const Case cases[] = {
      {{false, false}, DropEffect::Copy},
      {{false, true}, DropEffect::Copy},
      {{true, false}, DropEffect::Move},
      {{true, true}, DropEffect::Copy},
  };
  MemoryTransferData data = OtherEditorsDrag();
  for (const Case& c : cases) {
    EXPECT_EQ(pane.OnDragOver(InGap(3), c.keys, data), c.effect) << c.keys.shift << c.keys.ctrl;
  }
  // Not over a gap, or data of another kind: no drop.
  EXPECT_EQ(pane.OnDragOver(InThumbnail(3), {}, data), DropEffect::None);
  MemoryTransferData foreign;
  // The bytes are good but filed under the clipboard's format, so this checks that the format
  // decides and not the content.
  foreign.blocks[kHoleClipboardFormat] = data.blocks[kHoleDragFormat];
  EXPECT_EQ(pane.OnDragOver(InGap(3), {}, foreign), DropEffect::None);
}

TEST_F(HoleListCommands, ShiftDragMovesAHoleDownTheList) {
  // The gap is counted in the list before anything is removed. The copy goes in at 3, giving H0 H1
  // H2 H0 H3, and then the original at 0 is taken out, so the copy ends up at index 2.
  DragWithinPane(0, InGap(3), {true, false});
  ASSERT_EQ(drag.offered.size(), 1u);
  EXPECT_EQ(Names(), Concat(Concat(Range(1, 3), {"H0"}), Range(3, 18)));
  // The copy carries no comment or offset; the other holes keep theirs.
  ExpectNoCommentOrOffset(2);
  EXPECT_EQ(Course().GetHole(0)->comment, "comment 1");
  // Two steps: the copy put in, the dragged hole taken out.
  EXPECT_EQ(History().GetUndoCount(), 2);
  EXPECT_EQ(UndoText(), "Undo 'group of remove hole'");
  EXPECT_FALSE(List().dragPending);
  EXPECT_EQ(List().thumbnails.size(), 18u);

  // Undoing the removal alone leaves the course with both the original and its copy; the second
  // undo takes the copy out.
  doc.OnEditUndo();
  EXPECT_EQ(History().GetUndoMenuItem().text, "Undo 'group of add hole'");
  doc.OnEditUndo();
  EXPECT_EQ(Names(), Range(0, 18));
}

TEST_F(HoleListCommands, PlainDragCopiesTheSelectedHolesToTheEnd) {
  Select({6});
  // Pressing on thumbnail 1 adds it to the selected 6, so both are dragged, in list order. Gap 18
  // lies after the last hole, which puts the copies at 18 and 19.
  DragWithinPane(1, InGap(18), {});
  EXPECT_EQ(Names(), Concat(Range(0, 18), {"H1", "H6"}));
  ExpectNoCommentOrOffset(18);
  ExpectNoCommentOrOffset(19);
  EXPECT_EQ(Course().GetHole(6)->comment, "comment 6");
  EXPECT_EQ(UndoText(), "Undo 'group of add holes'");
  EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(HoleListCommands, DragStartsOnlyOutsideTheSixPixelSquare) {
  drag.script = [](const MemoryTransferData&) { return DropEffect::None; };
  const SPoint press = InThumbnail(2);
  pane.PointerPress(press);
  // The square reaches from 3 pixels before the press to 2 after it, on both axes. These are its
  // two extreme corners, so the drag must still be pending after them.
  for (const SPoint still : {SPoint{press.x - 3, press.y - 3}, SPoint{press.x + 2, press.y + 2}}) {
    pane.PointerMove(still, true);
  }
  EXPECT_TRUE(drag.offered.empty());
  EXPECT_TRUE(List().dragPending);
  // Over a gap, or on a thumbnail below the pane's bottom edge, nothing starts either.
  pane.PointerMove(InGap(2), true);
  pane.PointerMove(InThumbnail(5), true);
  EXPECT_TRUE(drag.offered.empty());

  Select({1});
  // The first column outside the square, 3 pixels to the right of the press, with no vertical move
  // at all.
  pane.PointerMove({press.x + 3, press.y}, true);
  ASSERT_EQ(drag.offered.size(), 1u);
  // The thumbnail under the pointer joined the selection; nothing was dropped or removed.
  EXPECT_TRUE(List().thumbnails[1]->selected);
  EXPECT_TRUE(List().thumbnails[2]->selected);
  // Reads the offered bytes back through the same archive and course code, which shows that they
  // form a complete course of the two selected holes.
  CClipboardArchive archive(drag.offered[0], kHoleDragFormat);
  CCourse offered;
  ASSERT_TRUE(offered.ReadBinary(*archive.BeginReading()));
  ASSERT_EQ(offered.GetHoleCount(), 2);
  EXPECT_EQ(offered.GetHole(0)->name, "H1");
  EXPECT_EQ(offered.GetHole(1)->name, "H2");
  // The target answered None, so the pane removes nothing and records no step.
  EXPECT_EQ(Course().GetHoleCount(), 18);
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_FALSE(List().dragPending);
}

TEST_F(HoleListCommands, MoveIntoAnotherEditorRemovesTheDraggedHoles) {
  Select({8});
  // The other editor took the holes and answered move.
  drag.script = [](const MemoryTransferData&) { return DropEffect::Move; };
  // The script does not call the pane's own drop, so no copy is put in here. The move it answers
  // makes the pane remove H1 and H8 as one step.
  pane.PointerPress(InThumbnail(1));
  pane.PointerMove({50, InThumbnail(1).y + 20}, true);
  EXPECT_EQ(Names(), Concat(Concat({"H0"}, Range(2, 8)), Range(9, 18)));
  EXPECT_EQ(UndoText(), "Undo 'group of remove holes'");
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
}

TEST_F(HoleListCommands, DropFromAnotherEditorInsertsItsHolesAtTheGap) {
  MemoryTransferData data = OtherEditorsDrag();
  ASSERT_EQ(pane.OnDragOver(InGap(2), {true, false}, data), DropEffect::Move);
  // The answer tells the other editor to remove its originals; this pane just inserts. Gap 2 lies
  // before H2, so the new holes take indices 2 and 3.
  EXPECT_EQ(pane.OnDrop(InGap(2), data), DropEffect::Move);
  EXPECT_EQ(Names(), Concat(Concat(Range(0, 2), {"Other 4", "Other 9"}), Range(2, 18)));
  ExpectNoCommentOrOffset(2);
  ExpectNoCommentOrOffset(3);
  EXPECT_TRUE(Course().GetHole(2)->HasReference());
  // Just the holes are taken from the dropped course, not its name.
  EXPECT_EQ(Course().name, "");
  EXPECT_EQ(UndoText(), "Undo 'group of add holes'");
  EXPECT_EQ(host.hints, (std::vector<UpdateHint>{UpdateHint::Course}));
  EXPECT_FALSE(List().dragPoint.has_value());
}

TEST_F(HoleListCommands, RefusedDropsChangeNothing) {
  MemoryTransferData good = OtherEditorsDrag();
  MemoryTransferData truncated = good;
  truncated.blocks[kHoleDragFormat].resize(40);
  MemoryTransferData foreign;
  foreign.blocks[kHoleClipboardFormat] = good.blocks[kHoleDragFormat];
  struct Case {
    const char* what;
    // Refers to the locals above, so the table must not outlive them.
    const MemoryTransferData& data;
    SPoint at;
  };
  const Case cases[] = {
      {"on a thumbnail", good, InThumbnail(2)},
      {"unreadable", truncated, InGap(2)},
      {"another format", foreign, InGap(2)},
  };
  for (const Case& c : cases) {
    // Without this call the drop would be refused for want of a drag over, and the cases would not
    // test what their names say.
    pane.OnDragOver(c.at, {}, c.data);
    EXPECT_EQ(pane.OnDrop(c.at, c.data), DropEffect::None) << c.what;
  }
  // A drop without a drag over that allowed it is no drop either.
  pane.OnDragLeave();
  EXPECT_EQ(pane.OnDrop(InGap(2), good), DropEffect::None);
  EXPECT_EQ(Names(), Range(0, 18));
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(HoleListCommands, ExportWritesTheSelectedHolesAsACourseOfTheirOwn) {
  TempFolder folder;
  const std::string path = (folder.path / "Back nine.pvsx").string();
  // The remembered folder is where the dialog has to open. Confirming then replaces it with the
  // folder of the chosen file.
  settings.values[{kPaths, "ExportCourse"}] = std::string("/earlier/folder");
  AddReference(*Course().GetHole(4));
  EXPECT_FALSE(Enabled(ID_EXPORT_HOLES));
  Select({1, 4});
  ASSERT_TRUE(Enabled(ID_EXPORT_HOLES));
  // The chosen name ends in pvsx while the dialog's default is pvs: the extension the user gives
  // picks the format, so the file is read back as XML below.
  dialogs.answers.push_back(path);
  pane.OnCommand(ID_EXPORT_HOLES);

  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& request = dialogs.requests[0];
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  EXPECT_EQ(request.initialFolder, "/earlier/folder");
  EXPECT_EQ(request.initialFileName, "*.pvs");
  EXPECT_EQ(request.defaultExtension, "pvs");
  EXPECT_EQ(request.filter, "Golf course files (*.pvs)|*.pvs|All Files (*.*)|*.*||");
  EXPECT_EQ(request.title, "Export selected holes");
  EXPECT_EQ(std::get<std::string>(settings.values[{kPaths, "ExportCourse"}]), folder.path.string());
  EXPECT_EQ(host.statusMessages, std::vector<std::string>{"Wrote 2 holes to Back nine.pvsx"});

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  CCourse exported;
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Xml, bytes, exported, ""));
  // The exported course is named after the file without its extension, not after the document's
  // course.
  EXPECT_EQ(exported.name, "Back nine");
  ASSERT_EQ(exported.GetHoleCount(), 2);
  EXPECT_EQ(exported.GetHole(0)->name, "H1");
  EXPECT_EQ(exported.GetHole(1)->name, "H4");
  EXPECT_TRUE(exported.GetHole(1)->HasReference());
  for (const auto& hole : exported.holes) {
    EXPECT_EQ(hole->comment, "");
    EXPECT_FALSE(hole->offset.HasOffset());
  }
  EXPECT_EQ(recentFiles.added, (std::vector<std::string>{path}));
  // The document, its title and its views are untouched.
  EXPECT_TRUE(host.titles.empty());
  EXPECT_TRUE(host.hints.empty());
  // An export must not turn into a save under a new name: the document keeps its path, and the
  // history gets no step.
  EXPECT_EQ(Course().filePath, "");
  EXPECT_TRUE(History().IsUndoEmpty());
  EXPECT_TRUE(messages.Silent());
}

TEST_F(HoleListCommands, ExportToAnotherExtensionOrCancelledWritesNothing) {
  TempFolder folder;
  Select({0});
  dialogs.answers.push_back(std::nullopt);
  // The second answer, used up by the second command. Its extension is refused in capitals, so
  // upper and lower case count.
  dialogs.answers.push_back((folder.path / "holes.PVS").string());
  pane.OnCommand(ID_EXPORT_HOLES);
  EXPECT_TRUE(messages.Silent()) << "a cancelled dialog says nothing";
  pane.OnCommand(ID_EXPORT_HOLES);
  // The name is refused before anything reaches the disk, so not even an empty file is left
  // behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
  EXPECT_TRUE(recentFiles.added.empty());
  // An export that writes nothing must not look like one that worked.
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{"The file name must end in .pvs, .pvsx or .pvsb"}));
  EXPECT_TRUE(host.statusMessages.empty());
  // Only the confirmed dialog remembered its folder.
  EXPECT_EQ(std::get<std::string>(settings.values[{kPaths, "ExportCourse"}]), folder.path.string());
}

}  // namespace
