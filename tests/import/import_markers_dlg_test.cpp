#include "import/import_markers_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct ConfirmCase {
  const char* name;
  bool hasReference;
  std::int32_t count;
  std::vector<ImportControl> clicks;
  // Nothing: OK leaves the dialog open.
  std::optional<SImportChoice> expected;
};

class ImportMarkersDlgTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(ImportMarkersDlgTest, OkNeedsATypeAndTakesSeparatePointsWithoutADisplay) {
  const ConfirmCase& c = GetParam();
  CImportMarkersDlg dialog(c.hasReference, c.count);
  for (const ImportControl id : c.clicks) dialog.Click(id);
  EXPECT_EQ(dialog.Confirm(), c.expected);
  // Confirming changes nothing of the panel: a refused OK can be followed by another click.
  EXPECT_EQ(dialog.Confirm(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMarkersDlgTest,
    ::testing::Values(
        ConfirmCase{"NoTypeStaysOpen", true, 3, {IDC_JOINED}, std::nullopt},
        ConfirmCase{"TypeWithoutDisplayGivesSeparatePoints",
                    true,
                    3,
                    {IDC_WATER},
                    SImportChoice{MarkerType::Wat, DisplayMode::Individual, false}},
        ConfirmCase{"ClosedLine",
                    true,
                    3,
                    {IDC_SAND, IDC_JOINED, IDC_CLOSED},
                    SImportChoice{MarkerType::Sand, DisplayMode::Joined, true}},
        // Two markers cannot be filled: the disabled button ignores the click.
        ConfirmCase{"TwoCannotBeFilled",
                    true,
                    2,
                    {IDC_GREEN, IDC_FLOOD_FILLED},
                    SImportChoice{MarkerType::Grn, DisplayMode::Individual, false}},
        // Without a reference nothing but the reference can go in, and it is ticked already.
        ConfirmCase{"WithoutReferenceOnlyTheReference",
                    false,
                    2,
                    {IDC_WATER},
                    SImportChoice{MarkerType::Ref, DisplayMode::Individual, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportMarkersDlg, ShowsTheBatchOnThePanel) {
  const CImportMarkersDlg dialog(true, 4);
  EXPECT_EQ(dialog.Panel().CountLine(), "Importing 4 markers");
  EXPECT_TRUE(dialog.Panel().Control(IDC_FLOOD_FILLED).enabled);
}

}  // namespace
