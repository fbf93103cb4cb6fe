/*
 * Imports four positions into a hole and checks when a last position equal to the first is left
 * out. Each case gives the import choice and the last altitude, and the test counts the markers
 * that reach the list of the chosen type. For joined and filled displays it also checks the layout
 * made for them.
 */
#include "import/marker_import.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "history/undo_action.h"
#include "hole_builder.h"
#include "model/marker.h"
#include "model/marker_type_list.h"

namespace {

// One import choice with the number of markers it should leave: 3 if the repeated position is
// dropped, 4 if all are kept.
struct SRingCase {
  const char* name;
  SImportChoice choice;
  // The altitude of the last position; the first is at 50 m.
  double lastAltitude;
  std::size_t expectedMarkers;
};

class RingImportTest : public ::testing::TestWithParam<SRingCase> {};

// Four positions, the last at the first's place: a ring takes that place once, anything else
// takes every position.
TEST_P(RingImportTest, ARingTakesARepeatedFirstPositionOnce) {
  const SRingCase& c = GetParam();
  CHole hole;
  AddReference(hole);
  std::vector<std::unique_ptr<CMarker>> markers;
  for (const auto& [lat, lon, alt] : {std::array<double, 3>{0.9, 0.1, 50},
                                      {0.90001, 0.1, 51},
                                      {0.90001, 0.10001, 52},
                                      {0.9, 0.1, c.lastAltitude}}) {
    markers.push_back(std::make_unique<CMarker>(lat, lon, alt));
  }
  // The hole already holds the markers when ImportMarkers returns; the test never runs the action
  // it gets back.
  const auto action = ImportMarkers(hole, markers, c.choice);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(hole.GetTypeList(c.choice.type)->MarkerCount(), c.expectedMarkers);
  // Joined and filled markers must form a single layout entry.
  if (c.choice.display != DisplayMode::Individual) {
    const auto layout = hole.GetTypeList(c.choice.type)->GetLayout();
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].displayMode, c.choice.display);
    // FilledArea is a ring through its display alone: it drops the repeated position though its
    // closed flag is false, and the flag must stay false.
    EXPECT_EQ(layout[0].closed, c.choice.closed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingImportTest,
    ::testing::Values(
        SRingCase{"ClosedLine", {MarkerType::Fway, DisplayMode::Joined, true}, 50, 3},
        SRingCase{"FilledArea", {MarkerType::Grn, DisplayMode::FloodFilled, false}, 50, 3},
        SRingCase{"OpenLine", {MarkerType::Fway, DisplayMode::Joined, false}, 50, 4},
        SRingCase{"SeparatePoints", {MarkerType::Tree, DisplayMode::Individual, false}, 50, 4},
        // Another height is another position.
        SRingCase{
            "ClosedLineEndingHigher", {MarkerType::Wat, DisplayMode::Joined, true}, 50.001, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
