/*
 * Checks the command that sets marker heights from an elevation model, and the ground height
 * read-out that follows the pointer. The command asks for a file, then for a scope, and then
 * changes the markers in one undoable step; the fakes answer from queues filled beforehand. A
 * plane written as a raster serves as the model, so the expected height of a marker follows
 * directly from its cell. Cancelling at the scope changes no marker but leaves the model open for
 * the pointer.
 */
#include "view/elevation_heights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dem_fixture.h"
#include "fake_height_scope_window.h"
#include "fake_summary_box.h"
#include "imagery/elevation_model.h"
#include "imagery/heights_from_elevation.h"
#include "model/course.h"
#include "temp_folder.h"
#include "view_fixture.h"

namespace {

// The settings path under which the view keeps the last folder. The test both seeds and reads this
// key, so it must be the same as the one the view uses.
constexpr const char* kElevationFolder = "SOFTWARE\\Brackenfold\\Pinvale\\Paths";

// A plane elevation model of 600 cells of 2 m around the test position, in metres. Hole 1 has
// its reference and three markers on cells of the model and a tree 800 m east, beyond the
// model's edge; hole 2 a green on the model.
constexpr double kFarAltitude = 7;

class ElevationHeightsTest : public ViewFixture {
 protected:
  // Writes the model first, because the markers are placed by converting its cells to positions.
  // The final paint gives the tests a transform for clicks and pointer moves.
  ElevationHeightsTest() {
    dem = WritePlaneDem(folder.path, SDemSpec{});
    PlaceOnCell(Hole(), MarkerType::Ref, 300.5, 300.5);
    // The middle position lies off the half-cell points of the others, so its height has to be
    // interpolated between cells.
    for (const auto& [column, row] :
         {std::pair{310.5, 290.5}, std::pair{320.25, 280.75}, std::pair{290.5, 330.5}}) {
      onModel.push_back(PlaceOnCell(Hole(), MarkerType::Sand, column, row));
    }
    CMarker origin = CMarker::Unnumbered(kTestLatitude, kTestLongitude, 0);
    // The model is 600 * 2 = 1200 m wide around the test position and so reaches about 600 m east.
    // At 800 m the tree is outside and must keep its own altitude.
    far = AddAt(AddSet(Hole(), MarkerType::Tree), origin, 800, 0, kFarAltitude).markerId;
    PlaceOnCell(*document.GetCourse().GetHole(1), MarkerType::Grn, 250.5, 250.5);
    logic.SetElevationServices({dialogs, messages, summaries, settings, scopes});
    Paint();
  }
  // A marker of the type on the cell position, at a height the model does not have.
  std::int32_t PlaceOnCell(CHole& hole, MarkerType type, double column, double row) {
    const SGeoPosition at = PositionInDem(dem, column, row);
    const std::int32_t id =
        hole.AddMarker(type, CMarker(at.latitude, at.longitude, -99), false, kNoUndo);
    // Remembers the cell by marker id, from which the expected height is worked out later with
    // PlaneAt.
    cells[id] = {column, row};
    return id;
  }
  double AltitudeOf(const CHole& hole, std::int32_t id) { return hole.FindMarker(id)->altitude; }
  // Runs the command with the file and the scope chosen.
  void SetHeights(std::optional<HeightScope> scope) {
    dialogs.answers.push_back(dem.string());
    scopes.answers.push_back(scope);
    Run(ID_HEIGHTS_FROM_ELEVATION);
  }

  TempFolder folder;
  std::filesystem::path dem;
  // Holds every marker placed on a cell, including the reference and the green of the second hole.
  // The list below has just the three sands.
  std::map<std::int32_t, std::pair<double, double>> cells;
  std::vector<std::int32_t> onModel;
  std::int32_t far = 0;
  FakeSummaryBox summaries;
  FakeHeightScopeWindow scopes;
};

// The counts add up from the fixture: two selected sands; the reference and three sands for the
// hole, which is 4; the green of the second hole for the course, which is 5. The far tree is the
// one marker outside in both wider scopes.
TEST_F(ElevationHeightsTest, TheMarkersOfTheChosenScopeTakeTheGroundHeightAsOneStep) {
  const struct {
    const char* name;
    HeightScope scope;
    // Markers of hole 1 set: the reference and the sands, or only the two selected.
    std::size_t selectedSands;
    bool secondHoleSet;
    std::string summary;
  } cases[] = {
      {"the selection", HeightScope::SelectedMarkers, 2, false,
       "Heights from the elevation model: 2 markers set"},
      {"the current hole", HeightScope::CurrentHole, 0, false,
       "Heights from the elevation model: 4 markers set, 1 marker outside the model or on its "
       "no-data cells kept their height"},
      {"the whole course", HeightScope::WholeCourse, 0, true,
       "Heights from the elevation model: 5 markers set, 1 marker outside the model or on its "
       "no-data cells kept their height"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run(ID_SELECT);
    for (std::size_t i = 0; i < c.selectedSands; ++i) {
      // The modifier lets the clicks add up, so the second sand joins the first instead of
      // replacing it.
      Click(PixelOf(*Hole().FindMarker(onModel[i])), {false, true});
    }
    ASSERT_EQ(Selected().size(), c.selectedSands);
    summaries.shown.clear();
    scopes.shown.clear();
    SetHeights(c.scope);
    // The selection is offered, and chosen, when there is one.
    ASSERT_EQ(scopes.shown.size(), 1u);
    EXPECT_EQ(scopes.shown[0].selectionOffered, c.selectedSands > 0);
    EXPECT_EQ(scopes.shown[0].initial,
              c.selectedSands > 0 ? HeightScope::SelectedMarkers : HeightScope::CurrentHole);
    EXPECT_EQ(summaries.shown, std::vector<std::string>{c.summary});
    // All markers of the scope change in one step, whatever their number. The undo at the end of
    // each round takes it back, so the count is 1 again in the next.
    EXPECT_EQ(UndoCount(), 1);
    for (const auto& [id, cell] : cells) {
      // An id not found in the first hole can only be the green of the second, as the fixture
      // places markers on cells in these two holes alone.
      const CHole* hole = Hole().FindMarker(id) ? &Hole() : document.GetCourse().GetHole(1);
      // With nothing selected, the whole first hole counts as chosen. In the selection case the
      // reference and the third sand fail this test and must still read -99.
      const bool selected = c.selectedSands == 0 || id == onModel[0] || id == onModel[1];
      const bool set = hole == &Hole() ? selected : c.secondHoleSet;
      // The model is a plane: bilinear sampling gives it exactly.
      EXPECT_NEAR(AltitudeOf(*hole, id), set ? PlaneAt(cell.first, cell.second) : -99, 1e-6) << id;
    }
    EXPECT_EQ(AltitudeOf(Hole(), far), kFarAltitude);
    EXPECT_TRUE(Selected().empty());
    document.OnEditUndo();
    for (const auto& [id, cell] : cells) {
      const CHole* hole = Hole().FindMarker(id) ? &Hole() : document.GetCourse().GetHole(1);
      EXPECT_EQ(AltitudeOf(*hole, id), -99);
    }
    Paint();
  }
}

TEST_F(ElevationHeightsTest, TheFileDialogStartsInTheRememberedFolderAndRemembersTheNext) {
  settings.values[{kElevationFolder, "Elevation"}] = std::string("/surveys/ground");
  // The scope is cancelled, yet the folder of the chosen file must already be remembered: choosing
  // the file is enough.
  SetHeights(std::nullopt);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::Open);
  EXPECT_EQ(dialogs.requests[0].title, "Heights from elevation model");
  EXPECT_EQ(dialogs.requests[0].initialFolder, "/surveys/ground");
  EXPECT_NE(dialogs.requests[0].filter.find("*.hgt"), std::string::npos);
  const SettingsValue remembered = settings.values[{kElevationFolder, "Elevation"}];
  EXPECT_EQ(remembered, SettingsValue(folder.path.string()));
  // Cancelled at the scope: nothing changed.
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_TRUE(summaries.shown.empty());
}

TEST_F(ElevationHeightsTest, FailuresSayWhatWentWrong) {
  // Cancelled at the file: nothing more is asked.
  dialogs.answers.push_back(std::nullopt);
  Run(ID_HEIGHTS_FROM_ELEVATION);
  EXPECT_TRUE(scopes.shown.empty());
  EXPECT_TRUE(messages.errors.empty());

  const std::filesystem::path notARaster = folder.path / "notes.tif";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // command opens the file.
  std::ofstream(notARaster) << "not a raster";
  dialogs.answers.push_back(notARaster.string());
  Run(ID_HEIGHTS_FROM_ELEVATION);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"Failed to open the elevation model"});
  ASSERT_EQ(messages.details.size(), 1u);
  // The file's name, then why it could not be used.
  EXPECT_EQ(messages.details[0].rfind("notes.tif: ", 0), 0u) << messages.details[0];
  EXPECT_GT(messages.details[0].size(), std::string("notes.tif: ").size());
  EXPECT_TRUE(scopes.shown.empty());

  // Only the far tree selected: nothing lies on the model.
  Run(ID_SELECT);
  // A click without a modifier selects the far tree alone. The file and scope are then valid, and
  // the failure comes only from the lack of heights.
  Click(PixelOf(*Hole().FindMarker(far)));
  ASSERT_EQ(Selected().size(), 1u);
  SetHeights(HeightScope::SelectedMarkers);
  // The error of the unreadable file is still in the list, so only the last entry belongs to this
  // step.
  EXPECT_EQ(messages.errors.back(), "No marker lies on the elevation model");
  EXPECT_EQ(messages.details.back(),
            "Heights from the elevation model: 0 markers set, 1 marker outside the model or on "
            "its no-data cells kept their height");
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_TRUE(summaries.shown.empty());
}

TEST_F(ElevationHeightsTest, WhileAModelIsOpenTheGroundHeightFollowsThePointer) {
  const SPoint onSand = PixelOf(*Hole().FindMarker(onModel[0]));
  logic.PointerMove(onSand, {}, surface);
  EXPECT_EQ(readouts.groundCalls, 0) << "no model open yet";
  // Opens the model through the command and cancels at the scope, which leaves the markers as they
  // are while the view goes on using the model.
  SetHeights(std::nullopt);
  Paint();
  std::string reason;
  // A second, independent reading of the same file supplies the expected heights, without asking
  // the view for them.
  auto model = CElevationModel::Open(dem.string(), reason);
  ASSERT_TRUE(model) << reason;
  const struct {
    const char* name;
    SPoint at;
    bool imperial;
  } cases[] = {{"on the model, in feet", onSand, true},
               {"on the model, in metres", onSand, false},
               {"beyond its edge", PixelOf(*Hole().FindMarker(far)), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseImperial(c.imperial);
    const int before = readouts.groundCalls;
    logic.PointerMove(c.at, {}, surface);
    EXPECT_EQ(readouts.groundCalls, before + 1);
    CMarker under = CMarker::Unnumbered();
    // The pixel is turned back into a position because it need not hit the marker exactly. The
    // expected height is then taken where the pointer really is.
    logic.Transform().ToPosition(c.at.x, c.at.y, under);
    const std::optional<double> height = model->HeightAt({under.latitude, under.longitude});
    EXPECT_EQ(readouts.ground, GroundHeightText(height, c.imperial));
  }
  EXPECT_EQ(readouts.ground, "Ground: no height here");
  EXPECT_EQ(GroundHeightText(12.34, false), "Ground: 12.3m");
  // The sand's own cell, within the pixel the pointer stands on.
  logic.PointerMove(onSand, {}, surface);
  const auto [column, row] = cells[onModel[0]];
  // The text starts with the 8 characters of "Ground: ", and stod stops at the unit. The last case
  // left the view in metres, the unit of PlaneAt; the tolerance of 2 allows for the ground one
  // pixel covers.
  EXPECT_NEAR(std::stod(readouts.ground.substr(8)), PlaneAt(column, row), 2);
}

}  // namespace
