/*
 * Checks the stack of imagery layers itself: how a layer passes from opening to open or
 * unreadable, what is drawn, and what is kept for the course. Layers are opened on other threads
 * and their results are posted back, so tests hold and release that work to look at the states in
 * between. Layers() and Remembered() run from the top down, Shown() from the bottom up in drawing
 * order. The fixture collects each reported change in changes, where Layers stands for a change of
 * the list or its settings and Picture for a repaint alone.
 */
#include "layers/imagery_layer_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layers_fixture.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/hole_transform.h"
#include "view_fixture.h"

namespace {

const SMark kCentre{0.9, 0.1};

// Listed top first, as the stack indexes its layers.
std::vector<std::string> Names(const CImageryLayerStack& stack) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < stack.Layers().size(); ++i) names.push_back(stack.NameOf(i));
  return names;
}

class ImageryLayerStack : public ::testing::Test, public LayersFixture {};

TEST_F(ImageryLayerStack, AUsersLayerIsListedAtOnceAndShownOnceOpen) {
  const std::string path = Raster("ortho.tif", kCentre);
  // Held before the layer is added, so the opening state lasts until ReleaseWork and the checks
  // between do not depend on timing.
  work.HoldWork();
  std::vector<bool> told;
  stack.Add(LayerOf(path), LayerOrigin::User,
            [&](const SImagerySource& source, const CImageryLayerStack::SOpenOutcome& outcome) {
              EXPECT_EQ(source.location, path);
              // Collected in a list rather than a flag, so that a second call of the callback
              // would fail the test too.
              told.push_back(outcome.opened);
            });
  ASSERT_EQ(stack.Layers().size(), 1u);
  EXPECT_EQ(stack.Layers()[0].state, LayerState::Opening);
  EXPECT_EQ(stack.StatusOf(0), "opening...");
  EXPECT_EQ(stack.StatusLine(), "Opening imagery \"ortho.tif\"...");
  EXPECT_TRUE(stack.Shown().empty());
  EXPECT_TRUE(stack.Remembered().empty()) << "not kept for the course before it opened";
  EXPECT_EQ(changes, std::vector<ImageryChange>{ImageryChange::Layers});

  work.ReleaseWork();
  ASSERT_TRUE(SettleOpening());
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(stack.Layers()[0].state, LayerState::Open);
  EXPECT_EQ(stack.StatusLine(), "");
  ASSERT_EQ(stack.Shown().size(), 1u);
  // The default of 100 percent comes out as the fraction 1.0.
  EXPECT_EQ(stack.Shown()[0].opacity, 1.0);
  EXPECT_EQ(stack.Remembered(), std::vector<SLayerSettings>{LayerOf(path)});
}

TEST_F(ImageryLayerStack, ALayerThatCannotBeReadIsLeftOutForTheUserAndKeptForTheCourse) {
  const struct {
    const char* name;
    std::string path;
    LayerOrigin origin;
    bool listed;
  } cases[] = {
      {"the user's image without georeferencing", UnplacedImage("bare.png"), LayerOrigin::User,
       false},
      {"the user's missing file", (folder.path / "gone.tif").string(), LayerOrigin::User, false},
      {"a course's image without georeferencing", UnplacedImage("old.png"), LayerOrigin::Remembered,
       true},
      {"a course's missing file", (folder.path / "moved.tif").string(), LayerOrigin::Remembered,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A remembered layer stays listed after it failed, so each case needs the stack emptied first.
    stack.Replace({});
    std::vector<std::string> reasons;
    stack.Add(LayerOf(c.path), c.origin,
              [&](const SImagerySource&, const CImageryLayerStack::SOpenOutcome& outcome) {
                EXPECT_FALSE(outcome.opened);
                // The user's failed layer leaves the list, so this reason is the one trace of why
                // it went; a course's layer carries its reason in its status instead.
                reasons.push_back(outcome.reason);
              });
    ASSERT_TRUE(SettleOpening());
    ASSERT_EQ(stack.Layers().size(), c.listed ? 1u : 0u);
    EXPECT_TRUE(stack.Shown().empty());
    if (!c.listed) {
      ASSERT_EQ(reasons.size(), 1u);
      EXPECT_FALSE(reasons[0].empty());
      EXPECT_EQ(stack.StatusLine(), "");
      continue;
    }
    EXPECT_EQ(stack.Layers()[0].state, LayerState::Unreadable);
    const std::string status = stack.StatusOf(0);
    EXPECT_TRUE(status.starts_with("cannot be read: ")) << status;
    // The prefix alone is not enough: some reason has to follow it.
    EXPECT_GT(status.size(), std::string("cannot be read: ").size());
    EXPECT_EQ(stack.StatusLine(), "Imagery \"" + stack.NameOf(0) + "\": " + status);
    EXPECT_EQ(stack.Remembered().size(), 1u) << "the course does not forget it";
  }
}

TEST_F(ImageryLayerStack, ALayerStillOpeningWhenAnotherCourseComesIsDropped) {
  const std::string late = Raster("late.tif", kCentre);
  const std::string b = Raster("b.tif", kCentre);
  const std::string c = Raster("c.tif", kCentre);
  // Without the hold, the late layer could be open already when Replace comes, and the test would
  // not reach the case it is for.
  work.HoldWork();
  bool told = false;
  stack.Add(LayerOf(late), LayerOrigin::User,
            [&](const SImagerySource&, const CImageryLayerStack::SOpenOutcome&) { told = true; });
  stack.Replace({LayerOf(b), LayerOf(c)});
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"b.tif", "c.tif"}));
  work.ReleaseWork();
  ASSERT_TRUE(SettleOpening());
  // A dropped layer's callback is not called at all, not even with a failure.
  EXPECT_FALSE(told);
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"b.tif", "c.tif"}));
  EXPECT_EQ(stack.Shown().size(), 2u);
  EXPECT_EQ(stack.Remembered(), (std::vector<SLayerSettings>{LayerOf(b), LayerOf(c)}));
}

TEST_F(ImageryLayerStack, OrderShowBoxesAndOpacityDecideWhatIsDrawnAndKept) {
  const std::string a = Raster("a.tif", kCentre), b = Raster("b.tif", kCentre),
                    c = Raster("c.tif", kCentre);
  stack.Replace({LayerOf(a), LayerOf(b), LayerOf(c)});
  ASSERT_TRUE(SettleOpening());
  // Indices shift as layers are moved, so the layers are told apart by their addresses. The stack
  // owns them; these pointers hold only while the layer stays in the stack.
  const auto layerAt = [&](std::size_t i) { return stack.Layers()[i].layer.get(); };
  CImageryLayer* layerA = layerAt(0);
  CImageryLayer* layerC = layerAt(2);

  // The steps run in order on a, b, c. After c goes to the top the order is c, a, b, so index 2 is
  // b and index 1 is a. Hiding b twice reports once, because nothing changes the second time.
  // Settling at 40 reports Layers although the slide already reached 40, since a slide reports
  // only Picture. Index 9 is ignored without a report.
  const struct {
    const char* name;
    std::function<void()> edit;
    std::vector<ImageryChange> told;
  } steps[] = {
      {"c to the top", [&] { stack.Move(2, 0); }, {ImageryChange::Layers}},
      {"b hidden", [&] { stack.SetVisible(2, false); }, {ImageryChange::Layers}},
      {"b hidden again", [&] { stack.SetVisible(2, false); }, {}},
      {"a sliding",
       [&] { stack.SetOpacity(1, 40, OpacityEdit::Sliding); },
       {ImageryChange::Picture}},
      {"a settled",
       [&] { stack.SetOpacity(1, 40, OpacityEdit::Settled); },
       {ImageryChange::Layers}},
      {"past the end", [&] { stack.SetOpacity(9, 10, OpacityEdit::Settled); }, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    changes.clear();
    step.edit();
    EXPECT_EQ(changes, step.told);
  }
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"c.tif", "a.tif", "b.tif"}));
  // Drawn from the bottom: a at 40 %, then c over it; b is not drawn.
  const auto shown = stack.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].layer, layerA);
  EXPECT_DOUBLE_EQ(shown[0].opacity, 0.4);
  EXPECT_EQ(shown[1].layer, layerC);
  const auto kept = stack.Remembered();
  // A hidden layer is kept with the rest: in the order c, a, b, kept[1] is a at 40 percent and
  // kept[2] is the hidden b.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].opacityPercent, 40);
  EXPECT_FALSE(kept[2].visible);
  stack.Remove(0);
  EXPECT_EQ(Names(stack), (std::vector<std::string>{"a.tif", "b.tif"}));
}

TEST_F(ImageryLayerStack, PiecesFromTheReadingThreadsBringOnePictureChangePerTurn) {
  std::vector<SMark> marks = MarksAround(kCentre);
  stack.Add(LayerOf(Raster("ortho.tif", kCentre, marks)), LayerOrigin::User);
  ASSERT_TRUE(SettleOpening());
  CCourse course;
  course.ResetToDefault();
  BuildMarkedHole(*course.holes[0], kCentre, 30, marks);
  CHoleTransform transform;
  transform.FitHole(*course.holes[0], {0, 0, 600, 800});
  const SRect client{0, 0, 600, 800};
  // Each paint takes what is there; the pieces come in over a few turns.
  bool complete = false;
  // Limits the wait if the picture never becomes whole; the check after the loop then fails
  // instead of the test hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!complete && std::chrono::steady_clock::now() < deadline) {
    CRecordingSurface surface;
    stack.DrawUnder(surface, transform, client);
    ASSERT_EQ(surface.Calls(DrawOp::DrawImage).size(), 1u);
    // Asked with the mapping and rectangle of the paint just made, so the answer is about the same
    // picture.
    complete = stack.Layers()[0].layer->Picture(ImageryMappingOf(transform), client).complete;
    // Leaves before waiting, since a complete picture has no more pieces to announce and the wait
    // below would fail.
    if (complete) break;
    // Cleared on each round so that the check counts the changes of a single turn.
    changes.clear();
    ASSERT_TRUE(work.WaitAndRunPosted()) << "no word of the pieces";
    EXPECT_EQ(changes, std::vector<ImageryChange>{ImageryChange::Picture})
        << "one change however many pieces came";
  }
  EXPECT_TRUE(complete);
}

TEST_F(ImageryLayerStack, AnEmptyHoleIsFramedOverTheTopShownLayer) {
  EXPECT_FALSE(stack.GroundToFrame());
  // Positions are in radians. At latitude 0.9, 0.0002 of longitude is about 0.0002 * 6.37e6 *
  // cos(0.9), or 790 metres, while the tolerance of 1e-8 is about 6 centimetres, so one raster
  // cannot pass for the other.
  const SMark east{kCentre.latitude, kCentre.longitude + 0.0002};
  stack.Replace({LayerOf(Raster("west.tif", kCentre)), LayerOf(Raster("east.tif", east))});
  ASSERT_TRUE(SettleOpening());
  for (const SMark& expected : {kCentre, east}) {
    const auto ground = stack.GroundToFrame();
    ASSERT_TRUE(ground);
    // Within a few centimetres: the middle of the middle pixel.
    EXPECT_NEAR(ground->latitude, expected.latitude, 1e-8);
    EXPECT_NEAR(ground->longitude, expected.longitude, 1e-8);
    EXPECT_GT(ground->halfWidth, 0);
    // Swaps the two layers, so the second round finds east on top. After that round west is on top
    // again, which the checks below rely on: index 0 is west and index 1 is east.
    stack.Move(1, 0);
  }
  // A hidden layer is not what the user looks at: the one under it is.
  stack.SetVisible(0, false);
  const auto ground = stack.GroundToFrame();
  ASSERT_TRUE(ground);
  EXPECT_NEAR(ground->longitude, east.longitude, 1e-8);
  // With both layers hidden there is no ground to frame, just as with an empty stack.
  stack.SetVisible(1, false);
  EXPECT_FALSE(stack.GroundToFrame());
}

}  // namespace
