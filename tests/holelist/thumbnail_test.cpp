#include "holelist/thumbnail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "document/update_hint.h"
#include "hole_builder.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "recording_surface.h"
#include "view/draw_layout.h"

namespace {

// Left, top, right, bottom: 100 wide and 160 high, the place of the first thumbnail in a 100-pixel
// pane.
constexpr SRect kRect{0, 15, 100, 175};

class ThumbnailTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the hole exists before AddReference puts a marker
  // into it and before the thumbnail is given it. Moving ref or thumbnail above hole would break
  // that.
  ThumbnailTest() : ref(AddReference(hole)) { thumbnail.rectangle = kRect; }

  // Filtering keeps the order of drawing, so a caller can compare the result with an exact
  // sequence of lines.
  std::vector<SLine> LinesIn(SRgb pen) const {
    std::vector<SLine> lines = surface.Lines();
    std::erase_if(lines, [pen](const SLine& l) { return !(l.pen == pen); });
    return lines;
  }

  // A marker dot is recorded as a horizontal line one pixel long: at (40, 90) it runs from (40,
  // 90) to (41, 90).
  SLine Dot(SPoint p, SRgb colour) const { return {p, {p.x + 1, p.y}, colour}; }

  CHole hole;
  const CMarker ref;
  // The index counts from zero, so this thumbnail shows the number 7.
  CThumbnail thumbnail{6, hole};
  CRecordingSurface surface;
};

TEST_F(ThumbnailTest, FrameShowsTheSelection) {
  for (const bool selected : {false, true}) {
    // The surface gathers calls until cleared; without this the second pass would find two frames.
    surface.Clear();
    thumbnail.selected = selected;
    thumbnail.Draw(surface, false);
    const auto frames = surface.Calls(DrawOp::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, kRect);
    EXPECT_EQ(frames[0].pen, selected ? kSelectedFrameColour : kBackgroundColour);
    EXPECT_EQ(frames[0].brush, kBackgroundColour);
    EXPECT_FALSE(frames[0].clipped);
  }
}

TEST_F(ThumbnailTest, NumberIsCentredAndRedForTheCurrentHole) {
  for (const bool current : {false, true}) {
    surface.Clear();
    thumbnail.Draw(surface, current);
    // The number has to be the last call, so that neither the frame nor the markers cover it.
    const SDrawCall& text = surface.calls.back();
    EXPECT_EQ(text.op, DrawOp::CentredText);
    EXPECT_EQ(text.text, "7");
    EXPECT_EQ(text.rect, kRect);
    EXPECT_EQ(text.placement, TextPlacement::Centre);
    EXPECT_FALSE(text.style.opaque);
    EXPECT_EQ(text.style.colour, current ? kCurrentNumberColour : kBlack);
    EXPECT_FALSE(text.clipped);
  }
}

TEST_F(ThumbnailTest, MarkersAreDotsLinesRingsAndAreasButNeverReferenceOrTarget) {
  AddAt(AddSet(hole, MarkerType::Tgt), ref, 100, 200);
  CMarkerSet& ring = AddSet(hole, MarkerType::Sand, DisplayMode::Joined, true);
  const CMarker& a = AddAt(ring, ref, 10, 20);
  const CMarker& b = AddAt(ring, ref, 20, 20);
  const CMarker& c = AddAt(ring, ref, 20, 40);
  CMarkerSet& loose = AddSet(hole, MarkerType::Tree, DisplayMode::Individual, true);
  const CMarker& d = AddAt(loose, ref, -10, 60);
  const CMarker& e = AddAt(loose, ref, -20, 60);
  CMarkerSet& area = AddSet(hole, MarkerType::Wat, DisplayMode::FloodFilled);
  const CMarker& f = AddAt(area, ref, 0, 100);
  const CMarker& g = AddAt(area, ref, 10, 100);
  const CMarker& h = AddAt(area, ref, 5, 120);
  thumbnail.Draw(surface, false);
  CHoleTransform& t = thumbnail.transform;
  ASSERT_TRUE(t.IsValid());

  const SRgb sand = MarkerTypeInfo(MarkerType::Sand).colour;
  const SRgb tree = MarkerTypeInfo(MarkerType::Tree).colour;
  const SPoint pa = t.ToPixel(a), pb = t.ToPixel(b), pc = t.ToPixel(c);
  EXPECT_EQ(LinesIn(sand), (std::vector<SLine>{Dot(pa, sand),
                                               {pa, pb, sand},
                                               Dot(pb, sand),
                                               {pb, pc, sand},
                                               Dot(pc, sand),
                                               {pc, pa, sand}}));
  // A set of separate markers has no ring, whatever its closed flag says.
  EXPECT_EQ(LinesIn(tree), (std::vector<SLine>{Dot(t.ToPixel(d), tree), Dot(t.ToPixel(e), tree)}));
  const auto polygons = surface.Calls(DrawOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points, (std::vector<SPoint>{t.ToPixel(f), t.ToPixel(g), t.ToPixel(h)}));
  EXPECT_EQ(polygons[0].brush, MarkerTypeInfo(MarkerType::Wat).colour);
  EXPECT_TRUE(polygons[0].clipped);
  EXPECT_EQ(polygons[0].clip, (SRect{0, 15, 101, 176}));

  EXPECT_TRUE(LinesIn(MarkerTypeInfo(MarkerType::Ref).colour).empty());
  EXPECT_TRUE(LinesIn(MarkerTypeInfo(MarkerType::Tgt).colour).empty());
  EXPECT_EQ(surface.Lines().size(), 8u);
  // The target still turns the hole so that it points up.
  EXPECT_NE(t.Rotation(), 0);
}

TEST_F(ThumbnailTest, TypesTwoToNineInTypeOrder) {
  for (const MarkerType type : kMarkerTypes) {
    if (type >= MarkerType::Fway) AddAt(AddSet(hole, type), ref, NumberOfMarkerType(type), 10);
  }
  thumbnail.Draw(surface, false);
  std::vector<SRgb> colours;
  for (const SLine& line : surface.Lines()) colours.push_back(line.pen);
  std::vector<SRgb> expected;
  for (const MarkerType type : kMarkerTypes) {
    if (type >= MarkerType::Fway) expected.push_back(MarkerTypeInfo(type).colour);
  }
  EXPECT_EQ(colours, expected);
}

// A hole that spreads far, as one with an area pasted from another hole: at a fifth of a pixel
// per metre the fit's margin is less than a pixel. Every marker, the outermost included, stays
// inside the frame with a pixel of the background between.
TEST_F(ThumbnailTest, MarkersAtTheOutsideOfAWideHoleStayClearOfTheFrame) {
  CMarkerSet& pasted = AddSet(hole, MarkerType::Grn, DisplayMode::FloodFilled);
  for (const auto& [east, north] : {std::pair{-500.0, 20.0}, {-470.0, 20.0}, {-485.0, 50.0}}) {
    AddAt(pasted, ref, east, north);
  }
  CMarkerSet& fairway = AddSet(hole, MarkerType::Fway, DisplayMode::Joined);
  for (const auto& [east, north] : {std::pair{0.0, -80.0}, {300.0, 200.0}, {10.0, 700.0}}) {
    AddAt(fairway, ref, east, north);
  }
  thumbnail.Draw(surface, false);
  ASSERT_TRUE(thumbnail.transform.IsValid());
  ASSERT_LT(thumbnail.transform.PixelsPerMetre(), 0.2);
  std::vector<SPoint> drawn;
  for (const SDrawCall& call : surface.Calls(DrawOp::Polygon)) {
    drawn.insert(drawn.end(), call.points.begin(), call.points.end());
  }
  for (const SLine& line : surface.Lines()) {
    drawn.push_back(line.from);
    drawn.push_back(line.to);
  }
  ASSERT_EQ(drawn.size(), 3u + 2 * 5);
  // The frame takes the rectangle's outermost pixels; dots reach one pixel to the right.
  for (const SPoint p : drawn) {
    EXPECT_GE(p.x, kRect.left + 2) << p.x << "," << p.y;
    EXPECT_LE(p.x, kRect.right - 2) << p.x << "," << p.y;
    EXPECT_GE(p.y, kRect.top + 2) << p.x << "," << p.y;
    EXPECT_LE(p.y, kRect.bottom - 3) << p.x << "," << p.y;
  }
  // The pasted area is the leftmost of all, the fairway reaches to the right and to the top.
  const auto [left, right] =
      std::minmax_element(drawn.begin(), drawn.end(), [](SPoint a, SPoint b) { return a.x < b.x; });
  EXPECT_LE(left->x, kRect.left + 3);
  EXPECT_GE(right->x, kRect.right - 3);
}

TEST(Thumbnail, EmptyHoleShowsFrameAndNumberOnly) {
  CHole hole;
  CThumbnail thumbnail(0, hole);
  thumbnail.rectangle = kRect;
  CRecordingSurface surface;
  thumbnail.Draw(surface, true);
  EXPECT_TRUE(surface.Lines().empty());
  EXPECT_TRUE(surface.Calls(DrawOp::Polygon).empty());
  EXPECT_EQ(surface.Rectangles(), std::vector<SRect>{kRect});
  EXPECT_EQ(surface.Texts(), std::vector<std::string>{"1"});
}

TEST(Thumbnail, HoleWithoutReferenceShowsItsMarkersNorthUp) {
  CHole hole;
  CMarker loose(kTestLatitude, kTestLongitude, 0);
  CMarkerSet& green = AddSet(hole, MarkerType::Grn, DisplayMode::FloodFilled);
  for (const auto& [east, north] : {std::pair{0, 0}, std::pair{30, 0}, std::pair{30, 20}}) {
    AddAt(green, loose, east, north);
  }
  CThumbnail thumbnail(0, hole);
  thumbnail.rectangle = kRect;
  CRecordingSurface surface;
  thumbnail.Draw(surface, false);
  const auto areas = surface.Calls(DrawOp::Polygon);
  ASSERT_EQ(areas.size(), 1u);
  const std::vector<SPoint>& p = areas[0].points;
  ASSERT_EQ(p.size(), 3u);
  // North up: the first two corners level, the third straight above the second, all inside.
  EXPECT_EQ(p[0].y, p[1].y);
  EXPECT_LT(p[0].x, p[1].x);
  EXPECT_EQ(p[1].x, p[2].x);
  EXPECT_LT(p[2].y, p[1].y);
  for (const SPoint& corner : p) EXPECT_TRUE(kRect.Contains(corner)) << corner.x << "," << corner.y;
}

TEST(ThumbnailPaint, EveryThumbnailWithTheCurrentOneInRed) {
  CCourse course;
  course.ResetToDefault();
  course.currentHole = 30;
  CThumbnailList list;
  list.client = {0, 0, 100, 500};
  list.Attach(course);
  CRecordingSurface surface(false, 120);
  // A thumbnail and its gap take 175 pixels, so a 500-pixel client reaches only three of them.
  // Called without an area, Paint still draws all 18.
  list.Paint(surface, course);
  EXPECT_EQ(surface.calls.front().op, DrawOp::SelectFont);
  EXPECT_EQ(surface.calls.front().font, (SFontSpec{-17, 700}));
  const auto texts = surface.Calls(DrawOp::CentredText);
  ASSERT_EQ(texts.size(), 18u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, std::to_string(i + 1));
    EXPECT_EQ(texts[i].rect, list.thumbnails[i]->rectangle);
    // An out-of-range current hole counts as the last.
    EXPECT_EQ(texts[i].style.colour, i == 17 ? kCurrentNumberColour : kBlack);
  }
}

}  // namespace

namespace {

// The pane draws the thumbnails in view only: each one that reaches into the area, however
// little, and none other. Thumbnails of a 100-pixel pane are 160 high with 15 between them:
// thumbnail 0 spans y 15 to 175, thumbnail 1 190 to 350, thumbnail 2 365 to 525.
TEST(ThumbnailPaint, OnlyThumbnailsReachingIntoTheAreaAreDrawn) {
  CCourse course;
  course.ResetToDefault();
  CThumbnailList list;
  list.client = {0, 0, 100, 500};
  list.Attach(course);
  // Right and bottom of an area are exclusive. Rows 174 to 175 hold just the last row of thumbnail
  // 0, while 175 to 190 is exactly the gap. From 349 to 366 the area takes the last row of
  // thumbnail 1 and the first of thumbnail 2, and a single column is enough. An empty area draws
  // nothing.
  const struct {
    SRect area;
    std::vector<std::string> numbers;
  } cases[] = {
      {{0, 0, 100, 500}, {"1", "2", "3"}},
      {{0, 0, 100, 15}, {}},
      {{0, 174, 100, 175}, {"1"}},
      {{0, 175, 100, 190}, {}},
      {{0, 174, 100, 191}, {"1", "2"}},
      {{99, 349, 100, 366}, {"2", "3"}},
      {{0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    CRecordingSurface surface;
    list.Paint(surface, course, c.area);
    EXPECT_EQ(surface.Texts(), c.numbers) << c.area.top << " to " << c.area.bottom;
  }
}

}  // namespace

namespace {

// A picture whose surface records, counting how often it is drawn.
class CCountedPicture : public CKeptPicture {
 public:
  CCountedPicture(std::int32_t width, std::int32_t height, int& draws)
      : width(width), height(height), pixels(static_cast<std::size_t>(width * height)),
        draws(draws) {}

  std::unique_ptr<CDrawSurface> Draw() override {
    ++draws;
    return std::make_unique<CRecordingSurface>();
  }
  SImageView Pixels() const override { return {width, height, pixels.data()}; }

 private:
  std::int32_t width;
  std::int32_t height;
  std::vector<std::uint32_t> pixels;
  int& draws;
};

// A window's surface in all but its pixels: it keeps pictures, and counts how often one is
// drawn.
class CPictureKeepingSurface : public CRecordingSurface {
 public:
  std::unique_ptr<CKeptPicture> KeepPicture(std::int32_t width, std::int32_t height) override {
    ++made;
    return std::make_unique<CCountedPicture>(width, height, draws);
  }

  int made = 0;
  int draws = 0;
};

// Eighteen holes with a reference and a few sand markers each.
class KeptThumbnailTest : public ::testing::Test {
 protected:
  KeptThumbnailTest() {
    course.ResetToDefault();
    for (const auto& hole : course.holes) {
      const CMarker ref = AddReference(*hole);
      CMarkerSet& sand = AddSet(*hole, MarkerType::Sand);
      AddAt(sand, ref, 10, 30);
      AddAt(sand, ref, -5, 60);
    }
    list.client = {0, 0, 100, 18 * 175 + 15};
    list.Attach(course);
  }

  // Paints the list and tells how many thumbnails drew their picture again.
  int Redrawn() {
    const int before = surface.draws;
    list.Paint(surface, course);
    return surface.draws - before;
  }

  CCourse course;
  CThumbnailList list;
  CPictureKeepingSurface surface;
};

TEST_F(KeptThumbnailTest, EachThumbnailIsDrawnOncePerChangeOfItsHole) {
  EXPECT_EQ(Redrawn(), 18);
  // Shown again from its picture: a repaint, a new current hole, a selection, a rebuild.
  EXPECT_EQ(Redrawn(), 0);
  course.currentHole = 5;
  list.thumbnails[3]->selected = true;
  EXPECT_EQ(Redrawn(), 0);
  list.Update(UpdateHint::UndoRedo, course);
  EXPECT_EQ(Redrawn(), 0);
  EXPECT_EQ(surface.Calls(DrawOp::DrawImage).size(), 4u * 18);
  // An edit draws its own hole again, wherever the list has put it.
  CHole& edited = *course.holes[7];
  CMarker moved =
      CMarker::CopyWithSameIdentity(*edited.GetTypeList(MarkerType::Sand)->MarkerAt(PosFirst));
  moved.longitude += 1e-6;
  EXPECT_TRUE(edited.MoveMarker(moved, moved.markerId, kNoUndo));
  EXPECT_EQ(Redrawn(), 1);
  std::swap(course.holes[7], course.holes[0]);
  list.Update(UpdateHint::Course, course);
  EXPECT_EQ(Redrawn(), 0);
  EXPECT_TRUE(edited.RemoveMarkers({moved.markerId}, kNoUndo));
  EXPECT_EQ(Redrawn(), 1);
  // A new hole in the list, and a list of another size.
  course.holes.push_back(std::make_unique<CHole>());
  AddReference(*course.holes.back());
  list.Update(UpdateHint::Course, course);
  EXPECT_EQ(Redrawn(), 1);
  list.Resize(120, 18 * 210);
  EXPECT_EQ(Redrawn(), 19);
  EXPECT_EQ(surface.made, 18 + 1 + 19);
}

TEST_F(KeptThumbnailTest, APictureShowsOverTheFrameAndUnderTheNumber) {
  list.Paint(surface, course);
  const std::vector<SDrawCall>& calls = surface.calls;
  const auto at = [&calls](DrawOp op, std::size_t from) {
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].op == op) return i;
    }
    return calls.size();
  };
  const std::size_t frame = at(DrawOp::Rectangle, 0);
  const std::size_t image = at(DrawOp::DrawImage, frame);
  const std::size_t number = at(DrawOp::CentredText, image);
  ASSERT_LT(number, calls.size());
  EXPECT_EQ(calls[frame].rect, (SRect{0, 15, 100, 175}));
  // The markers' picture covers the thumbnail and the pixel beyond its right and bottom edges,
  // inside the same clip as markers drawn there.
  EXPECT_EQ(calls[image].rect, (SRect{0, 15, 101, 176}));
  EXPECT_TRUE(calls[image].clipped);
  EXPECT_EQ(calls[image].clip, (SRect{0, 15, 101, 176}));
  EXPECT_EQ(calls[number].text, "1");
}

}  // namespace
