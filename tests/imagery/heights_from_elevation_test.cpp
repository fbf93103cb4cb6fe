/*
 * Checks that marker altitudes are taken from an elevation model for a selection, a hole or the
 * whole course, and that the change can be undone and redone as one step. A fixture places markers
 * at known cells of the plane model, so each expected altitude is the plane's height at the
 * marker's cell. Markers outside the model must keep what they had, and a call that changes
 * nothing must give no undo action.
 */
#include "imagery/heights_from_elevation.h"

#include <gtest/gtest.h>

#include <map>

#include "dem_fixture.h"
#include "history/undo_history.h"
#include "imagery/elevation_model.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

// Far from any height of the model, whose cells go no lower than 1302, so an untouched marker
// cannot pass for a changed one.
constexpr double kOldAltitude = 7;

// A course over the plane model: hole 1 with a reference, a tee, two greens (so its target
// follows them) and a tree beyond the model's west edge; hole 2 with a reference and a target
// its mapper placed.
struct SHeightCourse {
  // The constructor sets this before its first Add, which reads the file to place the marker.
  std::filesystem::path dem;
  CCourse course;
  std::int32_t tee = 0;
  std::int32_t outside = 0;
  // Where each marker stands, in cells of the model.
  std::map<std::int32_t, std::pair<double, double>> cells;

  std::int32_t Add(CHole& hole, MarkerType type, double column, double row) {
    const SGeoPosition p = PositionInDem(dem, column, row);
    const std::int32_t id =
        hole.AddMarker(type, CMarker(p.latitude, p.longitude, kOldAltitude), false, kNoUndo);
    cells[id] = {column, row};
    return id;
  }
  explicit SHeightCourse(const std::filesystem::path& folder) : dem(WritePlaneDem(folder, {})) {
    // Drops whatever holes a new course has, so that indices 0 and 1 are the two built here.
    course.holes.clear();
    course.holes.push_back(std::make_unique<CHole>());
    course.holes.push_back(std::make_unique<CHole>());
    CHole& first = *course.holes[0];
    Add(first, MarkerType::Ref, 300.25, 400.5);
    tee = Add(first, MarkerType::Tee, 310.5, 390.75);
    Add(first, MarkerType::Grn, 305.5, 200.5);
    Add(first, MarkerType::Grn, 306.5, 198.25);
    // With cells of 2 m this is 80 m west of the edge; the position is extrapolated from the
    // file's geotransform.
    outside = Add(first, MarkerType::Tree, -40, 300);
    CHole& second = *course.holes[1];
    Add(second, MarkerType::Ref, 100.5, 100.5);
    Add(second, MarkerType::Tgt, 120.5, 20.5);
  }
  // Each marker's altitude by identity.
  std::map<std::int32_t, double> Altitudes() const {
    std::map<std::int32_t, double> altitudes;
    for (const auto& hole : course.holes) {
      for (const auto& list : hole->typeLists) {
        for (const auto& set : list.sets) {
          for (const auto& marker : set->markers) altitudes[marker.markerId] = marker.altitude;
        }
      }
    }
    return altitudes;
  }
};

TEST(HeightsFromElevation, SetsTheChosenMarkersAsOneUndoableStep) {
  TempFolder folder;
  const struct {
    const char* name;
    // A function rather than a value, because the marker ids exist only once the case has built
    // its course.
    std::function<SHeightTarget(const SHeightCourse&)> target;
    // Markers set, then markers kept. Hole 1 gives 4 and 1: reference, tee and two greens are set,
    // the tree is kept. Hole 2 adds two more for the course. The automatic target is not counted.
    SHeightCounts counts;
    // The markers expected to take the model's height.
    std::function<bool(const SHeightCourse&, std::int32_t id)> takes;
  } cases[] = {
      {"the selection",
       [](const SHeightCourse& c) {
         return SHeightTarget::Markers(0, {c.tee, c.outside});
       },
       {1, 1},
       [](const SHeightCourse& c, std::int32_t id) { return id == c.tee; }},
      {"the current hole",
       [](const SHeightCourse&) { return SHeightTarget::Hole(0); },
       {4, 1},
       [](const SHeightCourse& c, std::int32_t id) {
         // Ids of the second hole are not found here, so its markers are expected to stay at the
         // old altitude.
         return c.course.holes[0]->FindMarker(id) && id != c.outside;
       }},
      {"the whole course",
       [](const SHeightCourse&) { return SHeightTarget::Course(); },
       {6, 1},
       [](const SHeightCourse& c, std::int32_t id) { return id != c.outside; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that no altitude set by the case before carries over.
    SHeightCourse built(folder.path);
    std::string reason;
    auto dem = CElevationModel::Open(built.dem.string(), reason);
    ASSERT_TRUE(dem) << reason;
    // A copy taken before the edit, for comparison after the undo.
    const std::map<std::int32_t, double> before = built.Altitudes();
    std::unique_ptr<CUndoAction> action;
    const SHeightCounts counts =
        SetHeightsFromElevation(built.course, c.target(built), *dem, &action);
    EXPECT_EQ(counts.set, c.counts.set);
    EXPECT_EQ(counts.kept, c.counts.kept);
    ASSERT_TRUE(action);
    for (const auto& [id, cell] : built.cells) {
      SCOPED_TRACE(id);
      const double altitude = built.Altitudes().at(id);
      if (c.takes(built, id)) {
        EXPECT_NEAR(altitude, PlaneAt(cell.first, cell.second), 1e-6);
      } else {
        EXPECT_EQ(altitude, kOldAltitude);
      }
    }
    // The automatic target still stands on the greens' centre (the second green).
    const CHole& first = *built.course.holes[0];
    EXPECT_FALSE(first.targetSet);
    std::vector<CMarker*> greens;
    built.course.holes[0]->GetTypeList(MarkerType::Grn)->CollectMarkers(greens);
    // The second green is at 2500 + 306 - 395.5 = 2410.5 once set. For the selection the greens
    // are untouched, and the target must then match their old altitude.
    EXPECT_EQ(first.GetTargetMarker().altitude, greens.back()->altitude);

    CUndoHistory history(10);
    history.PushEdit(std::move(action));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(history.GetUndoDescription().rfind("group of move marker", 0), 0u);
    // A single undo has to bring back all the altitudes, however many markers the action covered.
    history.Undo();
    for (const auto& [id, altitude] : before) {
      // Altitudes lists every marker of the course; those the fixture did not add itself are
      // passed over.
      if (built.cells.count(id)) {
        EXPECT_EQ(built.Altitudes().at(id), altitude);
      }
    }
    history.Redo();
    // The tee is part of all three targets, so it can stand for each case: 2500 + 310 - 780.5 =
    // 2029.5.
    EXPECT_NEAR(built.Altitudes().at(built.tee), PlaneAt(310.5, 390.75), 1e-6);
  }
}

TEST(HeightsFromElevation, MarkersAllOutsideTheModelGiveNoStep) {
  TempFolder folder;
  SHeightCourse built(folder.path);
  std::string reason;
  auto dem = CElevationModel::Open(built.dem.string(), reason);
  ASSERT_TRUE(dem) << reason;
  std::unique_ptr<CUndoAction> action;
  const SHeightCounts counts = SetHeightsFromElevation(
      built.course, SHeightTarget::Markers(0, {built.outside}), *dem, &action);
  EXPECT_EQ(counts.set, 0);
  EXPECT_EQ(counts.kept, 1);
  // Without an action the caller has nothing to push, so no empty step enters the history.
  EXPECT_FALSE(action);
  // A hole that is not there changes nothing either.
  EXPECT_EQ(SetHeightsFromElevation(built.course, SHeightTarget::Hole(5), *dem, &action).set, 0);
  EXPECT_FALSE(action);
}

}  // namespace
