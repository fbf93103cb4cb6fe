/*
 * Exercises the marker commands as a user reaches them: markers are selected by Ctrl-clicks on
 * their pixels, a command id is run, and the outcome is read from the hole's marker sets, the undo
 * list, the selection and the marker read-out. The tests share the document, view logic and
 * surface through the fixture, whose constructor fills the current hole and paints it before a
 * test starts. A test that switches to another hole has to send the update and paint before it
 * clicks. Two tests are tables, in which a row must leave the course as the next row expects it.
 */
#include "view/marker_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/course.h"
#include "view/hole_frame.h"
#include "view_fixture.h"

namespace {

// Separate sand markers, a fairway line of three, a tree line of two and a flooded water area.
class MarkerCommandsTest : public ViewFixture {
 protected:
  // The reference comes first because the later positions are given east and north of it; the
  // target, for instance, lies 100 north.
  MarkerCommandsTest() {
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, 0, 100);
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    for (const double east : {20.0, 30.0, 40.0})
      bunkers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, east, 30)));
    CMarkerSet& line = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined);
    for (const double north : {40.0, 60.0, 80.0})
      fairway.push_back(CMarkerHandle(Hole(), AddAt(line, *ref, -30, north)));
    CMarkerSet& pair = AddSet(Hole(), MarkerType::Tree, DisplayMode::Joined);
    trees.push_back(CMarkerHandle(Hole(), AddAt(pair, *ref, -40, 20)));
    trees.push_back(CMarkerHandle(Hole(), AddAt(pair, *ref, -45, 30)));
    CMarkerSet& area = AddSet(Hole(), MarkerType::Wat, DisplayMode::FloodFilled);
    for (const double east : {20.0, 40.0, 30.0})
      pond.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, east, 60)));
    // All three corners were placed 60 north, on one straight line; moving the last one slightly
    // north gives the area some extent.
    pond[2]->latitude += 0.000002;
    Paint();
    Run(ID_SELECT);
  }
  // Selects the markers by Ctrl-clicks, in the order given.
  void Select(const std::vector<const CMarker*>& markers) {
    // Leaving the select tool and coming back starts from an empty selection. Otherwise the
    // Ctrl-clicks would act on top of what an earlier call left selected, and the size check below
    // would not hold.
    Run(ID_MEASURE);
    Run(ID_SELECT);
    for (const CMarker* m : markers) Click(PixelOf(*m), {false, true});
    // Shows that each click hit a marker of its own. A failing ASSERT leaves only this helper, so
    // the calling test still runs on.
    ASSERT_EQ(Selected().size(), markers.size());
  }

  // Handles rather than pointers, so that a test can still reach a marker after an edit and its
  // undo.
  CMarkerHandle ref;
  CMarkerHandles bunkers;
  CMarkerHandles fairway;
  CMarkerHandles trees;
  CMarkerHandles pond;
};

struct EnableCase {
  const char* what;
  // Plain pointers are enough here, as the loop over the cases only queries command states and
  // edits no marker.
  std::vector<const CMarker*> selection;
  bool whole;
  // The expected enabled state of each command, in the order in which the loop checks them.
  bool del, link, unlink, flood, unflood;
};

TEST_F(MarkerCommandsTest, EachCommandIsEnabledByItsRule) {
  // Link and unlink need two selected markers, whatever line they are in. Flood and unflood go by
  // the set of a single marker: fairway[1] in a line of three can be flooded, trees[0] in a line
  // of two cannot, and two markers of the line of three cannot either.
  const EnableCase cases[] = {
      {"nothing selected", {}, false, false, false, false, false, false},
      {"one separate marker", {bunkers[0]}, false, true, false, false, false, false},
      {"two markers", {bunkers[0], bunkers[1]}, false, true, true, true, false, false},
      {"one of a line of three", {fairway[1]}, false, true, false, false, true, false},
      {"one of a line of two", {trees[0]}, false, true, false, false, false, false},
      {"one of an area", {pond[0]}, false, true, false, false, false, true},
      {"two of a line", {fairway[0], fairway[1]}, false, true, true, true, false, false},
      {"whole course", {bunkers[0], bunkers[1]}, true, false, false, false, false, false},
  };
  for (const EnableCase& c : cases) {
    Select(c.selection);
    // Set after the clicks, so the last case has two bunkers selected and would enable delete,
    // link and unlink; only the whole-course view turns them off.
    document.SetWholeCourse(c.whole);
    EXPECT_EQ(State(ID_DELETE).enabled, c.del) << c.what;
    EXPECT_EQ(State(ID_LINK).enabled, c.link) << c.what;
    EXPECT_EQ(State(ID_UNLINK).enabled, c.unlink) << c.what;
    EXPECT_EQ(State(ID_FLOOD).enabled, c.flood) << c.what;
    EXPECT_EQ(State(ID_UNFLOOD).enabled, c.unflood) << c.what;
    // The type commands ignore the selection, since with nothing selected they choose the place
    // tool.
    EXPECT_EQ(State(ID_MARKER_FAIRWAY).enabled, !c.whole) << c.what;
    document.SetWholeCourse(false);
  }
}

TEST_F(MarkerCommandsTest, DeleteRemovesTheSelectionAndEmptiesTheMarkerReadout) {
  Select({bunkers[0], fairway[1]});
  ASSERT_FALSE(readouts.marker.empty());
  // The Delete key of the course view is the command.
  EXPECT_TRUE(logic.KeyDown(ViewKey::Delete, surface));
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 2);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Fway)->MarkerCount(), 2);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(readouts.marker, "");
  EXPECT_EQ(UndoText(), "remove marker(s)");
  EXPECT_EQ(host.hints.back(), UpdateHint::ViewEdit);
  // With nothing selected the key is not the view's.
  EXPECT_FALSE(logic.KeyDown(ViewKey::Delete, surface));
  // A single undo is enough, as both deletions went into one step.
  document.OnEditUndo();
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 3);
}

TEST_F(MarkerCommandsTest, InAHoleWithoutReferenceMarkersAreSelectedButDeleteSaysWhyNot) {
  // Holes are indexed from 0, so this is the second hole; its markers are positioned from the
  // first hole's reference.
  CHole& loose = *document.GetCourse().GetHole(1);
  const CMarkerHandle sand(loose, AddAt(AddSet(loose, MarkerType::Sand), *ref, 10, 10));
  const CMarkerHandle tree(loose, AddAt(AddSet(loose, MarkerType::Tree), *ref, 30, 40));
  document.GetCourse().currentHole = 1;
  // currentHole was assigned directly, so the view has to be told, and painted, before pixels are
  // taken from it.
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  Run(ID_SELECT);
  Click(PixelOf(*sand));
  Click(PixelOf(*tree), {false, true});
  ASSERT_EQ(Selected().size(), 2u);
  // Offsets from a reference the hole does not have would mean nothing.
  EXPECT_EQ(readouts.marker, "");
  // Delete stays enabled without a reference; the refusal comes when it runs, as a status message,
  // with markers and undo list unchanged.
  ASSERT_TRUE(State(ID_DELETE).enabled);
  Run(ID_DELETE);
  EXPECT_EQ(loose.GetTypeList(MarkerType::Sand)->MarkerCount(), 1);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(host.statusMessages, std::vector<std::string>{kNoReferenceYet});
}

TEST_F(MarkerCommandsTest, TypeCommandRetypesTheSelectionOrChoosesThePlaceTool) {
  Select({fairway[0]});
  ASSERT_FALSE(readouts.marker.empty());
  Run(ID_MARKER_OOB);
  // A line changes type as a whole; the tool stays, the read-out goes with the selection.
  EXPECT_EQ(Hole().GetTypeList(MarkerType::OOB)->MarkerCount(), 3);
  EXPECT_EQ(logic.Tool(), ViewTool::SelectTool);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(readouts.marker, "");
  EXPECT_EQ(UndoText(), "change marker type(s)");
  // Nothing selected: the command places markers of its type.
  Run(ID_MARKER_OOB);
  EXPECT_EQ(logic.Tool(), ViewTool::PlaceTool);
  EXPECT_TRUE(State(ID_MARKER_OOB).checked);
  // Reference never retypes: a hole has one, which its tool places.
  Run(ID_SELECT);
  // Two bunkers are selected, so any other type command would retype them here.
  Select({bunkers[0], bunkers[1]});
  Run(ID_MARKER_REFERENCE);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 3);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Ref)->MarkerCount(), 1);
  EXPECT_EQ(logic.Tool(), ViewTool::PlaceTool);
  EXPECT_TRUE(State(ID_MARKER_REFERENCE).checked);
  EXPECT_FALSE(State(ID_MARKER_OOB).checked);
}

TEST_F(MarkerCommandsTest, LinkOfThreeMarkersIsOneUndoStep) {
  Select({bunkers[0], bunkers[1], bunkers[2]});
  const int steps = UndoCount();
  Run(ID_LINK);
  ASSERT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(UndoText(), "group of link markers");
  // Looked up by marker id, because linking moves the marker into another set.
  const CMarkerSet* line = Hole().FindSetOf(bunkers[0]->markerId);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->displayMode, DisplayMode::Joined);
  EXPECT_EQ(line->GetCount(), 3);
  EXPECT_TRUE(Selected().empty());
  document.OnEditUndo();
  EXPECT_EQ(Hole().FindSetOf(bunkers[0]->markerId)->displayMode, DisplayMode::Individual);

  // Markers of different types cannot be linked: no step at all.
  Select({bunkers[0], trees[0]});
  Run(ID_LINK);
  // The undo above took the link step off again, so the count from before it is still the right
  // one to compare with.
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(MarkerCommandsTest, UnlinkCutsTheLineBetweenEachPair) {
  Select({fairway[0], fairway[1]});
  Run(ID_UNLINK);
  EXPECT_EQ(UndoText(), "group of unlink marker");
  // Cutting the line of three between its first two markers leaves the first as a separate point
  // and the other two as a line of two.
  EXPECT_EQ(Hole().FindSetOf(fairway[0]->markerId)->displayMode, DisplayMode::Individual);
  EXPECT_EQ(Hole().FindSetOf(fairway[1]->markerId)->GetCount(), 2);
}

TEST_F(MarkerCommandsTest, FloodAndUnfloodEndInTheSelectTool) {
  // One marker stands for its whole set: the line of three becomes an area.
  Select({fairway[2]});
  Run(ID_FLOOD);
  EXPECT_EQ(Hole().FindSetOf(fairway[2]->markerId)->displayMode, DisplayMode::FloodFilled);
  EXPECT_EQ(UndoText(), "link marker");
  Select({pond[1]});
  Run(ID_UNFLOOD);
  EXPECT_EQ(Hole().FindSetOf(pond[1]->markerId)->displayMode, DisplayMode::Joined);
  // A line of two cannot be flooded; the selection still empties and the tool is Select.
  Select({trees[0]});
  // Moves away from the select tool, so that finding it active at the end shows that the flood
  // command chose it.
  Run(ID_ZOOM_AREA);
  const int steps = UndoCount();
  Run(ID_FLOOD);
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(logic.Tool(), ViewTool::SelectTool);
}

TEST_F(MarkerCommandsTest, OffsetHistoriesAreRemovedByCourseHoleOrAll) {
  CCourse& course = document.GetCourse();
  EXPECT_FALSE(State(ID_OFFSET_REMOVE_COURSE).enabled);
  EXPECT_FALSE(State(ID_OFFSET_REMOVE_HOLE).enabled);
  // Unlike the other two, this command is enabled with no offset present; at the end of the test
  // it is disabled once the course is cleared.
  EXPECT_TRUE(State(ID_OFFSET_REMOVE_ALL_HOLES).enabled);
  // No hole has an offset: nothing to undo.
  Run(ID_OFFSET_REMOVE_ALL_HOLES);
  EXPECT_EQ(UndoCount(), 0);

  course.GetOffset().SetOffsetValues(0.0001, 0, 2);
  Hole().GetOffset().SetOffsetValues(0, 0.0002, 0);
  course.GetHole(4)->GetOffset().SetOffsetValues(0, 0, 3);
  course.GetHole(6)->GetOffset().SetOffsetValues(0, 0, 1);
  // Selected only so that the check further down can show that the selection survives all three
  // commands.
  Select({bunkers[0]});
  ASSERT_TRUE(State(ID_OFFSET_REMOVE_COURSE).enabled);
  Run(ID_OFFSET_REMOVE_COURSE);
  EXPECT_FALSE(course.GetOffset().HasOffset());
  EXPECT_EQ(UndoText(), "remove course offset history");
  ASSERT_TRUE(State(ID_OFFSET_REMOVE_HOLE).enabled);
  Run(ID_OFFSET_REMOVE_HOLE);
  EXPECT_FALSE(Hole().GetOffset().HasOffset());
  // The current hole's offset is already gone, so the group covers the holes at index 4 and 6, and
  // one undo restores both.
  Run(ID_OFFSET_REMOVE_ALL_HOLES);
  EXPECT_EQ(UndoText(), "group of remove hole offset historys");
  EXPECT_FALSE(course.GetHole(4)->GetOffset().HasOffset());
  EXPECT_FALSE(course.GetHole(6)->GetOffset().HasOffset());
  // None of them touches the selection.
  EXPECT_EQ(Selected().size(), 1u);
  document.OnEditUndo();
  EXPECT_TRUE(course.GetHole(6)->GetOffset().HasOffset());
  course.Clear();
  EXPECT_FALSE(State(ID_OFFSET_REMOVE_ALL_HOLES).enabled);
}

struct RepaintCase {
  const char* what;
  // Handles, as an undone edit puts markers back as new objects.
  std::vector<CMarkerHandle> selection;
  int command;
  // True when the command leaves exactly one new undo step, false when it leaves none.
  bool kept;
  // The command empties the selection; its boxes must go from the picture, and the marker
  // read-out with them.
  bool selectionGoes;
  bool repainted;
};

TEST_F(MarkerCommandsTest, ThePictureIsPaintedAgainWhenAnEditIsKeptOrTheSelectionWent) {
  const CMarkerHandle bunker0(Hole(), *bunkers[0]);
  const CMarkerHandle bunker1(Hole(), *bunkers[1]);
  const CMarkerHandle tree0(Hole(), *trees[0]);
  const CMarkerHandle fairway1(Hole(), *fairway[1]);
  // Copied, the first bunker gives the second a height of its own.
  bunkers[0]->altitude += 4;
  heightDialog.typed = "7";
  // The order of the rows matters: copy has to run before paste height, which uses the copied
  // height.
  const RepaintCase cases[] = {
      {"delete", {bunker0}, ID_DELETE, true, true, true},
      {"flood of a line of three", {fairway1}, ID_FLOOD, true, true, true},
      {"copy", {bunker0}, ID_EDIT_COPY, false, true, true},
      {"paste height", {bunker1, tree0}, ID_PASTE_HEIGHT, true, true, true},
      {"set height", {bunker0, tree0}, ID_SET_HEIGHT, true, true, true},
      {"link", {bunker0, bunker1}, ID_LINK, true, true, true},
      {"link of markers of two types", {bunker0, tree0}, ID_LINK, false, true, true},
      {"unlink of separate markers", {bunker0, bunker1}, ID_UNLINK, false, true, true},
      {"flood of a line of two", {tree0}, ID_FLOOD, false, true, true},
      {"all holes' offsets, none to remove",
       {bunker0},
       ID_OFFSET_REMOVE_ALL_HOLES,
       false,
       false,
       false},
      // Retyping recreates a separate marker under a new identity: last.
      {"retype", {bunker1}, ID_MARKER_TREE, true, true, true},
  };
  for (const RepaintCase& c : cases) {
    std::vector<const CMarker*> markers;
    // Resolved afresh for each row, after the previous row's undo may have replaced the objects.
    for (const CMarkerHandle& h : c.selection) markers.push_back(h.Get());
    Select(markers);
    // Uses up the redraws that selecting asked for, so that a redraw counted below comes from the
    // command alone.
    Paint();
    const int steps = UndoCount();
    Run(c.command);
    EXPECT_EQ(UndoCount(), steps + (c.kept ? 1 : 0)) << c.what;
    EXPECT_EQ(Selected().empty(), c.selectionGoes) << c.what;
    EXPECT_EQ(readouts.marker.empty(), c.selectionGoes) << c.what;
    EXPECT_EQ(window.redraws > 0, c.repainted) << c.what;
    // Puts the course back for the rows that follow: without it the bunker removed by the first
    // row would be missing from the copy and link rows. Rows that kept no edit have nothing to
    // take back.
    if (c.kept) document.OnEditUndo();
    Paint();
  }
}

}  // namespace
