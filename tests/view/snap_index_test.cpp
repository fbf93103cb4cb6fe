#include "view/snap_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "hole_builder.h"
#include "model/hole.h"
#include "view/hole_transform.h"
#include "view/marker_selection.h"

namespace {

SPoint Plus(SPoint p, int dx, int dy) {
  return {p.x + dx, p.y + dy};
}

// The answer a look at every marker gives: the nearest within the radius, the first of equals.
std::optional<std::int32_t> ScanForNearest(const CHoleTransform& t, SPoint p,
                                           const CMarkerSelection& passOver) {
  std::optional<std::int32_t> best;
  std::int64_t bestSquare = CSnapIndex::kSnapRadius * CSnapIndex::kSnapRadius;
  for (const SPlaced& place : t.Places()) {
    const SPoint q = t.PixelOf(place);
    const std::int64_t dx = q.x - p.x;
    const std::int64_t dy = q.y - p.y;
    const std::int64_t square = dx * dx + dy * dy;
    if (passOver.Contains(place.markerId) || square > bestSquare ||
        (best && square == bestSquare)) {
      continue;
    }
    best = place.markerId;
    bestSquare = square;
  }
  return best;
}

// A hole whose markers lie a few metres apart, about 2.3 pixels to the metre in 400 by 300.
class SnapIndexTest : public ::testing::Test {
 protected:
  SnapIndexTest() {
    ref = AddReference(hole);
    CMarkerSet& fairway = AddSet(hole, MarkerType::Fway, DisplayMode::Joined);
    a = AddAt(fairway, ref, -40, 40);
    b = AddAt(fairway, ref, 40, 40);
    CMarkerSet& sand = AddSet(hole, MarkerType::Sand);
    c = AddAt(sand, ref, 0, 80);
    AddAt(sand, ref, 40, 120);
    transform.FitHole(hole, client);
  }
  SPoint PixelOf(const CMarker& m) const { return transform.ToPixel(m); }
  std::int32_t Caught(SPoint p, const CMarkerSelection* passOver = nullptr) {
    const std::optional<SSnapTarget> target = index.Nearest(p, passOver);
    return target ? target->markerId : 0;
  }

  CHole hole;
  CMarker ref, a, b, c;
  SRect client{0, 0, 400, 300};
  CHoleTransform transform;
  CSnapIndex index{transform, client};
};

TEST_F(SnapIndexTest, CatchesAMarkerWithinTheRadiusAndNoFarther) {
  struct Case {
    int dx, dy;
    bool caught;
  };
  // The radius is 6 pixels, counted straight, not by the larger of the two offsets.
  const Case cases[] = {{0, 0, true},  {6, 0, true},  {0, -6, true}, {4, 4, true},  {-4, -4, true},
                        {5, 4, false}, {7, 0, false}, {0, 7, false}, {-5, 5, false}};
  const SPoint at = PixelOf(c);
  for (const Case& k : cases) {
    const std::optional<SSnapTarget> target = index.Nearest(Plus(at, k.dx, k.dy));
    ASSERT_EQ(target.has_value(), k.caught) << k.dx << "," << k.dy;
    if (!target) continue;
    EXPECT_EQ(target->markerId, c.markerId);
    EXPECT_EQ(target->pixel, at) << "the pixel the picture draws the marker at";
    EXPECT_EQ(transform.Places()[target->place].markerId, c.markerId);
  }
}

TEST_F(SnapIndexTest, TheNearestOfSeveralAndTheFirstOfEquals) {
  // Two more markers two and four pixels right of c, and one two pixels left of it, later in
  // walking order.
  const double metresPerPixel = 1 / transform.PixelsPerMetre();
  CMarkerSet& trees = AddSet(hole, MarkerType::Tree);
  const CMarker right2 = AddAt(trees, ref, 2 * metresPerPixel + 0.01, 80);
  const CMarker right4 = AddAt(trees, ref, 4 * metresPerPixel + 0.01, 80);
  CMarkerSet& other = AddSet(hole, MarkerType::Othr);
  const CMarker left2 = AddAt(other, ref, -2 * metresPerPixel + 0.01, 80);
  transform.FitHole(hole, client);
  const SPoint at = PixelOf(c);
  ASSERT_EQ(PixelOf(right2), Plus(at, 2, 0));
  ASSERT_EQ(PixelOf(right4), Plus(at, 4, 0));
  ASSERT_EQ(PixelOf(left2), Plus(at, -2, 0));
  EXPECT_EQ(Caught(Plus(at, 4, 1)), right4.markerId);
  EXPECT_EQ(Caught(Plus(at, 2, 0)), right2.markerId);
  // Trees walk before sand, sand before other markers.
  EXPECT_EQ(Caught(Plus(at, 1, 0)), right2.markerId);
  EXPECT_EQ(Caught(Plus(at, -1, 0)), c.markerId);
  EXPECT_EQ(Caught(Plus(at, -3, 0)), left2.markerId);
}

TEST_F(SnapIndexTest, PassesOverTheMarkersOfTheSelection) {
  CMarkerSelection dragged;
  dragged.Add(c.markerId);
  EXPECT_EQ(Caught(PixelOf(c), &dragged), 0);
  // A fairway marker just beside b is caught instead of b once b is passed over.
  const double metresPerPixel = 1 / transform.PixelsPerMetre();
  const CMarker beside =
      AddAt(*hole.GetSet(MarkerType::Fway, 0), ref, 40 + 3 * metresPerPixel + 0.01, 40);
  transform.ForgetPlaces();
  dragged.Add(b.markerId);
  EXPECT_EQ(Caught(PixelOf(b)), b.markerId);
  EXPECT_EQ(Caught(PixelOf(b), &dragged), beside.markerId);
}

TEST_F(SnapIndexTest, FollowsThePlacesWhenTheyAreWorkedOutAgain) {
  const SPoint old = PixelOf(c);
  ASSERT_EQ(Caught(old), c.markerId);
  // An edit: the view drops the places, and the index follows without being told.
  CMarker moved = CMarker::CopyWithSameIdentity(c);
  moved.PlaceFromLocal(ref, 0, {20, 100, 0});
  ASSERT_TRUE(hole.MoveMarker(moved, c.markerId, kNoUndo));
  transform.ForgetPlaces();
  EXPECT_EQ(Caught(old), 0);
  EXPECT_EQ(Caught(PixelOf(moved)), c.markerId);
  // A larger window fitted anew.
  client = {0, 0, 800, 600};
  transform.FitHole(hole, client);
  ASSERT_GT(PixelOf(moved).x, 400);
  EXPECT_EQ(Caught(PixelOf(moved)), c.markerId);
  // A zoomed fit, the marker off the view.
  client = {0, 0, 400, 300};
  EXPECT_EQ(Caught(PixelOf(moved)), 0);
  // No fit, nothing to snap to.
  transform.Reset();
  EXPECT_FALSE(index.Nearest(PixelOf(moved)).has_value());
}

TEST_F(SnapIndexTest, MarkersJustOutsideTheViewCatchAPointerAtItsEdge) {
  // A zoom that puts the fairway's b just beyond the right edge.
  const SPoint atB = PixelOf(b);
  client = {0, 0, atB.x - 3, 300};
  EXPECT_EQ(Caught({client.right - 1, atB.y}), b.markerId);
  client = {0, 0, atB.x - 20, 300};
  EXPECT_EQ(Caught({client.right - 1, atB.y}), 0);
}

TEST(SnapIndex, AnswersAsALookAtEveryMarkerDoes) {
  // Dense random markers, many sharing pixels and cells; pointers everywhere, also off the
  // view.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> metres(-60, 60);
  CHole hole;
  const CMarker ref = AddReference(hole);
  for (MarkerType type : {MarkerType::Fway, MarkerType::Sand, MarkerType::Tree}) {
    CMarkerSet& set = AddSet(hole, type);
    for (int i = 0; i < 700; ++i) AddAt(set, ref, metres(rng), metres(rng) + 60);
  }
  const SRect client{0, 0, 397, 283};
  CHoleTransform transform;
  transform.FitHole(hole, client);
  CSnapIndex index(transform, client);
  CMarkerSelection passOver;
  for (std::size_t i = 0; i < transform.Places().size(); i += 3) {
    passOver.Add(transform.Places()[i].markerId);
  }
  const CMarkerSelection none;
  std::uniform_int_distribution<int> x(-10, 407);
  std::uniform_int_distribution<int> y(-10, 293);
  int caught = 0;
  for (int i = 0; i < 3000; ++i) {
    const SPoint p{x(rng), y(rng)};
    const CMarkerSelection& skip = i % 2 ? passOver : none;
    const std::optional<SSnapTarget> target = index.Nearest(p, &skip);
    const std::optional<std::int32_t> expected = ScanForNearest(transform, p, skip);
    ASSERT_EQ(target ? std::optional(target->markerId) : std::nullopt, expected)
        << p.x << "," << p.y;
    caught += target ? 1 : 0;
  }
  EXPECT_GT(caught, 1000) << "the markers are dense enough to catch most pointers";
}

}  // namespace
