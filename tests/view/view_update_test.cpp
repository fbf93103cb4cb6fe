#include "view/view_update.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewUpdate, EachHintHasItsReaction) {
  const SViewUpdate nothing;
  // The selection stays; the read-out shows it anew.
  const SViewUpdate redrawWithReadout{.showMarkerReadout = true, .redraw = true};
  const SViewUpdate everything{.resetTransform = true,
                               .selectMeasureTool = true,
                               .clearSelection = true,
                               .clearReadouts = true,
                               .resetZoom = true,
                               .updateScrollBars = true,
                               .refreshDialogs = true,
                               .redraw = true};
  const SViewUpdate afterUndo{.clearSelection = true, .refreshDialogs = true, .redraw = true};

  EXPECT_EQ(ViewUpdateForHint(UpdateHint::Preferences), redrawWithReadout);
  EXPECT_EQ(ViewUpdateForHint(UpdateHint::Hole), everything);
  EXPECT_EQ(ViewUpdateForHint(UpdateHint::Course), everything);
  // Undo keeps the zoom and the fit of the last paint.
  EXPECT_EQ(ViewUpdateForHint(UpdateHint::UndoRedo), afterUndo);
  // Edits in view keep the zoom and leave the selection to the command.
  EXPECT_EQ(ViewUpdateForHint(UpdateHint::ViewEdit), redrawWithReadout);
  // A number no hint has, as a damaged or newer message would carry.
  EXPECT_EQ(ViewUpdateForHint(static_cast<UpdateHint>(5)), nothing);
  EXPECT_EQ(ViewUpdateForHint(static_cast<UpdateHint>(-1)), nothing);
}

}  // namespace
