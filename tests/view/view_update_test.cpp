#include "view/view_update.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewUpdate, EachHintHasItsReaction) {
  const SViewUpdate nothing;
  // The selection stays; the read-out shows it anew.
  SViewUpdate redrawWithReadout;
  redrawWithReadout.redraw = true;
  redrawWithReadout.showMarkerReadout = true;
  const SViewUpdate everything{true, true, true, true, true, true, true, true};
  SViewUpdate afterUndo;
  afterUndo.refreshDialogs = true;
  afterUndo.clearSelection = true;
  afterUndo.redraw = true;

  EXPECT_EQ(ViewUpdateForHint(0), redrawWithReadout);
  EXPECT_EQ(ViewUpdateForHint(1), everything);
  EXPECT_EQ(ViewUpdateForHint(2), everything);
  // Undo keeps the zoom and the fit of the last paint.
  EXPECT_EQ(ViewUpdateForHint(3), afterUndo);
  // Edits in view keep the zoom and leave the selection to the command.
  EXPECT_EQ(ViewUpdateForHint(4), redrawWithReadout);
  EXPECT_EQ(ViewUpdateForHint(5), nothing);
  EXPECT_EQ(ViewUpdateForHint(-1), nothing);
}

}  // namespace
