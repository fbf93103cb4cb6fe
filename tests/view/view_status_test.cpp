// What the status bar says about the course view: how to use the tool in use, and what is
// selected, with the markers of the selection's lines and areas marked in the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/hole_drawing.h"
#include "view/selection_summary.h"
#include "view_fixture.h"

namespace {

// Three separate bunkers, a fairway line of three and a flooded pond of four.
class ViewStatusTest : public ViewFixture {
 protected:
  ViewStatusTest() {
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, 0, 100);
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    for (const double east : {20.0, 30.0, 40.0}) {
      markers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, east, 30)));
    }
    CMarkerSet& line = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined);
    for (const double north : {40.0, 60.0, 80.0}) {
      markers.push_back(CMarkerHandle(Hole(), AddAt(line, *ref, -30, north)));
    }
    CMarkerSet& area = AddSet(Hole(), MarkerType::Wat, DisplayMode::FloodFilled, true);
    for (const auto& [east, north] : {std::pair{20, 60}, {40, 60}, {40, 80}, {20, 80}}) {
      markers.push_back(CMarkerHandle(Hole(), AddAt(area, *ref, east, north)));
    }
    Paint();
    Run(ID_SELECT);
  }

  std::vector<std::int32_t> IdsOf(const std::vector<int>& indices) const {
    std::vector<std::int32_t> ids;
    for (const int i : indices) ids.push_back(markers[static_cast<std::size_t>(i)]->markerId);
    return ids;
  }

  // The grey lines of the marks on the last picture.
  int MarkLines() const {
    int n = 0;
    for (const SDrawCall& call : surface.Calls(DrawOp::LineTo)) {
      if (!call.invert && call.pen == kAlongsideMarkColour) ++n;
    }
    return n;
  }

  CMarkerHandle ref;
  // 0 to 2 the bunkers, 3 to 5 the fairway line, 6 to 9 the pond.
  CMarkerHandles markers;
};

struct SummaryCase {
  std::vector<int> selected;
  std::string text;
  std::vector<int> alongside;
};

TEST_F(ViewStatusTest, SummaryCountsTheSelectedTypesAndTheRestOfTheirLinesAndAreas) {
  const SummaryCase cases[] = {
      {{}, "", {}},
      {{0}, "1 marker selected: 1 Sand", {}},
      {{6}, "1 marker selected: 1 Water, with 3 more of its line or area", {7, 8, 9}},
      {{0, 4, 1},
       "3 markers selected: 1 Fairway, 2 Sand, with 2 more of their line or area",
       {3, 5}},
      {{3, 8, 9},
       "3 markers selected: 1 Fairway, 2 Water, with 4 more of their 2 lines and areas",
       {4, 5, 6, 7}},
      // A whole line selected leaves nothing more to mark.
      {{5, 3, 4}, "3 markers selected: 3 Fairway", {}},
  };
  for (const SummaryCase& c : cases) {
    CMarkerSelection selection;
    for (const std::int32_t id : IdsOf(c.selected)) selection.Add(id);
    // A marker gone from the hole counts for nothing.
    selection.Add(999999);
    const SSelectionSummary summary = SummariseSelection(Hole(), selection);
    EXPECT_EQ(SelectionSummaryText(summary), c.text);
    EXPECT_EQ(summary.alongside, IdsOf(c.alongside)) << c.text;
  }
}

TEST_F(ViewStatusTest, TheViewMarksWhatATypeChangeTakesWithTheSelection) {
  // One corner of the pond: the rest of the pond is marked and the status bar says so.
  Click(PixelOf(*markers[6]));
  EXPECT_EQ(readouts.selectionSummary,
            "1 marker selected: 1 Water, with 3 more of its line or area");
  EXPECT_EQ(logic.Alongside(), IdsOf({7, 8, 9}));
  EXPECT_GE(window.redraws, 1) << "the marks need a fresh picture";
  Paint();
  EXPECT_EQ(MarkLines(), 3 * 4);

  // Ctrl+click on a separate bunker adds it; the marks stay as they were, without a new picture.
  Click(PixelOf(*markers[1]), {.ctrl = true});
  EXPECT_EQ(readouts.selectionSummary,
            "2 markers selected: 1 Water, 1 Sand, with 3 more of their line or area");
  EXPECT_EQ(window.redraws, 0);

  // The type change takes the marked markers with it, and only those: the whole pond and the
  // one bunker (which comes back as a new marker) are trees now.
  Run(ID_MARKER_TREE);
  for (const int i : {6, 7, 8, 9}) {
    int position = 0;
    EXPECT_EQ(Hole().FindTypeOf(markers[static_cast<std::size_t>(i)]->markerId, position),
              MarkerType::Tree)
        << i;
  }
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Tree)->MarkerCount(), 5);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Sand)->MarkerCount(), 2);
  EXPECT_EQ(Hole().GetTypeList(MarkerType::Fway)->MarkerCount(), 3);
  // The selection went with the edit, and so did the marks.
  EXPECT_EQ(readouts.selectionSummary, "");
  EXPECT_TRUE(logic.Alongside().empty());
  Paint();
  EXPECT_EQ(MarkLines(), 0);
}

TEST_F(ViewStatusTest, TheSelectionShowsOnceADragIsOver) {
  Click(PixelOf(*markers[0]));
  ASSERT_EQ(readouts.selectionSummary, "1 marker selected: 1 Sand");
  // Dragging a fairway marker takes it along for the drag; the status bar waits for the end.
  const SPoint at = PixelOf(*markers[4]);
  Press(at);
  MoveTo({at.x + 10, at.y});
  MoveTo({at.x + 20, at.y});
  EXPECT_EQ(readouts.selectionSummary, "1 marker selected: 1 Sand");
  EXPECT_TRUE(logic.Alongside().empty());
  Release({at.x + 20, at.y});
  EXPECT_EQ(readouts.selectionSummary, "");
  // Another hole starts without a selection.
  Click(PixelOf(*markers[5]));
  logic.OnUpdate(UpdateHint::Hole);
  EXPECT_EQ(readouts.selectionSummary, "");
  EXPECT_TRUE(logic.Alongside().empty());
}

TEST_F(ViewStatusTest, TheHintFollowsTheToolWhileThePointerIsOverTheView) {
  const struct {
    int command;
    const char* starts;
  } cases[] = {{ID_SELECT, "Select: click a marker"},
               {ID_MEASURE, "Measure: drag from a point"},
               {ID_ZOOM_AREA, "Zoom: drag a rectangle"},
               {ID_MARKER_OOB, "Place Out of bounds: click where each marker goes"},
               {ID_MARKER_REFERENCE, "Place Reference: click where the hole's reference goes"},
               {ID_MARKER_OOB, "Place Out of bounds: click where each marker goes"},
               {ID_LINK, "Place Out of bounds: click each corner of the line"}};
  MoveTo({200, 150});
  for (const auto& c : cases) {
    // Chosen from the keyboard, with the pointer still: the hint changes all the same.
    Run(c.command);
    EXPECT_EQ(readouts.toolHint.rfind(c.starts, 0), 0u) << readouts.toolHint;
  }
  logic.PointerLeft(surface);
  EXPECT_EQ(readouts.toolHint, "");
  // Away from the view, a change of tool says nothing until the pointer comes back.
  Run(ID_MEASURE);
  EXPECT_EQ(readouts.toolHint, "");
  MoveTo({100, 100});
  EXPECT_EQ(readouts.toolHint.rfind("Measure:", 0), 0u) << readouts.toolHint;
}

}  // namespace
