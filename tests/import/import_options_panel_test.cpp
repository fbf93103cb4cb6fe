/*
 * Drives the import options panel without a window: SetUp gives it a marker count and whether
 * there is a reference, Click acts as the user, and Choice returns the marker type and display to
 * import, or nothing. The tests read control states back through Control, or through Describe for
 * the whole panel at once. SetUp comes before the clicks, because it decides which buttons are
 * enabled, and a disabled button ignores its click.
 */
#include "import/import_options_panel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The panel's controls as one line each: "-" disabled, "x" ticked, then the control's number,
// in control order; the count line last.
std::string Describe(const CImportOptionsPanel& panel) {
  std::string out;
  // Relies on the control numbers running without a gap from IDC_REFERENCE to IDC_CLOSED, here
  // 1000 to 1013.
  for (int id = IDC_REFERENCE; id <= IDC_CLOSED; ++id) {
    const SControlState& c = panel.Control(static_cast<ImportControl>(id));
    // Both marks can stand together: a disabled but ticked control 1013 would read "-x1013".
    out += (c.enabled ? "" : "-") + std::string(c.ticked ? "x" : "") + std::to_string(id) + " ";
  }
  return out + "\"" + panel.CountLine() + "\"";
}

struct SetUpCase {
  const char* name;
  std::int32_t count;
  bool hasReference;
  std::string expected;
};

class PanelSetUpTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(PanelSetUpTest, EnablesAndTicksForTheBatch) {
  CImportOptionsPanel panel;
  panel.SetUp(GetParam().count, GetParam().hasReference);
  EXPECT_EQ(Describe(panel), GetParam().expected);
  // The import button is enabled in each case, even where no marker type is ticked yet.
  EXPECT_TRUE(panel.ImportButton().enabled);
}

// Controls 1000 to 1009 are the marker types, 1010 to 1012 the displays and 1013 the closed box.
// With a reference, one marker leaves only the individual display, ticked already; two also allow
// joined, and five allow flood filled. Without a reference the count changes only the last line:
// the reference type and individual are ticked, and the rest is disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelSetUpTest,
    ::testing::Values(
        SetUpCase{"OneWithReference", 1, true,
                  "1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 x1010 -1011 -1012 -1013 "
                  "\"Importing 1 marker\""},
        SetUpCase{"TwoWithReference", 2, true,
                  "1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 -1012 -1013 "
                  "\"Importing 2 markers\""},
        SetUpCase{"FiveWithReference", 5, true,
                  "1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012 -1013 "
                  "\"Importing 5 markers\""},
        SetUpCase{"FiveWithoutReference", 5, false,
                  "x1000 -1001 -1002 -1003 -1004 -1005 -1006 -1007 -1008 -1009 x1010 -1011 "
                  "-1012 -1013 \"Importing 5 markers\""},
        SetUpCase{"OneWithoutReference", 1, false,
                  "x1000 -1001 -1002 -1003 -1004 -1005 -1006 -1007 -1008 -1009 x1010 -1011 "
                  "-1012 -1013 \"Importing 1 marker\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportOptionsPanel, ButtonsGiveTheirMarkerTypes) {
  const std::pair<ImportControl, MarkerType> expected[] = {
      {IDC_REFERENCE, MarkerType::Ref},     {IDC_TARGET, MarkerType::Tgt},
      {IDC_FAIRWAY, MarkerType::Fway},      {IDC_GREEN, MarkerType::Grn},
      {IDC_SAND, MarkerType::Sand},         {IDC_TEE, MarkerType::Tee},
      {IDC_TREE, MarkerType::Tree},         {IDC_WATER, MarkerType::Wat},
      {IDC_OUT_OF_BOUNDS, MarkerType::OOB}, {IDC_OTHER, MarkerType::Othr}};
  for (const auto& [button, type] : expected) {
    // A new panel for each button keeps an earlier type's tick out of the result. Three markers
    // leave no display ticked, so UseIndividual is what lets Choice return a value.
    CImportOptionsPanel panel;
    panel.SetUp(3, true);
    panel.Click(button);
    const auto choice = panel.Choice(MissingDisplay::UseIndividual);
    ASSERT_TRUE(choice) << button;
    EXPECT_EQ(choice->type, type) << button;
  }
}

TEST(ImportOptionsPanel, OkNeedsATypeAndTakesIndividualWithoutADisplay) {
  CImportOptionsPanel panel;
  panel.SetUp(1, true);
  // One marker ticks the individual display by itself, so the missing type alone makes this empty.
  EXPECT_FALSE(panel.Choice(MissingDisplay::UseIndividual));

  // Setting up again must drop the individual tick left by the single marker, or the ImportNothing
  // check below would get a choice.
  panel.SetUp(2, true);
  panel.Click(IDC_WATER);
  EXPECT_EQ(panel.Choice(MissingDisplay::UseIndividual),
            (SImportChoice{MarkerType::Wat, DisplayMode::Individual, false}));
  // The tree dialog imports nothing until a display is ticked.
  EXPECT_FALSE(panel.Choice(MissingDisplay::ImportNothing));
  panel.Click(IDC_JOINED);
  EXPECT_EQ(panel.Choice(MissingDisplay::ImportNothing),
            (SImportChoice{MarkerType::Wat, DisplayMode::Joined, false}));
}

TEST(ImportOptionsPanel, ClosedGoesWithJoinedOnly) {
  CImportOptionsPanel panel;
  panel.SetUp(4, true);
  panel.Click(IDC_SAND);
  panel.Click(IDC_JOINED);
  EXPECT_TRUE(panel.Control(IDC_CLOSED).enabled);
  panel.Click(IDC_CLOSED);
  EXPECT_EQ(panel.Choice(MissingDisplay::UseIndividual),
            (SImportChoice{MarkerType::Sand, DisplayMode::Joined, true}));

  // Leaving joined both disables and unticks the closed box, so the tick made above is lost.
  panel.Click(IDC_INDIVIDUAL);
  EXPECT_EQ(panel.Control(IDC_CLOSED), (SControlState{false, false}));
  EXPECT_EQ(panel.Choice(MissingDisplay::UseIndividual),
            (SImportChoice{MarkerType::Sand, DisplayMode::Individual, false}));

  // Ticking Joined again leaves the box as it was.
  panel.Click(IDC_JOINED);
  EXPECT_EQ(panel.Control(IDC_CLOSED), (SControlState{true, false}));
  // Ticks the box once more, so the false in the next choice shows that flood filled clears it as
  // well.
  panel.Click(IDC_CLOSED);
  panel.Click(IDC_FLOOD_FILLED);
  EXPECT_EQ(panel.Choice(MissingDisplay::UseIndividual),
            (SImportChoice{MarkerType::Sand, DisplayMode::FloodFilled, false}));
}

TEST(ImportOptionsPanel, DisabledButtonsIgnoreClicks) {
  CImportOptionsPanel panel;
  // Six markers would be enough to fill, so it is the missing reference that disables flood filled
  // here.
  panel.SetUp(6, false);
  panel.Click(IDC_GREEN);
  panel.Click(IDC_FLOOD_FILLED);
  // ImportNothing rules out the fallback: Individual can only come from a display that is really
  // ticked.
  EXPECT_EQ(panel.Choice(MissingDisplay::ImportNothing),
            (SImportChoice{MarkerType::Ref, DisplayMode::Individual, false}));
  // A ticked radio button stays ticked when clicked again.
  panel.Click(IDC_REFERENCE);
  EXPECT_TRUE(panel.Control(IDC_REFERENCE).ticked);
}

TEST(ImportOptionsPanel, EmptyStateDisablesAllButKeepsClosed) {
  CImportOptionsPanel panel;
  panel.SetUp(3, true);
  panel.Click(IDC_TREE);
  panel.Click(IDC_JOINED);
  panel.Click(IDC_CLOSED);
  // Emptying clears the type and display ticks and the count line, yet leaves the closed box as it
  // was, enabled and ticked, hence "x1013" without a minus.
  panel.SetEmpty();
  EXPECT_EQ(Describe(panel),
            "-1000 -1001 -1002 -1003 -1004 -1005 -1006 -1007 -1008 -1009 -1010 -1011 -1012 x1013 "
            "\"\"");
  EXPECT_FALSE(panel.ImportButton().enabled);
  EXPECT_FALSE(panel.Choice(MissingDisplay::UseIndividual));
  // The next set-up disables the box but keeps its tick.
  panel.SetUp(3, true);
  EXPECT_EQ(panel.Control(IDC_CLOSED), (SControlState{false, true}));
}

}  // namespace
