// Zooming and scrolling the course view from the wheel, a dragged view and the arrow keys, all
// through the zoom state the toolbar's zoom uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "view/zoom_navigation.h"
#include "view_fixture.h"

namespace {

constexpr double kDegree = 3.141592653589793 / 180;

// A hole whose target lies 300 m from the reference at a bearing, so that the view turns it by
// that bearing, with bunkers beside the line and a fairway line along it.
class ViewNavigationTest : public ViewFixture {
 protected:
  ViewNavigationTest() {
    window.barExtent = 16;
    Build(0);
  }

  void Build(double bearingDegrees) {
    Hole().Clear();
    ref = CMarkerHandle(Hole(), AddReference(Hole()));
    const double b = bearingDegrees * kDegree;
    const auto along = [b](double ahead, double right) {
      return std::pair{ahead * std::sin(b) + right * std::cos(b),
                       ahead * std::cos(b) - right * std::sin(b)};
    };
    const auto [tx, ty] = along(300, 0);
    AddAt(AddSet(Hole(), MarkerType::Tgt), *ref, tx, ty);
    CMarkerSet& sand = AddSet(Hole(), MarkerType::Sand);
    bunkers = {};
    for (const auto& [ahead, right] : {std::pair{120.0, 25.0}, {200.0, -30.0}, {260.0, 15.0}}) {
      const auto [x, y] = along(ahead, right);
      bunkers.push_back(CMarkerHandle(Hole(), AddAt(sand, *ref, x, y)));
    }
    CMarkerSet& line = AddSet(Hole(), MarkerType::Fway, DisplayMode::Joined);
    for (const double ahead : {60.0, 150.0, 240.0}) {
      const auto [x, y] = along(ahead, -10);
      AddAt(line, *ref, x, y);
    }
    logic.OnUpdate(UpdateHint::Hole);
    ShowPicture();
  }

  // Paints as the window does: into the room the scroll bars leave.
  void ShowPicture() {
    surface.Clear();
    logic.Paint(surface, window.ClientRect());
    window.redraws = 0;
  }

  // A position at the middle of the pixel, as the transform of the last paint lays the plane.
  CMarker GroundAtMiddleOf(SPoint p) const {
    const CHoleTransform& t = logic.Transform();
    const SPlaneMapping mapping = t.Mapping();
    CMarker ground = CMarker::Unnumbered();
    ground.PlaceFromLocal(t.OriginHole()->GetReferenceMarker(), t.Rotation(),
                          {mapping.PlaneX(p.x + 0.5), mapping.PlaneY(p.y + 0.5), 0});
    return ground;
  }

  // Where the marker lies on the picture, before truncation to its pixel.
  SPlanePoint ExactPixelOf(const CMarker& marker) const {
    const CHoleTransform& t = logic.Transform();
    const SLocalPoint local =
        marker.ProjectFrom(t.OriginHole()->GetReferenceMarker(), t.Rotation());
    return {t.Mapping().PixelX(local.x), t.Mapping().PixelY(local.y)};
  }

  void MiddleDrag(SPoint from, SPoint to) {
    logic.MiddlePress(from);
    logic.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, {}, surface);
    logic.PointerMove(to, {}, surface);
    logic.MiddleRelease(to, surface);
  }

  void SpaceDrag(SPoint from, SPoint to) {
    const SPointerKeys space{.space = true};
    logic.PointerPress(from, space, surface);
    logic.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, {}, surface);
    logic.PointerMove(to, {}, surface);
    logic.PointerRelease(to, space, surface);
  }

  void ZoomInSteps(int steps) {
    for (int i = 0; i < steps; ++i) Run(ID_ZOOM_IN);
    ShowPicture();
  }

  CMarkerHandle ref;
  CMarkerHandles bunkers;
};

struct WheelCase {
  double bearing;
  SPoint pointer;
  std::vector<double> notches;
};

TEST_F(ViewNavigationTest, WheelZoomKeepsTheGroundUnderThePointerWithinAPixel) {
  const WheelCase cases[] = {
      {0, {200, 150}, {1, 1, 1}},
      {37, {50, 40}, {0.25, 0.5, 2, -1}},
      {135, {375, 270}, {3, -0.125, -1.5, 0.75}},
      // To the end of the zoom table and past it, where the wheel stops.
      {250, {310, 70}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -0.5}},
      // A touchpad's small steps.
      {300, {120, 220}, {1, 0.1, 0.1, 0.05, 0.1, -0.05, 0.2}},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "bearing " << c.bearing << " at " << c.pointer.x << "," << c.pointer.y);
    Build(c.bearing);
    const CMarker ground = GroundAtMiddleOf(c.pointer);
    double expected = 1;
    for (const double notches : c.notches) {
      logic.Wheel(c.pointer, notches);
      expected = std::clamp(expected * std::pow(kWheelZoomRatio, notches), 1.0,
                            CZoomState::kZoomTable.back());
      EXPECT_NEAR(logic.Zoom().zoom, expected, 1e-9);
      ShowPicture();
      const SPoint shown = PixelOf(ground);
      EXPECT_LE(std::abs(shown.x - c.pointer.x), 1) << "after " << notches;
      EXPECT_LE(std::abs(shown.y - c.pointer.y), 1) << "after " << notches;
    }
  }
}

TEST_F(ViewNavigationTest, WheelZoomGoesThroughTheZoomStateAsTheToolbarDoes) {
  // A whole notch from the start is the table's first step; the scroll bars appear with it.
  logic.Wheel({100, 100}, 1);
  EXPECT_EQ(logic.Zoom().step, 1);
  EXPECT_EQ(logic.Zoom().zoom, 1.25);
  ASSERT_FALSE(window.bars.empty());
  EXPECT_TRUE(window.bars.back().visible);
  EXPECT_EQ(window.redraws, 1);
  // Part of a notch lies between the table's factors; Zoom in goes on to the next one.
  logic.Wheel({100, 100}, 0.5);
  EXPECT_EQ(logic.Zoom().step, CZoomState::kAreaStep);
  Run(ID_ZOOM_IN);
  EXPECT_EQ(logic.Zoom().zoom, 1.56);
  // Out to the end, where the bars go and a further turn changes nothing.
  logic.Wheel({100, 100}, -5);
  EXPECT_EQ(logic.Zoom().zoom, 1.0);
  EXPECT_EQ(logic.Zoom().step, 0);
  EXPECT_FALSE(window.bars.back().visible);
  const int redraws = window.redraws;
  logic.Wheel({100, 100}, -1);
  EXPECT_EQ(window.redraws, redraws);
  // A zoom rectangle deeper than the table is not undone by turning the wheel on.
  Run(ID_ZOOM_AREA);
  logic.PointerPress({190, 140}, {}, surface);
  logic.PointerMove({200, 150}, {}, surface);
  logic.PointerRelease({200, 150}, {}, surface);
  const double deep = logic.Zoom().zoom;
  ASSERT_GT(deep, CZoomState::kZoomTable.back());
  logic.Wheel({100, 100}, 1);
  EXPECT_EQ(logic.Zoom().zoom, deep);
  logic.Wheel({100, 100}, -1);
  EXPECT_NEAR(logic.Zoom().zoom, deep / kWheelZoomRatio, 1e-9);
}

struct DragCase {
  SPoint from;
  SPoint to;
};

TEST_F(ViewNavigationTest, DraggingTheViewMovesThePictureByTheDraggedDistance) {
  const DragCase cases[] = {{{200, 150}, {230, 110}},
                            {{10, 10}, {5, 60}},
                            {{300, 200}, {250, 250}},
                            {{50, 50}, {50, 50}}};
  Build(17);
  for (const bool middle : {true, false}) {
    for (const DragCase& c : cases) {
      SCOPED_TRACE(testing::Message() << (middle ? "middle button " : "Space ") << c.from.x << ","
                                      << c.from.y << " to " << c.to.x << "," << c.to.y);
      logic.OnUpdate(UpdateHint::Hole);
      ZoomInSteps(4);
      const SPlanePoint before = ExactPixelOf(*bunkers[1]);
      const int steps = UndoCount();
      middle ? MiddleDrag(c.from, c.to) : SpaceDrag(c.from, c.to);
      // The scroll bars show where the view went; nothing was edited.
      EXPECT_EQ(window.bars.back(), (ShownBars{true, ScrollBarPosition(logic.Zoom().scrollX),
                                               ScrollBarPosition(logic.Zoom().scrollY)}));
      EXPECT_EQ(UndoCount(), steps);
      ShowPicture();
      const SPlanePoint after = ExactPixelOf(*bunkers[1]);
      EXPECT_NEAR(after.x - before.x, c.to.x - c.from.x, 1e-6);
      EXPECT_NEAR(after.y - before.y, c.to.y - c.from.y, 1e-6);
    }
  }
}

TEST_F(ViewNavigationTest, DraggingTheViewStopsAtTheEndsOfTheZoomedPicture) {
  // Not zoomed, the whole hole is shown: there is nowhere to go.
  MiddleDrag({100, 100}, {200, 180});
  EXPECT_EQ(logic.Zoom().scrollX, 0.5);
  EXPECT_EQ(logic.Zoom().scrollY, 0.5);
  EXPECT_EQ(window.redraws, 0);
  // Zoomed, far to the right and down: the picture's left and top ends come into view.
  ZoomInSteps(2);
  MiddleDrag({10, 10}, {2000, 2000});
  EXPECT_EQ(logic.Zoom().scrollX, 0.0);
  EXPECT_EQ(logic.Zoom().scrollY, 0.0);
  SRect zoomed = logic.Zoom().ZoomedRect(window.ClientRect());
  EXPECT_EQ(zoomed.left, 0);
  EXPECT_EQ(zoomed.top, 0);
  MiddleDrag({300, 250}, {-3000, -3000});
  EXPECT_EQ(logic.Zoom().scrollX, 1.0);
  EXPECT_EQ(logic.Zoom().scrollY, 1.0);
  zoomed = logic.Zoom().ZoomedRect(window.ClientRect());
  EXPECT_EQ(zoomed.right, window.ClientRect().right);
  EXPECT_EQ(zoomed.bottom, window.ClientRect().bottom);
}

TEST_F(ViewNavigationTest, EscapePutsTheDraggedViewBackAndTheToolKeepsItsPresses) {
  ZoomInSteps(3);
  const CZoomState before = logic.Zoom();
  logic.MiddlePress({100, 100});
  logic.PointerMove({160, 130}, {}, surface);
  EXPECT_NE(logic.Zoom().scrollX, before.scrollX);
  EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface));
  EXPECT_EQ(logic.Zoom().scrollX, before.scrollX);
  EXPECT_EQ(logic.Zoom().scrollY, before.scrollY);
  logic.MiddleRelease({160, 130}, surface);
  EXPECT_EQ(logic.Zoom().scrollX, before.scrollX);

  // The zoom tool neither zooms nor hands over to measuring after a drag of the view, and a
  // Space drag that starts on a marker leaves it where it is.
  Run(ID_ZOOM_AREA);
  SpaceDrag({100, 100}, {140, 120});
  EXPECT_EQ(logic.Tool(), ViewTool::ZoomAreaTool);
  EXPECT_EQ(logic.Zoom().zoom, before.zoom);
  Run(ID_SELECT);
  ShowPicture();
  const CMarker kept = CMarker::CopyWithSameIdentity(*bunkers[0]);
  SpaceDrag(PixelOf(*bunkers[0]), {PixelOf(*bunkers[0]).x + 30, PixelOf(*bunkers[0]).y});
  EXPECT_EQ(bunkers[0]->latitude, kept.latitude);
  EXPECT_EQ(bunkers[0]->longitude, kept.longitude);
  EXPECT_TRUE(Selected().empty());

  // The middle button waits while the left one drags a rectangle.
  Run(ID_ZOOM_AREA);
  const double scrollX = logic.Zoom().scrollX;
  logic.PointerPress({100, 100}, {}, surface);
  logic.MiddlePress({100, 100});
  logic.PointerMove({150, 140}, {}, surface);
  EXPECT_EQ(logic.Zoom().scrollX, scrollX);
  logic.MiddleRelease({150, 140}, surface);
  logic.PointerRelease({150, 140}, {}, surface);
  EXPECT_GT(logic.Zoom().zoom, before.zoom);
}

TEST_F(ViewNavigationTest, ArrowKeysMoveTheZoomedViewAnEighthAtATime) {
  // Not zoomed, the keys are left to the window.
  EXPECT_FALSE(logic.KeyDown(ViewKey::Left, surface));
  ZoomInSteps(5);
  const SRect client = window.ClientRect();
  const struct {
    ViewKey key;
    int dx;
    int dy;
  } cases[] = {{ViewKey::Left, client.Width() / 8, 0},
               {ViewKey::Right, -client.Width() / 8, 0},
               {ViewKey::Up, 0, client.Height() / 8},
               {ViewKey::Down, 0, -client.Height() / 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    const SPlanePoint before = ExactPixelOf(*bunkers[2]);
    const int redraws = window.redraws;
    EXPECT_TRUE(logic.KeyDown(c.key, surface));
    EXPECT_EQ(window.redraws, redraws + 1);
    ShowPicture();
    const SPlanePoint after = ExactPixelOf(*bunkers[2]);
    EXPECT_NEAR(after.x - before.x, c.dx, 1e-6);
    EXPECT_NEAR(after.y - before.y, c.dy, 1e-6);
  }
}

TEST_F(ViewNavigationTest, EscapeWithoutAPressReturnsToTheSelectTool) {
  for (const int tool : {ID_MEASURE, ID_ZOOM_AREA, ID_MARKER_SAND}) {
    Run(tool);
    EXPECT_TRUE(logic.KeyDown(ViewKey::Escape, surface)) << tool;
    EXPECT_EQ(logic.Tool(), ViewTool::SelectTool) << tool;
  }
  // Already selecting, Escape has nothing to do.
  EXPECT_FALSE(logic.KeyDown(ViewKey::Escape, surface));
  // The whole course has no select tool.
  Run(ID_MEASURE);
  document.SetWholeCourse(true);
  EXPECT_FALSE(logic.KeyDown(ViewKey::Escape, surface));
  EXPECT_EQ(logic.Tool(), ViewTool::MeasureTool);
}

}  // namespace
