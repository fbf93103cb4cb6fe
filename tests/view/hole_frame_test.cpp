#include "view/hole_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "hole_builder.h"
#include "model/course.h"
#include "view/plan_underlay.h"

namespace {

constexpr SRect kRect{0, 0, 400, 300};

// Imagery as the view asks it for ground to frame an empty hole over; it draws nothing.
class FakeGroundUnderlay : public CPlanUnderlay {
 public:
  explicit FakeGroundUnderlay(std::optional<SGroundArea> ground) : ground(ground) {}
  void DrawUnder(CDrawSurface&, const CHoleTransform&, const SRect&) const override {}
  std::optional<SGroundArea> GroundToFrame() const override { return ground; }

  std::optional<SGroundArea> ground;
};

// A course of five empty holes; tests give some of them a reference and markers.
class HoleFrameTest : public ::testing::Test {
 protected:
  HoleFrameTest() {
    for (int i = 0; i < 5; ++i) course.holes.push_back(std::make_unique<CHole>());
  }
  CHole& Hole(int i) { return *course.holes[static_cast<std::size_t>(i)]; }
  // A reference 300 m east per hole number, a target 200 m north-east of it and a green.
  void GiveReference(int i) {
    CMarker origin = CMarker::Unnumbered(kTestLatitude, kTestLongitude, kTestAltitude);
    const CMarker ref = AddAt(AddSet(Hole(i), MarkerType::Ref), origin, 300.0 * i, 0, i);
    AddAt(AddSet(Hole(i), MarkerType::Tgt), ref, 150, 150);
    AddAt(AddSet(Hole(i), MarkerType::Grn), ref, 140, 160);
  }
  SHoleFrame FitEmpty(int i, const CPlanUnderlay* underlay = nullptr) {
    return FitHoleFrame(transform, Hole(i), &course, underlay, kRect);
  }

  CCourse course;
  CHoleTransform transform;
};

TEST_F(HoleFrameTest, AHoleWithAReferenceIsSeenFromItWithoutANote) {
  GiveReference(2);
  EXPECT_EQ(FitEmpty(2), (SHoleFrame{HoleFrameKind::Reference}));
  EXPECT_TRUE(transform.IsValid());
  EXPECT_FALSE(transform.IsStandIn());
  EXPECT_EQ(&transform.OriginMarker(), &Hole(2).GetReferenceMarker());
  EXPECT_EQ(HoleFrameNote({HoleFrameKind::Reference}), "");
}

TEST_F(HoleFrameTest, AnEmptyHoleBorrowsTheFrameOfTheNearestHoleWithAReference) {
  const struct {
    const char* name;
    std::vector<int> withReference;
    int shown;
    int borrowed;
  } cases[] = {
      {"the hole after", {1, 4}, 0, 1},
      {"the hole before", {1, 4}, 3, 4},
      {"equally near: the one before wins", {1, 3}, 2, 1},
      {"the far end of the course", {0}, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& hole : course.holes) hole->Clear();
    for (const int i : c.withReference) GiveReference(i);
    EXPECT_EQ(FitEmpty(c.shown), (SHoleFrame{HoleFrameKind::NearbyHole, c.borrowed}));
    ASSERT_TRUE(transform.IsValid());
    EXPECT_EQ(transform.OriginHole(), &Hole(c.shown));
    // Seen from that hole's reference, at its height, north up: its target 150 m north-east,
    // its green 160 m north, with 10 m to spare below and above (the picture is wider than the
    // markers need).
    EXPECT_EQ(transform.Rotation(), 0);
    EXPECT_EQ(transform.BaseAltitude(), Hole(c.borrowed).GetReferenceMarker().altitude);
    EXPECT_NEAR(transform.MinY(), -10, 1e-6);
    EXPECT_NEAR(transform.MaxY(), 170, 1e-6);
    const SPoint ref = transform.ToPixel(*Hole(c.borrowed).GetMarker(MarkerType::Ref, PosFirst));
    const SPoint target = transform.ToPixel(*Hole(c.borrowed).GetMarker(MarkerType::Tgt, PosFirst));
    EXPECT_GT(target.x, ref.x);
    EXPECT_NEAR(target.x - ref.x, ref.y - target.y, 1);
  }
  EXPECT_EQ(HoleFrameNote({HoleFrameKind::NearbyHole, 3}),
            "This hole has no data yet: shown in the frame of hole 4");
}

TEST_F(HoleFrameTest, WithoutAHoleToBorrowFromAnEmptyHoleIsShownOverTheImagery) {
  const SGroundArea ground{.latitude = 0.7, .longitude = -0.2, .halfWidth = 200};
  const FakeGroundUnderlay imagery(ground);
  EXPECT_EQ(FitEmpty(2, &imagery), (SHoleFrame{HoleFrameKind::Imagery}));
  ASSERT_TRUE(transform.IsValid());
  EXPECT_EQ(transform.Rotation(), 0);
  // The imagery's middle in the middle of the picture, and all of its 400 m across in view.
  const CMarker middle = CMarker::Unnumbered(ground.latitude, ground.longitude);
  const SPoint centre = transform.ToPixel(middle);
  EXPECT_NEAR(centre.x, 200, 1);
  EXPECT_NEAR(centre.y, 150, 1);
  EXPECT_LE(transform.PixelsPerMetre() * 400, 300);
  EXPECT_GT(transform.PixelsPerMetre() * 400, 200);
  EXPECT_EQ(HoleFrameNote({HoleFrameKind::Imagery}),
            "This hole has no data yet: shown over the middle of the imagery");

  // A hole with a reference comes first, and imagery that cannot say where it lies is no frame.
  GiveReference(0);
  EXPECT_EQ(FitEmpty(2, &imagery).kind, HoleFrameKind::NearbyHole);
  Hole(0).Clear();
  const FakeGroundUnderlay nowhere(std::nullopt);
  EXPECT_EQ(FitEmpty(2, &nowhere), SHoleFrame{});
}

TEST_F(HoleFrameTest, WithNothingToPlaceItByAnEmptyHoleIsNotFitted) {
  EXPECT_EQ(FitEmpty(2), SHoleFrame{});
  EXPECT_FALSE(transform.IsValid());
  EXPECT_EQ(HoleFrameNote({}), "This hole has no data yet.");
  // Without the course, as a thumbnail fits, there is nothing to borrow.
  GiveReference(1);
  EXPECT_EQ(FitHoleFrame(transform, Hole(2), nullptr, nullptr, kRect), SHoleFrame{});
}

TEST_F(HoleFrameTest, MarkersWithoutAReferenceAreShownNorthUpAroundTheirMiddle) {
  GiveReference(1);
  CMarker origin = CMarker::Unnumbered(kTestLatitude, kTestLongitude, 0);
  CMarkerSet& sand = AddSet(Hole(2), MarkerType::Sand, DisplayMode::FloodFilled);
  const CMarker west = AddAt(sand, origin, 0, 0, 10);
  const CMarker east = AddAt(sand, origin, 60, 0, 20);
  const CMarker north = AddAt(sand, origin, 60, 30, 30);
  // The markers' own place wins over the frame of the hole beside them.
  EXPECT_EQ(FitEmpty(2), (SHoleFrame{HoleFrameKind::MarkersCentre}));
  ASSERT_TRUE(transform.IsValid());
  EXPECT_TRUE(transform.IsStandIn());
  EXPECT_EQ(transform.Rotation(), 0);
  EXPECT_NEAR(transform.BaseAltitude(), (west.altitude + east.altitude + north.altitude) / 3, 1e-9);
  const auto centre = MarkersCentreFrame(Hole(2));
  ASSERT_TRUE(centre);
  const SLocalPoint seen =
      CMarker::Unnumbered(centre->latitude, centre->longitude).ProjectFrom(origin, 0);
  EXPECT_NEAR(seen.x, 40, 1e-3);
  EXPECT_NEAR(seen.y, 10, 1e-3);
  const SPoint w = transform.ToPixel(west), e = transform.ToPixel(east),
               n = transform.ToPixel(north);
  EXPECT_EQ(w.y, e.y);
  EXPECT_LT(w.x, e.x);
  EXPECT_EQ(e.x, n.x);
  EXPECT_LT(n.y, e.y);
  for (const SPoint p : {w, e, n}) EXPECT_TRUE(kRect.Contains(p));
  // The pointer tools and the drawing find the hole's own markers.
  EXPECT_EQ(transform.HitTest(e.x, e.y), east.markerId);
  EXPECT_EQ(HoleFrameNote({HoleFrameKind::MarkersCentre}),
            "This hole has no reference marker: its markers are shown north up");
  EXPECT_FALSE(MarkersCentreFrame(Hole(3)));
}

TEST_F(HoleFrameTest, MarkersAcrossTheDateLineHaveTheirMiddleBetweenThem) {
  CHole& hole = Hole(0);
  AddSet(hole, MarkerType::Tree).Append(CMarker(0.5, kPi - 0.0001, 0));
  AddSet(hole, MarkerType::Tree).Append(CMarker(0.5, -kPi + 0.0001, 0));
  const auto centre = MarkersCentreFrame(hole);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(std::fabs(centre->longitude), kPi, 1e-9);
}

TEST_F(HoleFrameTest, TheBorrowedGroundStaysInViewWhileTheHoleIsBegun) {
  GiveReference(0);
  ASSERT_EQ(FitEmpty(1).kind, HoleFrameKind::NearbyHole);
  const CMarker& green = *Hole(0).GetMarker(MarkerType::Grn, PosFirst);
  ASSERT_TRUE(kRect.Contains(transform.ToPixel(green)));
  // The first marker is a reference in the middle of the picture: alone it would be fitted
  // into 25 m, but hole 1's green stays in the picture.
  CMarker placed = CMarker::Unnumbered();
  transform.ToPosition(200, 150, placed);
  Hole(1).AddMarker(MarkerType::Ref, CMarker::CopyWithNewIdentity(placed), false, kNoUndo);
  EXPECT_EQ(FitEmpty(1).kind, HoleFrameKind::Reference);
  EXPECT_TRUE(kRect.Contains(transform.ToPixel(green)));
  EXPECT_LT(transform.PixelsPerMetre(), 2);
  // Until the view forgets it, with another hole or course.
  transform.Reset();
  EXPECT_EQ(FitEmpty(1).kind, HoleFrameKind::Reference);
  EXPECT_GT(transform.PixelsPerMetre(), 5);
}

}  // namespace
