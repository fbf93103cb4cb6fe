/*
 * Drives the course check panel through a fake window and compares what that window receives with
 * what a check of the course finds. A test edits the course and sends a hint, by Commit or
 * UpdateAllViews, or calls the panel as its window would; the panel checks the course and fills
 * the window with a summary, problem rows and yardage rows. Document, view logic and panel share
 * one course, and its current hole decides what an edit hint makes the panel check again. Tests
 * that need rows call Show() first, since a hidden panel fills nothing.
 */
#include "checkpanel/check_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/problem_text.h"
#include "fake_check_panel_window.h"
#include "history/undo_group.h"
#include "hole_shapes.h"
#include "model/course.h"
#include "model/move_markers.h"
#include "view_fixture.h"

namespace {

// A course of four holes in metres, hole 1 current, with the course view's logic and the
// panel told of every hint:
//   1: playable, its green 338 to 362 m from the reference, the automatic target at the centre
//      of its green markers (354 m);
//   2: a bunker but no reference (an error);
//   3: playable, with a fairway marker 3 km out (a warning);
//   4: a reference and a placed target 200 m north, no green (a warning).
class CheckPanelTest : public ViewFixture {
 protected:
  // The panel is still hidden while the holes are built, so the first check waits for Show(). The
  // units command is a toggle, hence sent only if the display is imperial; the expected messages
  // are in metres.
  CheckPanelTest() {
    document.AddView(panel);
    if (app.Imperial()) app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
    CCourse& course = document.GetCourse();
    course.holes.resize(4);
    BuildPlayableHole(Hole(0));
    Area(Hole(1), MarkerType::Sand, Square(0, 100, 5));
    BuildPlayableHole(Hole(2));
    farMarker = Draw(Hole(2), MarkerType::Fway, DisplayMode::Individual, false, {{0, 3000}})
                    .markers.front()
                    .markerId;
    AddReference(Hole(3));
    PlaceTarget(Hole(3), {0, 200});
    course.currentHole = 0;
  }

  // Counts from 0 while the messages count from 1: Hole(2) is "Hole 3". The hole is looked up on
  // every call, and it must exist because the result is dereferenced.
  CHole& Hole(int index) { return *document.GetCourse().GetHole(index); }
  // The command toggles, so call this only while the panel is hidden. A failed ASSERT here leaves
  // Show() alone, not the test that called it.
  void Show() {
    ASSERT_TRUE(panel.OnCommand(ID_CHECK_COURSE));
    ASSERT_TRUE(panelWindow.shown);
  }
  SCommandState State() {
    SCommandState state;
    EXPECT_TRUE(panel.OnUpdateCommand(ID_CHECK_COURSE, state));
    return state;
  }
  CUnits Units() const { return CUnits(app.Imperial()); }
  // What a fresh check of the course finds, in the panel's display units.
  std::vector<std::string> FreshMessages() {
    std::vector<std::string> found;
    for (const SCourseProblem& p : CheckCourse(document.GetCourse(), Units()).problems) {
      found.push_back(p.message);
    }
    return found;
  }
  // Gives lines such as "1 354m", the form ShownLengths() builds from the window's rows, so that
  // the two vectors compare directly, order included.
  std::vector<std::string> FreshLengths() {
    std::vector<std::string> lengths;
    for (const SHoleYardage& y : CheckCourse(document.GetCourse(), Units()).holes) {
      lengths.push_back(std::to_string(y.hole) + " " + DistanceText(y.length, Units()));
    }
    return lengths;
  }
  std::vector<std::string> ShownLengths() {
    std::vector<std::string> lengths;
    for (const SYardageRow& row : panelWindow.yardages)
      lengths.push_back(row.hole + " " + row.length);
    return lengths;
  }

  FakeCheckPanelWindow panelWindow;
  CCheckPanel panel{document, app, logic, panelWindow};
  std::int32_t farMarker = 0;
};

TEST_F(CheckPanelTest, ShownItListsEveryProblemAndTheYardagesOfTheMeasurableHoles) {
  EXPECT_FALSE(State().checked);
  EXPECT_TRUE(State().enabled);
  Show();
  EXPECT_TRUE(State().checked);
  EXPECT_EQ(panelWindow.summary, "1 error, 2 warnings");
  EXPECT_EQ(panelWindow.problems,
            (std::vector<SProblemRow>{
                {.severity = ProblemSeverity::Error,
                 .severityName = "error",
                 .message = "Hole 2: no reference marker, so no distance can be measured",
                 .code = "no-reference"},
                {.severity = ProblemSeverity::Warning,
                 .severityName = "warning",
                 .message = "Hole 3: marker 1 of fairway points 1 is 3000m from the reference",
                 .code = "far-marker"},
                {.severity = ProblemSeverity::Warning,
                 .severityName = "warning",
                 .message = "Hole 4: no green",
                 .code = "no-green"},
            }));
  // Hole 2 has no line, as nothing can be measured without a reference. The length goes to the
  // target, 354 m, while the green's centre lies midway between front and back: (338 + 362) / 2 =
  // 350. Hole 4 has a target but no green, so its length stands beside three dashes.
  EXPECT_EQ(panelWindow.yardages, (std::vector<SYardageRow>{
                                      {"1", "354m", "338m", "350m", "362m"},
                                      {"3", "354m", "338m", "350m", "362m"},
                                      {"4", "200m", "-", "-", "-"},
                                  }));
}

TEST_F(CheckPanelTest, HiddenItChecksNothingAndShownAgainItChecksAfresh) {
  document.UpdateAllViews(UpdateHint::Course);
  EXPECT_EQ(panelWindow.fills, 0);
  Show();
  // Hidden by the command, then by the window's own close button.
  for (const auto& hide : std::vector<std::function<void()>>{
           [&] { panel.OnCommand(ID_CHECK_COURSE); }, [&] { panel.Closed(); }}) {
    // Each round has to start with the panel shown, because the first way of hiding is a toggle
    // and would otherwise open it.
    hide();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(State().checked);
    const int fills = panelWindow.fills;
    // Removes hole 2's error while the panel is hidden, so rows kept from before would differ from
    // the fresh check after Show().
    Hole(1).Clear();
    document.UpdateAllViews(UpdateHint::Course);
    EXPECT_EQ(panelWindow.fills, fills) << "a hidden panel follows no edits";
    panel.SetFilter(ProblemFilter::Errors);
    // Ends on All again: FreshMessages() is unfiltered, so another filter would spoil the
    // comparison below.
    panel.SetFilter(ProblemFilter::All);
    EXPECT_EQ(panelWindow.fills, fills);
    Show();
    EXPECT_EQ(panelWindow.Messages(), FreshMessages());
    // Puts the bunker back, so that the second round again has an error to remove.
    Area(Hole(1), MarkerType::Sand, Square(0, 100, 5));
    document.UpdateAllViews(UpdateHint::Course);
  }
}

TEST_F(CheckPanelTest, TheFilterChoosesBySeverityWhileTheSummaryCountsAll) {
  Show();
  const struct {
    ProblemFilter filter;
    std::vector<std::string> codes;
    // The hole the first line leads to, counted from 0.
    int firstHole;
  } cases[] = {
      {ProblemFilter::Errors, {"no-reference"}, 1},
      {ProblemFilter::Warnings, {"far-marker", "no-green"}, 2},
      {ProblemFilter::All, {"no-reference", "far-marker", "no-green"}, 1},
  };
  for (const auto& c : cases) {
    panel.SetFilter(c.filter);
    EXPECT_EQ(panel.Filter(), c.filter);
    EXPECT_EQ(panelWindow.Codes(), c.codes) << ProblemFilterText(c.filter);
    EXPECT_EQ(panelWindow.summary, "1 error, 2 warnings") << ProblemFilterText(c.filter);
    panel.ActivateProblem(0);
    EXPECT_EQ(document.GetCourse().currentHole, c.firstHole) << ProblemFilterText(c.filter);
  }
}

// After every kind of change the lists are what a fresh check of the course finds.
TEST_F(CheckPanelTest, AfterEveryHintTheListsAreWhatAFreshCheckFinds) {
  Show();
  // The steps build on one another: undo needs the deletion before it, and redo needs the undo.
  // They are stored as functions so that holes and markers are looked up when the step runs.
  const struct {
    const char* change;
    std::function<void()> make;
  } steps[] = {
      {"the view deletes hole 1's green",
       [&] {
         logic.ShowMarkers(
             {Hole(0).GetTypeList(MarkerType::Grn)->sets.front()->markers.front().markerId});
         ASSERT_TRUE(logic.OnCommand(ID_DELETE));
       }},
      {"undo", [&] { document.OnEditUndo(); }},
      {"redo", [&] { document.OnEditRedo(); }},
      // The far marker's distance, in another hole, is given in yards now.
      {"units switched to yards",
       [&] {
         app.OnPreferenceCommand(ID_IMPERIAL_UNITS);
         document.UpdateAllViews(UpdateHint::Preferences);
       }},
      {"a hole is made current",
       [&] {
         // The hole change yields an undo action, and Commit both records it and sends the hint.
         // Hole 3 is current from here on, which the next step needs: its ViewEdit hint has only
         // the current hole checked.
         std::unique_ptr<CUndoAction> action;
         ASSERT_TRUE(document.GetCourse().SelectHole(2, &action));
         document.Commit(std::move(action), UpdateHint::Hole);
       }},
      {"the far marker moved home",
       [&] {
         const CMarker& reference = Hole(2).GetReferenceMarker();
         const std::vector<std::int32_t> moved{farMarker};
         document.Commit(
             MoveMarkers(Hole(2), moved, [&](CMarker& m) { m.CopyPositionFrom(reference); }),
             UpdateHint::ViewEdit);
       }},
      {"whole-course mode", [&] { document.SetWholeCourse(true); }},
      {"a new course", [&] { document.OnNewDocument(); }},
  };
  for (const auto& step : steps) {
    step.make();
    EXPECT_EQ(panelWindow.Messages(), FreshMessages()) << "after " << step.change;
    EXPECT_EQ(ShownLengths(), FreshLengths()) << "after " << step.change;
  }
  EXPECT_EQ(panelWindow.summary, "no problems");
  EXPECT_TRUE(panelWindow.yardages.empty());
}

TEST_F(CheckPanelTest, AHoleHintChecksTheCurrentHoleAloneWhileTheHolesStayTheSame) {
  Show();
  // Changed behind the panel's back, without a hint of their own.
  Hole(1).Clear();
  Hole(0).Clear();
  // Hole 1 is current and hole 2 is not, so one hint shows both sides: hole 1's yardage line goes,
  // while hole 2's error stays listed though the hole is now empty.
  document.UpdateAllViews(UpdateHint::ViewEdit);
  EXPECT_EQ(
      panelWindow.Messages(),
      (std::vector<std::string>{"Hole 2: no reference marker, so no distance can be measured",
                                "Hole 3: marker 1 of fairway points 1 is 3000m from the reference",
                                "Hole 4: no green"}))
      << "hole 1, the current hole, checked again; hole 2 as it was checked";
  EXPECT_EQ(panelWindow.yardages.front().hole, "3");

  // A hole more in front: the holes are no longer those checked, so all are checked again.
  document.GetCourse().InsertHole(CHole(), 0, kNoUndo);
  document.UpdateAllViews(UpdateHint::Hole);
  EXPECT_EQ(panelWindow.Messages(), FreshMessages());
  // The third hole is now the fourth. The old error of the emptied hole 2 has gone as well, which
  // shows that more than the current hole was checked.
  EXPECT_EQ(panelWindow.Messages().front(),
            "Hole 4: marker 1 of fairway points 1 is 3000m from the reference");
}

TEST_F(CheckPanelTest, AnActivatedProblemMakesItsHoleCurrentAndSelectsItsMarkers) {
  Show();
  panel.ActivateProblem(1);
  EXPECT_EQ(document.GetCourse().currentHole, 2);
  EXPECT_EQ(logic.Selection().Ids(), std::vector<std::int32_t>{farMarker});
  EXPECT_EQ(logic.Tool(), ViewTool::SelectTool) << "measuring would keep no selection";
  EXPECT_EQ(document.GetUndoHistory().GetUndoCount(), 1) << "the hole change is one step";

  // A problem of the whole hole selects nothing; from the whole course it shows the hole.
  document.SetWholeCourse(true);
  panel.ActivateProblem(0);
  EXPECT_FALSE(document.IsWholeCourse());
  EXPECT_EQ(document.GetCourse().currentHole, 1);
  EXPECT_TRUE(logic.Selection().Empty());

  // The same hole again: the selection follows the problem without another step.
  panel.ActivateProblem(1);
  // Counted after the activation above, which went from hole 2 back to hole 3 and so made a step
  // of its own.
  const int steps = document.GetUndoHistory().GetUndoCount();
  logic.ShowMarkers({});
  panel.ActivateProblem(1);
  EXPECT_EQ(logic.Selection().Ids(), std::vector<std::int32_t>{farMarker});
  EXPECT_EQ(document.GetUndoHistory().GetUndoCount(), steps);
}

TEST_F(CheckPanelTest, AnActivatedYardageMakesItsHoleCurrentAndLinesNotThereDoNothing) {
  Show();
  panel.ActivateYardage(2);
  EXPECT_EQ(document.GetCourse().currentHole, 3);
  // Both lists have three lines, so index 3 is the first past the end. An unchanged hint count
  // shows that the calls caused no update either.
  const std::size_t hints = host.hints.size();
  panel.ActivateYardage(3);
  panel.ActivateProblem(3);
  EXPECT_EQ(document.GetCourse().currentHole, 3);
  EXPECT_EQ(host.hints.size(), hints);
}

TEST_F(CheckPanelTest, TheListEmptiesAsTheProblemsAreMended) {
  Show();
  // A hole outside the course that lends its corners to the last mend. It must outlive the loop,
  // because the markers are passed on by pointer.
  CHole greens;
  const CMarkerSet& green = Area(greens, MarkerType::Grn, Square(0, 200, 10));
  const struct {
    const char* mend;
    // The hole of the first problem listed, counted from 0.
    int hole;
    std::function<void(std::unique_ptr<CUndoAction>*)> edit;
  } mends[] = {
      {"the bunker of hole 2 deleted", 1, [&](auto* action) { Hole(1).RemoveAll(action); }},
      {"the stray marker deleted", 2,
       [&](auto* action) { Hole(2).RemoveMarkers({farMarker}, action); }},
      {"a green for hole 4", 3,
       [&](auto* action) {
         std::vector<const CMarker*> corners;
         for (const CMarker& corner : green.markers) corners.push_back(&corner);
         Hole(3).AddMarkers(MarkerType::Grn, corners, DisplayMode::FloodFilled, false, action);
       }},
  };
  std::size_t left = panelWindow.problems.size();
  for (const auto& m : mends) {
    // Makes the hole to be mended current first: ViewEdit has just that hole checked again, so
    // without this the mended problem would stay listed.
    panel.ActivateProblem(0);
    EXPECT_EQ(document.GetCourse().currentHole, m.hole) << m.mend;
    std::unique_ptr<CUndoAction> action;
    m.edit(&action);
    ASSERT_TRUE(document.Commit(std::move(action), UpdateHint::ViewEdit)) << m.mend;
    EXPECT_EQ(panelWindow.problems.size(), left - 1) << m.mend;
    left = panelWindow.problems.size();
  }
  EXPECT_TRUE(panelWindow.problems.empty());
  EXPECT_EQ(panelWindow.summary, "no problems");
  // The green spans 200 m plus and minus 10, so front and back are 190 and 210 m.
  EXPECT_EQ(panelWindow.yardages.back(), (SYardageRow{"4", "200m", "190m", "200m", "210m"}));
}

}  // namespace
