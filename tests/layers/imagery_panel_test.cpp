/*
 * Checks the imagery panel against a real stack and a fake window that records the rows and the
 * selection it is given. Commands go from the panel to the stack, and the stack's changes come
 * back as new rows, so the tests read the window to see what a user would. The controls for order,
 * opacity and removal work on the selected row, while the show box and dragging name their rows
 * themselves.
 */
#include "layers/imagery_panel.h"

#include <gtest/gtest.h>

#include "fake_imagery_panel_window.h"
#include "layers_fixture.h"

namespace {

const SMark kCentre{0.9, 0.1};

class ImageryPanel : public ::testing::Test, public LayersFixture {
 protected:
  // Three open layers, a.tif on top; b.tif carries a credit.
  void SetUp() override {
    SLayerSettings b = LayerOf(Raster("b.tif", kCentre));
    b.source.attribution = "\u00a9 Survey";
    stack.Replace({LayerOf(Raster("a.tif", kCentre)), b, LayerOf(Raster("c.tif", kCentre))});
    ASSERT_TRUE(SettleOpening());
  }
  // Read from the window, not from the stack, so that a panel which missed a change is noticed.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const SImageryPanelRow& row : window.rows) names.push_back(row.name);
    return names;
  }

  FakeImageryPanelWindow window;
  // Built before SetUp fills the stack, so the rows can only come from the changes the panel is
  // told of.
  CImageryPanel panel{stack, window};
};

TEST_F(ImageryPanel, ListsTheLayersTopFirstWithTheirStatusAndCredit) {
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.tif", "b.tif", "c.tif"}));
  EXPECT_EQ(window.rows[1].detail, "\u00a9 Survey");
  EXPECT_EQ(window.rows[0].detail, "");
  EXPECT_EQ(window.selection, SImageryPanelSelection{}) << "nothing selected at first";
  // A layer opening says so; a remembered one that cannot be read says why, beside its credit.
  work.HoldWork();
  SLayerSettings gone = LayerOf((folder.path / "gone.tif").string());
  gone.source.attribution = "\u00a9 Gone";
  stack.Add(gone, LayerOrigin::Remembered);
  EXPECT_EQ(window.rows[0].detail, "opening... \u00b7 \u00a9 Gone");
  work.ReleaseWork();
  ASSERT_TRUE(SettleOpening());
  EXPECT_TRUE(window.rows[0].detail.starts_with("cannot be read: ")) << window.rows[0].detail;
  EXPECT_TRUE(window.rows[0].detail.ends_with(" \u00b7 \u00a9 Gone")) << window.rows[0].detail;
  // Pieces arriving bring the same rows: the list is not filled again.
  const int updates = window.rowUpdates;
  panel.Refresh();
  EXPECT_EQ(window.rowUpdates, updates);
}

TEST_F(ImageryPanel, TheControlsActOnTheSelectedLayerWhichTheSelectionFollows) {
  // Each step starts from the order and selection the one before left. The selection follows the
  // layer, not the row: b is raised from row 1 to 0, then lowered twice to row 2, where its
  // opacity is set to 30. Dragging row 0 to row 1 selects the dragged layer, a, which is why the
  // opacity reads 100 again and why the removal takes a and not b. Removing clears the selection,
  // and raising then does nothing.
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> order;
    SImageryPanelSelection selection;
  } steps[] = {
      {"select the middle",
       [&] { panel.Select(1); },
       {"a.tif", "b.tif", "c.tif"},
       {.row = 1, .opacityPercent = 100, .canRaise = true, .canLower = true, .canRemove = true}},
      {"raise it",
       [&] { panel.Raise(); },
       {"b.tif", "a.tif", "c.tif"},
       {.row = 0, .opacityPercent = 100, .canRaise = false, .canLower = true, .canRemove = true}},
      {"raise it at the top",
       [&] { panel.Raise(); },
       {"b.tif", "a.tif", "c.tif"},
       {.row = 0, .opacityPercent = 100, .canRaise = false, .canLower = true, .canRemove = true}},
      {"lower it twice",
       [&] {
         panel.Lower();
         // From the top of three rows, two steps reach the bottom, where canLower turns false.
         panel.Lower();
       },
       {"a.tif", "c.tif", "b.tif"},
       {.row = 2, .opacityPercent = 100, .canRaise = true, .canLower = false, .canRemove = true}},
      {"slide its opacity",
       [&] { panel.SetOpacity(30, OpacityEdit::Settled); },
       {"a.tif", "c.tif", "b.tif"},
       {.row = 2, .opacityPercent = 30, .canRaise = true, .canLower = false, .canRemove = true}},
      {"drag the top row below it",
       [&] { panel.Move(0, 1); },
       {"c.tif", "a.tif", "b.tif"},
       {.row = 1, .opacityPercent = 100, .canRaise = true, .canLower = true, .canRemove = true}},
      {"remove it", [&] { panel.Remove(); }, {"c.tif", "b.tif"}, {}},
      {"raise with nothing selected", [&] { panel.Raise(); }, {"c.tif", "b.tif"}, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(Names(), step.order);
    // Checked after each step, because the buttons and the slider are set from this one value.
    EXPECT_EQ(window.selection, step.selection);
  }
}

TEST_F(ImageryPanel, TheShowBoxHidesALayerAndTheMenuShowsThePanel) {
  // Nothing is selected here: the box acts on the row it is given.
  panel.SetShown(2, false);
  EXPECT_FALSE(window.rows[2].visible);
  EXPECT_FALSE(stack.Layers()[2].settings.visible);
  EXPECT_EQ(stack.Shown().size(), 2u);
  panel.SetShown(2, true);
  EXPECT_TRUE(window.rows[2].visible);
  EXPECT_FALSE(panel.IsShown());
  panel.Toggle();
  EXPECT_TRUE(window.shown);
  panel.Toggle();
  EXPECT_FALSE(window.shown);
}

TEST_F(ImageryPanel, ASlidingOpacityRepaintsAndOnlyTheSettledOneIsKept) {
  panel.Select(0);
  // Drops what SetUp and the selection may have reported, leaving only the slide to be counted.
  changes.clear();
  // Three positions give three Picture changes. Settling at 50, where the slide ended, must still
  // give a Layers change, the one that leads to the value being kept.
  for (const int percent : {90, 70, 50}) panel.SetOpacity(percent, OpacityEdit::Sliding);
  panel.SetOpacity(50, OpacityEdit::Settled);
  EXPECT_EQ(changes, (std::vector<ImageryChange>{ImageryChange::Picture, ImageryChange::Picture,
                                                 ImageryChange::Picture, ImageryChange::Layers}));
  EXPECT_EQ(window.selection.opacityPercent, 50);
  // Shown() runs from the bottom up, so its last entry is the top layer, the selected row 0, and
  // 50 percent becomes 0.5.
  EXPECT_DOUBLE_EQ(stack.Shown().back().opacity, 0.5);
}

}  // namespace
