#include "view/hole_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "fake_ground_underlay.h"
#include "hole_builder.h"
#include "model/course.h"
#include "view/plan_underlay.h"

namespace {

constexpr SRect kRect{0, 0, 400, 300};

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
    return FitHoleFrame(transform, Hole(i), &course, underlay, EmptyHoleFraming::Borrowed, kRect);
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
  EXPECT_EQ(FitHoleFrame(transform, Hole(2), nullptr, nullptr, EmptyHoleFraming::Borrowed, kRect),
            SHoleFrame{});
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

TEST_F(HoleFrameTest, OverImageryAHoleBegunShowsTheGroundItsGreenMayLieOn) {
  const FakeGroundUnderlay imagery(
      SGroundArea{.latitude = kTestLatitude, .longitude = kTestLongitude, .halfWidth = 200});
  const CMarker origin = CMarker::Unnumbered(kTestLatitude, kTestLongitude, kTestAltitude);
  // 500 m from the reference: inside the reach, far outside what a lone reference is fitted in.
  const auto at = [&origin](double x, double y) {
    CMarker marker = CMarker::Unnumbered();
    marker.PlaceFromLocal(origin, 0, {x, y, 0});
    return marker;
  };
  const CMarker east = at(500, 0), north = at(0, 500), southWest = at(-500, -500);
  const struct {
    const char* name;
    bool withTarget;
    const CPlanUnderlay* underlay;
    bool reachInView;
  } cases[] = {
      {"a reference alone, over imagery", false, &imagery, true},
      {"a reference alone, without imagery: 25 m", false, nullptr, false},
      {"a hole with a target is fitted to its markers", true, &imagery, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transform.Reset();
    Hole(1).Clear();
    const CMarker ref = AddAt(AddSet(Hole(1), MarkerType::Ref), origin, 0, 0);
    if (c.withTarget) AddAt(AddSet(Hole(1), MarkerType::Tgt), ref, 0, 150);
    EXPECT_EQ(FitEmpty(1, c.underlay).kind, HoleFrameKind::Reference);
    ASSERT_TRUE(transform.IsValid());
    for (const CMarker* far : {&east, &north, &southWest}) {
      EXPECT_EQ(kRect.Contains(transform.ToPixel(*far)), c.reachInView);
    }
    if (c.reachInView) {
      EXPECT_LE(transform.PixelsPerMetre() * 2 * kBegunHoleReach, 300);
      EXPECT_EQ(transform.Rotation(), 0);
    }
  }

  // An empty hole borrows the frame of the hole before it with the ground around that hole.
  GiveReference(0);
  Hole(1).Clear();
  transform.Reset();
  EXPECT_EQ(FitEmpty(1, &imagery), (SHoleFrame{HoleFrameKind::NearbyHole, 0}));
  EXPECT_NEAR(transform.MinY(), -10 - kBegunHoleReach, 1e-6);
  EXPECT_NEAR(transform.MaxY(), 170 + kBegunHoleReach, 1e-6);
}

TEST_F(HoleFrameTest, TheFirstClickOverImageryMovesNothing) {
  // Over the imagery's ground, and in the frame of a hole nearby: the reference placed lands
  // under the pointer and the scale stays, whether the ground it may reach is in view or not.
  const FakeGroundUnderlay imagery(
      SGroundArea{.latitude = kTestLatitude, .longitude = kTestLongitude, .halfWidth = 200});
  const struct {
    const char* name;
    bool nearbyHole;
    SPoint click;
  } cases[] = {
      {"over the imagery, near its west edge", false, {30, 150}},
      {"in the frame of hole 1, near its green", true, {210, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& hole : course.holes) hole->Clear();
    if (c.nearbyHole) GiveReference(0);
    transform.Reset();
    ASSERT_NE(FitEmpty(2, &imagery).kind, HoleFrameKind::None);
    const double scale = transform.PixelsPerMetre();
    CMarker placed = CMarker::Unnumbered();
    transform.ToPosition(c.click.x, c.click.y, placed);
    Hole(2).AddMarker(MarkerType::Ref, CMarker::CopyWithNewIdentity(placed), false, kNoUndo);
    EXPECT_EQ(FitEmpty(2, &imagery).kind, HoleFrameKind::Reference);
    const SPoint shown = transform.ToPixel(Hole(2).GetReferenceMarker());
    EXPECT_NEAR(shown.x, c.click.x, 1);
    EXPECT_NEAR(shown.y, c.click.y, 1);
    EXPECT_NEAR(transform.PixelsPerMetre(), scale, scale * 1e-6);
  }
}

TEST_F(HoleFrameTest, PicturesFrameNoEmptyHole) {
  const FakeGroundUnderlay imagery(
      SGroundArea{.latitude = kTestLatitude, .longitude = kTestLongitude, .halfWidth = 200});
  GiveReference(0);
  const auto fit = [&](int i) {
    return FitHoleFrame(transform, Hole(i), &course, &imagery, EmptyHoleFraming::NotFitted,
                        kRect);
  };
  // Neither the hole beside it nor the imagery frames an empty hole on paper...
  EXPECT_EQ(fit(1), SHoleFrame{});
  EXPECT_FALSE(transform.IsValid());
  course.holes.erase(course.holes.begin());
  EXPECT_EQ(fit(1), SHoleFrame{});
  EXPECT_FALSE(transform.IsValid());
  // ...but its own markers do.
  AddAt(AddSet(Hole(1), MarkerType::Tree), CMarker::Unnumbered(kTestLatitude, kTestLongitude), 0, 0);
  EXPECT_EQ(fit(1).kind, HoleFrameKind::MarkersCentre);
  EXPECT_TRUE(transform.IsValid());
}

}  // namespace
