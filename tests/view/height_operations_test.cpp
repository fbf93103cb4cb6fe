/*
 * Checks how heights are set for selected markers through the height dialog, how a hole or the
 * course is levelled to its references, and how typed text becomes a number. The fake dialog hands
 * back what it was shown unless a test gives it a text, a mode or a cancel. Altitudes are mostly
 * compared with that of the hole's reference. Marker changes go through the undo list, and a
 * confirmed height also clears the selection, so the tests select anew before each run.
 */
#include "view/height_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/course.h"
#include "view/set_height_dlg.h"
#include "view_fixture.h"

namespace {

class HeightOperationsTest : public ViewFixture {
 protected:
  HeightOperationsTest() {
    const CMarker ref = AddReference(Hole());
    refId = ref.markerId;
    // The last argument is the height above the reference: 4 m for the target and 3, 6 and -1 m
    // for the bunkers. The tests use these numbers as their starting heights.
    tgtId = AddAt(AddSet(Hole(), MarkerType::Tgt), ref, 0, 100, 4).markerId;
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    for (const auto& [east, up] : {std::pair{20, 3}, {30, 6}, {40, -1}}) {
      bunkerIds.push_back(AddAt(sand, ref, east, 30, up).markerId);
    }
    UseImperial(false);
    Paint();
    Run(ID_SELECT);
  }
  // Clicks the markers in the given order, which is also the order in which the heights are
  // applied later. They must be visible in the last paint.
  void Select(const std::vector<const CMarker*>& markers) {
    // Leaving the select tool and coming back drops an earlier selection, so the modified clicks
    // below start from nothing.
    Run(ID_MEASURE);
    Run(ID_SELECT);
    for (const CMarker* m : markers) Click(PixelOf(*m), {false, true});
    ASSERT_EQ(Selected().size(), markers.size());
  }

  // Found by identity each time: the hole's sets hold their markers by value.
  CMarker* Marker(std::int32_t id) { return Hole().FindMarker(id); }
  CMarker* RefMarker() { return Marker(refId); }
  CMarker* TgtMarker() { return Marker(tgtId); }
  CMarker* Bunker(std::size_t i) { return Marker(bunkerIds[i]); }

  std::int32_t refId = 0;
  std::int32_t tgtId = 0;
  std::vector<std::int32_t> bunkerIds;
};

// The mean of 123.4 and 123.512 is 123.456, shown as 123.5. Confirming without typing still writes
// the shown value, so both markers move to 123.5, even the one that had a single decimal already.
TEST_F(HeightOperationsTest, ConfirmedUnchangedTheMeanIsRoundedToTheShownDecimal) {
  Bunker(0)->altitude = 123.4;
  Bunker(1)->altitude = 123.512;
  Select({Bunker(0), Bunker(1)});
  Run(ID_SET_HEIGHT);
  EXPECT_EQ(heightDialog.shownText, "123.5");
  EXPECT_EQ(heightDialog.shownUnit, "m");
  EXPECT_EQ(heightDialog.shownMode, Absolute);
  EXPECT_DOUBLE_EQ(Bunker(0)->altitude, 123.5);
  EXPECT_DOUBLE_EQ(Bunker(1)->altitude, 123.5);
  EXPECT_EQ(UndoText(), "group of move markers");
  EXPECT_TRUE(Selected().empty());

  // In imperial units 100 m shows as 328.1 ft and becomes just that.
  UseImperial(true);
  Bunker(2)->altitude = 100;
  Select({Bunker(2)});
  Run(ID_SET_HEIGHT);
  EXPECT_EQ(heightDialog.shownText, "328.1");
  EXPECT_EQ(heightDialog.shownUnit, "ft");
  // 100 m is 328.09 ft by this factor and shows as 328.1. Converting the shown text back gives
  // about 100.003 m, so confirming moves the marker by 3 mm.
  EXPECT_DOUBLE_EQ(Bunker(2)->altitude, 328.1 * 0.3047944161662958);
}

struct ModeCase {
  const char* typed;
  HeightMode mode;
  // Expected altitudes above the reference of the two selected bunkers (3 and 6 before).
  double first;
  double second;
};

TEST_F(HeightOperationsTest, EachModeAppliesTheEnteredHeight) {
  const double base = RefMarker()->altitude;
  // Text without a number counts as 0. Adjusting by it leaves 3 and 6 as they were, while as an
  // absolute height it puts both at altitude 0, which is -base above the reference. Adjusting by
  // -2 gives 3 - 2 = 1 and 6 - 2 = 4.
  const ModeCase cases[] = {
      {"0", RelativeToReference, 0, 0},
      {" 2.5m", RelativeToReference, 2.5, 2.5},
      {"-2", AdjustBy, 1, 4},
      {"no number", AdjustBy, 3, 6},
      {"no number", Absolute, -base, -base},
      {"60", Absolute, 60 - base, 60 - base},
  };
  for (const ModeCase& c : cases) {
    // Each case starts from 3 and 6 above the reference again, since the run before has changed
    // both heights.
    Bunker(0)->altitude = base + 3;
    Bunker(1)->altitude = base + 6;
    Select({Bunker(0), Bunker(1)});
    heightDialog.typed = c.typed;
    heightDialog.chosen = c.mode;
    Run(ID_SET_HEIGHT);
    EXPECT_DOUBLE_EQ(Bunker(0)->altitude - base, c.first) << c.typed << " " << c.mode;
    EXPECT_DOUBLE_EQ(Bunker(1)->altitude - base, c.second) << c.typed << " " << c.mode;
  }
}

// Markers are set one after the other, each against the reference's height at that moment. This
// makes the result depend on the order of selection: the bunker before the reference gets old +
// 10, the one after it old + 20.
TEST_F(HeightOperationsTest, RelativeToAReferenceThatIsItselfSelected) {
  const double old = RefMarker()->altitude;
  // The reference first: it goes up by 10, and the bunker after it follows its new height.
  Select({Bunker(0), RefMarker(), Bunker(1)});
  heightDialog.typed = "10";
  heightDialog.chosen = RelativeToReference;
  Run(ID_SET_HEIGHT);
  EXPECT_DOUBLE_EQ(Bunker(0)->altitude, old + 10);
  EXPECT_DOUBLE_EQ(RefMarker()->altitude, old + 10);
  EXPECT_DOUBLE_EQ(Bunker(1)->altitude, old + 20);
}

TEST_F(HeightOperationsTest, CancelOrAnotherToolChangesNothing) {
  Select({Bunker(0)});
  heightDialog.cancel = true;
  Run(ID_SET_HEIGHT);
  EXPECT_EQ(UndoCount(), 0);
  // A cancelled dialog keeps the selection, whereas a confirmed one clears it.
  EXPECT_EQ(Selected().size(), 1u);
  heightDialog.cancel = false;
  Run(ID_ZOOM_AREA);
  for (const int id : {ID_SET_HEIGHT, ID_FLATTEN_HOLE, ID_FLATTEN_COURSE}) {
    EXPECT_FALSE(State(id).enabled) << id;
    Run(id);
  }
  // The one show is the cancelled dialog above. Running the commands with the zoom tool active
  // must not open it again, even when the disabled state is ignored.
  EXPECT_EQ(heightDialog.shows, 1);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(HeightOperationsTest, FlattenHoleLeavesTheReferenceAndLevelsTheRest) {
  // A copy with the values from before the command, since RefMarker() looks into the hole and
  // would give the new state.
  const CMarker before = CMarker::CopyWithSameIdentity(*RefMarker());
  ASSERT_TRUE(State(ID_FLATTEN_HOLE).enabled);
  Run(ID_FLATTEN_HOLE);
  EXPECT_EQ(RefMarker()->altitude, before.altitude);
  EXPECT_EQ(RefMarker()->latitude, before.latitude);
  EXPECT_EQ(TgtMarker()->altitude, before.altitude);
  for (std::size_t i = 0; i < bunkerIds.size(); ++i)
    EXPECT_EQ(Bunker(i)->altitude, before.altitude);
  EXPECT_EQ(UndoText(), "group of move markers");
  document.OnEditUndo();
  // The undo must bring back each marker's own height; this bunker started 6 above the reference.
  EXPECT_EQ(Bunker(1)->altitude, before.altitude + 6);
}

TEST_F(HeightOperationsTest, FlattenCourseSkipsHolesWithoutAReference) {
  CCourse& course = document.GetCourse();
  CHole& second = *course.GetHole(3);
  const CMarkerHandle secondRef(second, AddReference(second));
  const CMarkerHandle high(second, AddAt(AddSet(second, MarkerType::Tree), *secondRef, 5, 5, 12));
  CHole& bare = *course.GetHole(5);
  // Serves only as the origin for placing the tree and is not added to the hole. The hole thus has
  // a marker at altitude 30 but no reference to level it to.
  CMarker loose(0.5, 0.5, 30);
  const CMarkerHandle floating(bare, AddAt(AddSet(bare, MarkerType::Tree), loose, 0, 0));
  Run(ID_FLATTEN_COURSE);
  // The tree stood 12 above the reference of its own hole and drops to that one, not to the
  // reference of the current hole.
  EXPECT_EQ(high->altitude, secondRef->altitude);
  EXPECT_EQ(Bunker(2)->altitude, RefMarker()->altitude);
  EXPECT_EQ(floating->altitude, 30);
  // Without a reference in the current hole only the hole's own flattening is off.
  course.currentHole = 5;
  EXPECT_TRUE(State(ID_FLATTEN_COURSE).enabled);
  EXPECT_FALSE(State(ID_FLATTEN_HOLE).enabled);
}

struct ParseCase {
  const char* text;
  double value;
};

TEST(SetHeightDlg, ReadsTheLeadingNumberAsTheCLibraryDoes) {
  // Reading stops at the first character that does not fit, so 7ft gives 7 and 1e2x gives 100.
  // Words such as inf and nan, an overflowing 1e999 and text without digits all give 0, and of
  // 0x10 only the leading 0 counts.
  const ParseCase cases[] = {
      {"12.5", 12.5}, {"  -3", -3},  {"+4.", 4},   {".5", 0.5}, {"-.25e1", -2.5},
      {"7ft", 7},     {"1e2x", 100}, {"", 0},      {"abc", 0},  {"inf", 0},
      {"nan", 0},     {"-", 0},      {"1e999", 0}, {"0x10", 0},
  };
  for (const ParseCase& c : cases) {
    EXPECT_DOUBLE_EQ(CSetHeightDlg::ParseHeight(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
