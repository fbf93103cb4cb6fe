/*
 * Checks copying markers to the clipboard and pasting them back, as markers or as a height. The
 * fixture builds one hole with several kinds of sets and paints it; the tests then select markers
 * by clicking on their pixels, run commands by their ids, and look at the record, the hole, the
 * undo list and the selection. The clipboard record is a whole CHole, which Copied reads back for
 * comparison. When a test changes to another hole, it sets currentHole, sends the Hole update and
 * paints before it uses pixels again.
 */
#include "view/marker_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/clipboard_archive.h"
#include "model/course.h"
#include "view/hole_frame.h"
#include "view_fixture.h"

namespace {

// A closed five-marker fairway ring, a flooded sand area of four, separate trees and greens
// whose centre the target follows.
class MarkerClipboardTest : public ViewFixture {
 protected:
  MarkerClipboardTest() {
    // Markers are kept as handles, not as references, because a set stores them in a vector and
    // adding the next one can move those before it.
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    CMarkerSet& ring = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined, true);
    for (const double north : {20.0, 35.0, 50.0, 65.0, 80.0}) {
      fairway.push_back(CMarkerHandle(Hole(), AddAt(ring, *ref, -40 + north / 4, north)));
    }
    CMarkerSet& area = AddSet(Hole(), MarkerType::Sand, DisplayMode::FloodFilled);
    sand.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 20, 20, 3)));
    sand.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 35, 20, 5)));
    sand.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 35, 35, 7)));
    sand.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, 20, 35, 9)));
    CMarkerSet& single = AddSet(Hole(), MarkerType::Tree);
    trees.push_back(CMarkerHandle(Hole(), AddAt(single, *ref, 40, 60)));
    trees.push_back(CMarkerHandle(Hole(), AddAt(single, *ref, 40, 75)));
    CMarkerSet& greens = AddSet(Hole(), MarkerType::Grn);
    // Three, so that the automatic target stands apart from each of them.
    this->greens.push_back(CMarkerHandle(Hole(), AddAt(greens, *ref, 0, 100)));
    // The local reference named greens hides the member of the same name, hence the this.
    this->greens.push_back(CMarkerHandle(Hole(), AddAt(greens, *ref, 10, 110)));
    this->greens.push_back(CMarkerHandle(Hole(), AddAt(greens, *ref, -10, 110)));
    Hole().PlaceAutomaticTarget();
    Paint();
    Run(ID_SELECT);
  }
  // Going to another tool and back gives an empty selection, and each click then adds one marker,
  // so the count at the end covers just the markers asked for. A failed assertion here leaves only
  // this helper; the calling test goes on.
  void Select(const std::vector<const CMarker*>& markers) {
    Run(ID_MEASURE);
    Run(ID_SELECT);
    for (const CMarker* m : markers) Click(PixelOf(*m), {false, true});
    ASSERT_EQ(Selected().size(), markers.size());
  }
  // The hole on the clipboard.
  std::unique_ptr<CHole> Copied() {
    CClipboardArchive archive(clipboard, kMarkerClipboardFormat);
    CByteReader* in = archive.BeginReading();
    auto hole = std::make_unique<CHole>();
    if (!in || !hole->ReadBinary(*in, 5)) return nullptr;
    return hole;
  }
  // Puts bytes under the marker format without running the copy command, for records that copying
  // would not produce.
  void PutRecord(std::vector<std::uint8_t> bytes) {
    clipboard.SetData(kMarkerClipboardFormat, std::move(bytes));
  }

  CMarkerHandle ref;
  CMarkerHandles fairway;
  CMarkerHandles sand;
  CMarkerHandles trees;
  CMarkerHandles greens;
};

// Where the markers lie on the picture: the middle of the box around their pixels.
SPoint MiddleOfPixels(const CHoleTransform& t, const std::vector<const CMarker*>& markers) {
  SRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};  // grows to take every pixel
  for (const CMarker* m : markers) {
    const SPoint p = t.ToPixel(*m);
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// One set of the copy: its type, mode, closed flag and count.
struct SetShape {
  MarkerType type;
  DisplayMode mode;
  bool closed;
  int count;
  friend bool operator==(const SetShape&, const SetShape&) = default;
};

// Lists the sets in the order of kMarkerTypes, so the expected lists name the fairway before the
// trees even where the trees were selected first.
std::vector<SetShape> Shapes(const CHole& hole) {
  std::vector<SetShape> shapes;
  for (const MarkerType type : kMarkerTypes) {
    for (const auto& set : hole.GetTypeList(type)->sets) {
      shapes.push_back({type, set->displayMode, set->closed, set->GetCount()});
    }
  }
  return shapes;
}

struct CopyCase {
  const char* what;
  std::vector<int> selected;  // 0-4 fairway ring, 5-8 sand area, 9-10 trees
  std::vector<SetShape> copied;
};

TEST_F(MarkerClipboardTest, CopyKeepsTheShapeOfWhatWasSelected) {
  // The order of joining gives the numbers used in the cases: five fairway markers are 0-4, four
  // sand markers 5-8 and two trees 9-10.
  std::vector<const CMarker*> all(fairway.begin(), fairway.end());
  all.insert(all.end(), sand.begin(), sand.end());
  all.insert(all.end(), trees.begin(), trees.end());
  // A part of a set keeps its mode while enough markers are left for it: three of the ring stay
  // closed, two become an open line, and one becomes a separate marker. The selections are out of
  // order on purpose.
  const CopyCase cases[] = {
      {"three of a closed ring of five",
       {4, 0, 2},
       {{MarkerType::Fway, DisplayMode::Joined, true, 3}}},
      {"two of the ring", {1, 3}, {{MarkerType::Fway, DisplayMode::Joined, false, 2}}},
      {"one of the ring", {2}, {{MarkerType::Fway, DisplayMode::Individual, false, 1}}},
      {"three of a filled area of four",
       {8, 5, 6},
       {{MarkerType::Sand, DisplayMode::FloodFilled, false, 3}}},
      {"two separate trees and one of the ring",
       {9, 10, 1},
       {{MarkerType::Fway, DisplayMode::Individual, false, 1},
        {MarkerType::Tree, DisplayMode::Individual, false, 2}}},
  };
  for (const CopyCase& c : cases) {
    std::vector<const CMarker*> chosen;
    for (const int i : c.selected) chosen.push_back(all[i]);
    Select(chosen);
    ASSERT_TRUE(State(ID_EDIT_COPY).enabled) << c.what;
    const int steps = UndoCount();
    Run(ID_EDIT_COPY);
    // Copying changes nothing but the selection, which it empties.
    EXPECT_TRUE(Selected().empty()) << c.what;
    EXPECT_EQ(UndoCount(), steps) << c.what;
    const auto copy = Copied();
    ASSERT_NE(copy, nullptr) << c.what;
    EXPECT_EQ(Shapes(*copy), c.copied) << c.what;
  }
  // The part of a line keeps the line's order, not the order of selecting.
  Select({fairway[4], fairway[0], fairway[2]});
  Run(ID_EDIT_COPY);
  const auto copy = Copied();
  const CMarkerSet& line = *copy->GetSet(MarkerType::Fway, 0);
  // The copy should hold markers 0, 2 and 4 in that order. The first and last are 60 m apart from
  // south to north, far more than the tolerance, so a copy in the order of selecting would fail
  // here.
  EXPECT_NEAR(line.markers[0].latitude, fairway[0]->latitude, 1e-9);
  EXPECT_NEAR(line.markers[2].latitude, fairway[4]->latitude, 1e-9);
}

TEST_F(MarkerClipboardTest, CopiedSeparateGreensBringNoTargetOfTheirOwn) {
  Select({greens[0], greens[1]});
  Run(ID_EDIT_COPY);
  const auto copy = Copied();
  EXPECT_EQ(copy->GetTypeList(MarkerType::Grn)->MarkerCount(), 2);
  EXPECT_FALSE(copy->HasTarget());
  // Pasted beside them, the greens move the hole's own target; there is still one.
  Run(ID_EDIT_PASTE);
  // A target brought along by the copy would show up as a second one. The flag checked next stays
  // false because the target still follows the greens and does not count as placed by hand.
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tgt)->MarkerCount(), 1);
  EXPECT_FALSE(Hole().targetSet);
}

TEST_F(MarkerClipboardTest, PasteMergesIntoAnotherHoleAsOneStep) {
  Select({sand[0], sand[1], sand[2], sand[3]});
  Run(ID_EDIT_COPY);
  CHole& other = *document.GetCourse().GetHole(2);
  // Pasting into a hole without a reference is refused unless the copy brings one, so the
  // receiving hole gets its own first.
  AddReference(other);
  document.GetCourse().currentHole = 2;
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  ASSERT_TRUE(State(ID_EDIT_PASTE).enabled);
  Run(ID_EDIT_PASTE);
  EXPECT_EQ(UndoText(), "merge markers");
  EXPECT_EQ(host.hints.back(), UpdateHint::Hole);
  ASSERT_EQ(other.GetTypeList(MarkerType::Sand)->sets.size(), 1u);
  EXPECT_EQ(other.GetSet(MarkerType::Sand, 0)->displayMode, DisplayMode::FloodFilled);
  EXPECT_EQ(other.GetSet(MarkerType::Sand, 0)->GetCount(), 4);
  // New markers, at the copied places.
  EXPECT_NE(other.GetMarker(MarkerType::Sand, 0)->markerId, sand[0]->markerId);
  EXPECT_NEAR(other.GetMarker(MarkerType::Sand, 0)->latitude, sand[0]->latitude, 1e-9);
  // A single Undo has to remove all four markers, which shows that the paste is one step and not
  // one per marker.
  document.OnEditUndo();
  EXPECT_EQ(other.GetTypeList(MarkerType::Sand)->MarkerCount(), 0);
}

TEST_F(MarkerClipboardTest, PasteIntoAHoleWithoutReferenceNeedsTheCopyToBringOne) {
  const struct {
    const char* name;
    bool withReference;
    int pastedSand;
  } cases[] = {{"sand alone says why it is not pasted", false, 0},
               {"sand with the reference is pasted", true, 4}};
  for (const int command : {ID_EDIT_PASTE, ID_PASTE_HERE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (command == ID_PASTE_HERE ? " here" : ""));
      std::vector<const CMarker*> copied = {sand[0], sand[1], sand[2], sand[3]};
      if (c.withReference) copied.push_back(ref);
      Select(copied);
      Run(ID_EDIT_COPY);
      // Refused pastes leave hole 1 empty, so both commands can share it. A successful paste fills
      // its hole, so each command gets a fresh one, 2 or 3, and the counts start from zero.
      const int index = c.withReference ? (command == ID_PASTE_HERE ? 3 : 2) : 1;
      CHole& empty = *document.GetCourse().GetHole(index);
      document.GetCourse().currentHole = index;
      logic.OnUpdate(UpdateHint::Hole);
      Paint();
      Run(ID_SELECT);
      // Clears what earlier passes left, so that the comparison below sees only the messages of
      // this paste.
      host.statusMessages.clear();
      ASSERT_TRUE(State(command).enabled);
      // Shown in the frame of the hole before it, the empty hole takes the markers where the
      // pointer is; zoomed in, the view keeps them there as the hole's own frame takes over.
      if (command == ID_PASTE_HERE) {
        Run(ID_ZOOM_IN);
        Run(ID_ZOOM_IN);
        Paint();
      }
      const SPoint at{150, 120};
      MoveTo(at);
      Run(command);
      // The copy is taken whole or not at all: without a reference no sand arrives either, and the
      // status message gives the reason.
      EXPECT_EQ(empty.GetTypeList(MarkerType::Sand)->MarkerCount(), c.pastedSand);
      EXPECT_EQ(empty.HasReference(), c.withReference);
      EXPECT_EQ(host.statusMessages, c.withReference ? std::vector<std::string>{}
                                                     : std::vector<std::string>{kNoReferenceYet});
      if (command == ID_PASTE_HERE && c.withReference) {
        Paint();
        std::vector<const CMarker*> pasted;
        // Every type is gathered, because the pasted reference is part of the copy and helps to
        // decide where its middle lies.
        for (const auto& list : empty.typeLists) {
          for (const auto& set : list.sets) {
            for (const CMarker& m : set->markers) pasted.push_back(&m);
          }
        }
        const SPoint middle = MiddleOfPixels(logic.Transform(), pasted);
        EXPECT_LE(std::abs(middle.x - at.x), 1) << middle.x;
        EXPECT_LE(std::abs(middle.y - at.y), 1) << middle.y;
      }
      // Back to the first hole, whose markers the next pass has to click on.
      document.GetCourse().currentHole = 0;
      logic.OnUpdate(UpdateHint::Hole);
      Paint();
    }
  }
}

TEST_F(MarkerClipboardTest, PasteOfAnUnreadableRecordDoesNothing) {
  PutRecord({1, 2, 3});
  // The command is offered as soon as the format is present; whether the bytes make a hole is
  // found out only when it runs.
  ASSERT_TRUE(State(ID_EDIT_PASTE).enabled);
  const int markers = Hole().GetTypeList(MarkerType::Sand)->MarkerCount();
  Run(ID_EDIT_PASTE);
  Select({trees[0]});
  Run(ID_PASTE_HEIGHT);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), markers);
  // A height paste that works empties the selection, so the tree still being selected shows that
  // this one stopped early.
  EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(MarkerClipboardTest, PasteHeightGivesTheSelectionTheMeanAltitudeOfTheCopy) {
  Select({sand[0], sand[1], sand[2], sand[3]});
  Run(ID_EDIT_COPY);
  // The heights as the record carries them, in its own steps.
  const auto copy = Copied();
  // The record stores heights in steps, so the exact expectation is taken from the copy and only
  // compared loosely with the planned mean, (3 + 5 + 7 + 9) / 4 = 6 m above the reference.
  double sum = 0;
  for (const auto& marker : copy->GetSet(MarkerType::Sand, 0)->markers) sum += marker.altitude;
  const double mean = sum / 4;
  EXPECT_NEAR(mean, ref->altitude + (3 + 5 + 7 + 9) / 4.0, 0.01);
  // Without a selection nothing changes.
  Run(ID_PASTE_HEIGHT);
  EXPECT_EQ(UndoCount(), 0);
  Select({trees[1], trees[0]});
  const double latitude = trees[0]->latitude;
  Run(ID_PASTE_HEIGHT);
  EXPECT_EQ(UndoText(), "group of move markers");
  EXPECT_DOUBLE_EQ(trees[0]->altitude, mean);
  EXPECT_DOUBLE_EQ(trees[1]->altitude, mean);
  // Only the height may change, so the latitude is compared exactly.
  EXPECT_EQ(trees[0]->latitude, latitude);
  EXPECT_TRUE(Selected().empty());

  // A copied hole without markers gives no height.
  CHole empty;
  std::vector<std::uint8_t> bytes;
  CByteWriter out(bytes);
  // Unlike the three bytes of the unreadable record, this one can be read but holds no markers to
  // take a mean of. The undo count stays at the one step made above.
  ASSERT_TRUE(empty.WriteBinary(out));
  PutRecord(bytes);
  Select({trees[0]});
  Run(ID_PASTE_HEIGHT);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(MarkerClipboardTest, ClipboardCommandsWaitForTheSelectTool) {
  Select({trees[0]});
  Run(ID_EDIT_COPY);
  // With a tree selected and a record on the clipboard, the tool is the only thing that can
  // disable the three commands.
  Select({trees[1]});
  Run(ID_ZOOM_AREA);
  EXPECT_FALSE(State(ID_EDIT_COPY).enabled);
  EXPECT_FALSE(State(ID_EDIT_PASTE).enabled);
  EXPECT_FALSE(State(ID_PASTE_HEIGHT).enabled);
  const int treesBefore = Hole().GetTypeList(MarkerType::Tree)->MarkerCount();
  // Running the commands directly shows that they refuse by themselves and do not rely on a greyed
  // menu entry. Had the copy gone through, the selection would be empty afterwards.
  Run(ID_EDIT_PASTE);
  Run(ID_EDIT_COPY);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tree)->MarkerCount(), treesBefore);
  EXPECT_EQ(Selected().size(), 1u);
  Run(ID_SELECT);
  EXPECT_TRUE(State(ID_EDIT_PASTE).enabled);
  clipboard.SetData("text/plain", {'x'});
  EXPECT_FALSE(State(ID_EDIT_PASTE).enabled);
}

}  // namespace

namespace {

TEST_F(MarkerClipboardTest, PasteHerePutsTheCentreUnderThePointerKeepingShapeAndHeights) {
  Select({sand[0], sand[1], sand[2], sand[3]});
  Run(ID_EDIT_COPY);
  const auto copy = Copied();
  ASSERT_NE(copy, nullptr);
  const std::vector<CMarker>& copied = copy->GetSet(MarkerType::Sand, 0)->markers;
  // Another hole, turned by its target at 60 degrees, zoomed in twice and scrolled.
  CHole& other = *document.GetCourse().GetHole(2);
  const CMarker otherRef = AddReference(other);
  // Puts the target 250 m away at 1.047 radians, about 217 m east and 125 m north. The picture is
  // therefore turned, and a paste that ignored the turn would miss the pointer.
  AddAt(AddSet(other, MarkerType::Tgt), otherRef, 250 * std::sin(1.047), 250 * std::cos(1.047));
  // Placed by hand: pasted sand leaves it where it is.
  other.targetSet = true;
  document.GetCourse().currentHole = 2;
  logic.OnUpdate(UpdateHint::Hole);
  Paint();
  Run(ID_ZOOM_IN);
  Run(ID_ZOOM_IN);
  logic.OnScroll(ScrollAxis::Horizontal, LineDown, 0);
  Paint();
  const double zoom = logic.Zoom().zoom;
  Run(ID_SELECT);

  const struct {
    bool fromMenu;
    SPoint at;
  } cases[] = {{false, {120, 90}}, {true, {300, 220}}};
  // Both passes paste the same record into the same hole. In the second one the pointer still
  // rests at {120, 90}, so a paste that ignored the menu's point would land 180 pixels too far
  // left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromMenu ? "from the menu" : "from the pointer");
    const int steps = UndoCount();
    if (c.fromMenu) {
      // The pointer moved over the menu after it opened; the menu's point counts.
      ASSERT_TRUE(logic.ContextMenuAt(c.at));
    } else {
      MoveTo(c.at);
    }
    ASSERT_TRUE(State(ID_PASTE_HERE).enabled);
    readouts.marker.clear();
    Run(ID_PASTE_HERE);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_FALSE(readouts.marker.empty()) << "the read-out shows the pasted markers";
    EXPECT_EQ(UndoText(), "merge markers");
    // The zoom stays, and the pasted markers are the selection.
    EXPECT_EQ(host.hints.back(), UpdateHint::ViewEdit);
    EXPECT_EQ(logic.Zoom().zoom, zoom);
    const auto& sandSets = other.GetTypeList(MarkerType::Sand)->sets;
    ASSERT_FALSE(sandSets.empty());
    // Each paste adds a set of its own at the end, so the last one belongs to this pass.
    const CMarkerSet& pastedSet = *sandSets.back();
    ASSERT_EQ(pastedSet.GetCount(), 4);
    EXPECT_EQ(pastedSet.displayMode, DisplayMode::FloodFilled);
    std::vector<const CMarker*> pasted;
    std::vector<std::int32_t> ids;
    for (const CMarker& m : pastedSet.markers) {
      pasted.push_back(&m);
      ids.push_back(m.markerId);
    }
    EXPECT_EQ(Selected(), ids);
    Paint();
    const SPoint middle = MiddleOfPixels(logic.Transform(), pasted);
    EXPECT_LE(std::abs(middle.x - c.at.x), 1) << middle.x;
    EXPECT_LE(std::abs(middle.y - c.at.y), 1) << middle.y;
    // Moved, not turned or stretched: the same distances and bearings between the markers,
    // and the same heights.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(pastedSet.markers[i].altitude, copied[i].altitude) << i;
      // The remainder closes the round: the pairs are 0-1, 1-2, 2-3 and 3-0, so all four sides of
      // the area are compared.
      const std::size_t j = (i + 1) % 4;
      EXPECT_NEAR(pastedSet.markers[j].ProjectFrom(pastedSet.markers[i]).distance,
                  copied[j].ProjectFrom(copied[i]).distance, 1e-3)
          << i;
      EXPECT_NEAR(pastedSet.markers[i].BearingTo(pastedSet.markers[j]),
                  copied[i].BearingTo(copied[j]), 1e-5)
          << i;
    }
  }
  // One Undo takes the last paste out again.
  document.OnEditUndo();
  // Two pastes made eight markers, and one Undo leaves the four of the first.
  EXPECT_EQ(other.GetTypeList(MarkerType::Sand)->MarkerCount(), 4);
}

// The conditions are broken one at a time and put right before the next, so each disabled state
// has a single cause: the tool, the view of the whole course, or the clipboard format.
TEST_F(MarkerClipboardTest, PasteHereNeedsTheSelectToolAndAPictureOfTheHole) {
  Select({trees[0]});
  Run(ID_EDIT_COPY);
  Run(ID_SELECT);
  EXPECT_TRUE(State(ID_PASTE_HERE).enabled);
  Run(ID_MEASURE);
  EXPECT_FALSE(State(ID_PASTE_HERE).enabled);
  Run(ID_SELECT);
  // The whole course is drawn from another origin: its pixels name no place in the hole.
  document.SetWholeCourse(true);
  EXPECT_FALSE(State(ID_PASTE_HERE).enabled);
  const int trees = Hole().GetTypeList(MarkerType::Tree)->MarkerCount();
  // Run although it is disabled, to show that the command itself leaves the hole alone.
  Run(ID_PASTE_HERE);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tree)->MarkerCount(), trees);
  document.SetWholeCourse(false);
  clipboard.SetData("text/plain", {'x'});
  EXPECT_FALSE(State(ID_PASTE_HERE).enabled);
}

}  // namespace
