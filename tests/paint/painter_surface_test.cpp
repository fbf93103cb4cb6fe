#include "paint/painter_surface.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <functional>
#include <vector>

#include "hole_builder.h"
#include "model/course.h"
#include "view/draw_layout.h"
#include "view/hole_drawing.h"
#include "view/hole_transform.h"
#include "view/rubber_figure.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"

namespace {

constexpr SRgb kRed{255, 0, 0};
constexpr SRgb kBlue{0, 0, 255};

QRgb Rgb(SRgb c) {
  return qRgb(c.r, c.g, c.b);
}

class PainterSurfaceTest : public ::testing::Test {
 protected:
  PainterSurfaceTest() : image(60, 40, QImage::Format_RGB32) { image.fill(Rgb(kBackgroundColour)); }

  QRgb At(int x, int y) const { return image.pixel(x, y); }

  QImage image;
};

TEST_F(PainterSurfaceTest, InvertedFigureDrawnTwiceLeavesThePictureAsItWas) {
  {
    CPainterSurface surface(image);
    surface.FillRect({20, 10, 40, 30}, kRed);
  }
  const QImage before = image;
  CRubberRect rect;
  rect.Start({5, 5});
  {
    CPainterSurface surface(image);
    rect.Move({30, 20}, surface);
  }
  // Every pixel of the outline is inverted once, over the background and over the red.
  const QRgb inverted = qRgb(255 - 235, 0, 255 - 235);
  EXPECT_EQ(At(5, 5), inverted);
  EXPECT_EQ(At(29, 5), inverted);
  EXPECT_EQ(At(30, 5), inverted);
  EXPECT_EQ(At(30, 20), qRgb(0, 255, 255));
  EXPECT_EQ(At(5, 20), inverted);
  EXPECT_EQ(At(30, 15), qRgb(0, 255, 255));
  EXPECT_EQ(At(15, 12), Rgb(kBackgroundColour));
  {
    CPainterSurface surface(image);
    rect.Move({50, 35}, surface);
    rect.Move({12, 30}, surface);
    rect.Finish(surface, {0, 0, 60, 40});
  }
  EXPECT_EQ(image, before);
}

TEST_F(PainterSurfaceTest, LinesLeaveOutTheirEndAndRectanglesTheirRightAndBottomEdges) {
  {
    CPainterSurface surface(image);
    surface.SelectPen(kRed);
    surface.MoveTo({2, 2});
    surface.LineTo({10, 2});
    surface.LineTo({10, 8});
    surface.SelectPen(kBlue);
    surface.SelectBrush(kRed);
    surface.Rectangle({20, 10, 30, 16});
    surface.SelectPen(kBlue);
    surface.SelectBrush(kBlue);
    surface.Rectangle({40, 10, 43, 13});
  }
  EXPECT_EQ(At(2, 2), Rgb(kRed));
  EXPECT_EQ(At(9, 2), Rgb(kRed));
  EXPECT_EQ(At(10, 2), Rgb(kRed));  // the second line's start
  EXPECT_EQ(At(10, 7), Rgb(kRed));
  EXPECT_EQ(At(10, 8), Rgb(kBackgroundColour));
  // Leftward and upward, the same: the first pixel drawn, the last left out.
  {
    CPainterSurface surface(image);
    surface.SelectPen(kBlue);
    surface.MoveTo({12, 30});
    surface.LineTo({4, 30});
    surface.LineTo({4, 22});
  }
  EXPECT_EQ(At(12, 30), Rgb(kBlue));
  EXPECT_EQ(At(5, 30), Rgb(kBlue));
  EXPECT_EQ(At(4, 30), Rgb(kBlue));
  EXPECT_EQ(At(3, 30), Rgb(kBackgroundColour));
  EXPECT_EQ(At(4, 23), Rgb(kBlue));
  EXPECT_EQ(At(4, 22), Rgb(kBackgroundColour));
  // Outline in the pen, inside in the brush, within [left, right) and [top, bottom).
  EXPECT_EQ(At(20, 10), Rgb(kBlue));
  EXPECT_EQ(At(29, 15), Rgb(kBlue));
  EXPECT_EQ(At(30, 15), Rgb(kBackgroundColour));
  EXPECT_EQ(At(29, 16), Rgb(kBackgroundColour));
  EXPECT_EQ(At(25, 13), Rgb(kRed));
  // A square of one colour, as marker symbols are: three pixels each way.
  EXPECT_EQ(At(40, 10), Rgb(kBlue));
  EXPECT_EQ(At(42, 12), Rgb(kBlue));
  EXPECT_EQ(At(43, 12), Rgb(kBackgroundColour));
  EXPECT_EQ(At(42, 13), Rgb(kBackgroundColour));
}

TEST_F(PainterSurfaceTest, SlantedAndFarReachingLinesLeaveOutTheirEnd) {
  {
    CPainterSurface surface(image);
    surface.SelectPen(kRed);
    surface.MoveTo({2, 2});
    surface.LineTo({12, 7});
    // Ending far beyond the image: drawn as far as the image goes.
    surface.SelectPen(kBlue);
    surface.MoveTo({0, 30});
    surface.LineTo({100000, 30});
    surface.SetClip({0, 0, 30, 40});
    surface.MoveTo({0, 35});
    surface.LineTo({59, 35});
  }
  // Every column from the first pixel, the last left out, one pixel per column.
  EXPECT_EQ(At(2, 2), Rgb(kRed));
  EXPECT_EQ(At(12, 7), Rgb(kBackgroundColour));
  EXPECT_TRUE(At(11, 6) == Rgb(kRed) || At(11, 7) == Rgb(kRed));
  for (int x = 2; x < 12; ++x) {
    int red = 0;
    for (int y = 0; y < 10; ++y) red += At(x, y) == Rgb(kRed);
    EXPECT_EQ(red, 1) << x;
  }
  EXPECT_EQ(At(59, 30), Rgb(kBlue));
  EXPECT_EQ(At(29, 35), Rgb(kBlue));
  EXPECT_EQ(At(30, 35), Rgb(kBackgroundColour)) << "clipped";

  // Inverted, a slanted line drawn twice leaves nothing behind.
  const QImage before = image;
  {
    CPainterSurface surface(image);
    surface.SetInvertMode(true);
    for (int twice = 0; twice < 2; ++twice) {
      surface.MoveTo({50, 2});
      surface.LineTo({3, 38});
    }
  }
  EXPECT_EQ(image, before);
}

TEST_F(PainterSurfaceTest, PolygonsAreFilledAndClipKeepsDrawingInside) {
  {
    CPainterSurface surface(image);
    surface.SetClip({0, 0, 30, 40});
    surface.SelectPen(kBlue);
    surface.SelectBrush(kBlue);
    const SPoint corners[] = {{5, 5}, {50, 5}, {50, 35}, {5, 35}};
    surface.Polygon(corners);
    surface.SelectPen(kRed);
    surface.SelectBrush(kRed);
    surface.Rectangle({25, 1, 35, 4});
    surface.RemoveClip();
    surface.FillRect({40, 0, 45, 3}, kRed);
    // Partly off the image.
    surface.Rectangle({55, 36, 70, 50});
    surface.Rectangle({-5, -5, 2, 2});
  }
  EXPECT_EQ(At(29, 2), Rgb(kRed));
  EXPECT_EQ(At(30, 2), Rgb(kBackgroundColour));
  EXPECT_EQ(At(59, 39), Rgb(kRed));
  EXPECT_EQ(At(54, 39), Rgb(kBackgroundColour));
  EXPECT_EQ(At(1, 1), Rgb(kRed));
  EXPECT_EQ(At(2, 1), Rgb(kBackgroundColour));
  EXPECT_EQ(At(20, 20), Rgb(kBlue));
  EXPECT_EQ(At(29, 20), Rgb(kBlue));
  EXPECT_EQ(At(30, 20), Rgb(kBackgroundColour));
  EXPECT_EQ(At(4, 20), Rgb(kBackgroundColour));
  EXPECT_EQ(At(42, 1), Rgb(kRed));
}

int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) ++dark;
    }
  }
  return dark;
}

TEST(PainterSurfaceText, OpaqueTextFillsItsCellAndCentredTextIsCentred) {
  QImage image(300, 60, QImage::Format_RGB32);
  image.fill(Rgb(kBackgroundColour));
  STextMetrics metrics;
  {
    CPainterSurface surface(image);
    surface.SelectFont(TenPointBoldFont(surface.PixelsPerInchY()));
    metrics = surface.TextMetrics();
    surface.TextOut({4, 2}, "50 m", kDefaultTextStyle);
    surface.TextOut({150, 2}, "50 m", kTransparentBlackText);
    surface.CentredText({0, 30, 300, 60}, "This hole has no data yet.", TextPlacement::TopCentre,
                        kTransparentBlackText);
  }
  EXPECT_GE(metrics.height, 10);
  EXPECT_GT(metrics.averageCharWidth, 3);
  // The opaque cell is white around the letters; the transparent one keeps the background.
  EXPECT_EQ(image.pixel(4, 2), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(150, 2), Rgb(kBackgroundColour));
  EXPECT_GT(DarkPixels(image, {4, 2, 60, metrics.height}), 20);
  EXPECT_GT(DarkPixels(image, {150, 2, 60, metrics.height}), 20);
  // The centred line has as much ink left of the middle as right of it, give or take.
  const int left = DarkPixels(image, {0, 30, 150, 30});
  const int right = DarkPixels(image, {150, 30, 150, 30});
  EXPECT_GT(left, 50);
  EXPECT_NEAR(left, right, (left + right) / 4);
  EXPECT_EQ(DarkPixels(image, {0, 30 + metrics.height + 2, 300, 30 - metrics.height - 2}), 0);
}

TEST(PainterSurfaceDevices, BitmapsAreDrawnOnAndOtherDevicesRecord) {
  QImage image(10, 10, QImage::Format_RGB32);
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize({400, 300});
  svg.setViewBox(QRect(0, 0, 400, 300));
  {
    const CPainterSurface onImage(image);
    EXPECT_FALSE(onImage.IsRecordedImage());
  }

  // The same hole drawing, recorded: the marker colours are in the picture, the background
  // is not, as a recorded picture goes onto other backgrounds.
  CCourse course;
  course.ResetToDefault();
  CHole& hole = *course.GetCurrentHole();
  const CMarker& ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Tgt), ref, 10, 150);
  CHoleTransform transform;
  {
    CPainterSurface recorder(svg);
    EXPECT_TRUE(recorder.IsRecordedImage());
    EXPECT_TRUE(PaintCourseView(recorder, &course, false, {0, 0, 400, 300}, CZoomState(),
                                SDisplayPreferences(), transform, {}));
  }
  const QByteArray picture = buffer.data().toLower();
  EXPECT_TRUE(picture.contains("#cc6600")) << picture.left(400).toStdString();
  EXPECT_TRUE(picture.contains("#ff3300"));
  EXPECT_FALSE(picture.contains("#ebffeb"));
}

}  // namespace

namespace {

// Every pixel that differs between the two images lies inside the rectangle.
bool ChangesInside(const QImage& before, const QImage& after, const QRect& rect) {
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y) && !rect.contains(x, y)) return false;
    }
  }
  return true;
}

// The window shows again only what a surface reports as drawn, so every changed pixel must be
// in it, for hard and smooth edges, also for shapes reaching out of the image; and it must not
// be the whole image for a small figure.
TEST(PainterSurfaceDrawn, CoversEveryChangedPixelAndLittleMore) {
  const std::vector<SPoint> triangle{{30, 5}, {50, 30}, {12, 25}};
  const struct {
    const char* what;
    std::function<void(CDrawSurface&)> draw;
  } cases[] = {
      {"line right",
       [](CDrawSurface& s) {
         s.MoveTo({3, 4});
         s.LineTo({20, 4});
       }},
      {"line left",
       [](CDrawSurface& s) {
         s.MoveTo({20, 7});
         s.LineTo({3, 7});
       }},
      {"line up",
       [](CDrawSurface& s) {
         s.MoveTo({9, 30});
         s.LineTo({9, 2});
       }},
      {"slanted",
       [](CDrawSurface& s) {
         s.MoveTo({40, 35});
         s.LineTo({10, 3});
       }},
      {"out of the image",
       [](CDrawSurface& s) {
         s.MoveTo({-50, 20});
         s.LineTo({25, 20});
       }},
      {"square",
       [](CDrawSurface& s) {
         s.Rectangle({10, 10, 15, 15});
       }},
      {"polygon", [&](CDrawSurface& s) { s.Polygon(triangle); }},
      {"inverted box",
       [](CDrawSurface& s) {
         s.SetInvertMode(true);
         DrawBoxOutline(s, {20, 20}, 3);
         s.SetInvertMode(false);
       }},
      {"text",
       [](CDrawSurface& s) {
         s.TextOut({5, 5}, "50 yd", kTransparentBlackText);
       }},
  };
  for (const bool smooth : {false, true}) {
    for (const auto& c : cases) {
      QImage image(60, 40, QImage::Format_RGB32);
      image.fill(Rgb(kBackgroundColour));
      const QImage before = image;
      QRect drawn;
      {
        CPainterSurface surface(image, SPictureStyle{smooth, false});
        surface.SelectFont({-12, 700});
        // Untracked, anything may have changed.
        EXPECT_EQ(surface.Drawn(), image.rect()) << c.what;
        surface.TrackDrawn();
        EXPECT_TRUE(surface.Drawn().isEmpty()) << c.what;
        surface.SelectPen(kRed);
        surface.SelectBrush(kBlue);
        c.draw(surface);
        drawn = surface.Drawn();
      }
      EXPECT_NE(image, before) << c.what;
      EXPECT_TRUE(ChangesInside(before, image, drawn))
          << c.what << (smooth ? " smooth" : "") << ": " << drawn.x() << "," << drawn.y() << " "
          << drawn.width() << "x" << drawn.height();
      EXPECT_LT(drawn.width() * drawn.height(), 60 * 40) << c.what;
    }
  }
}

}  // namespace

namespace {

TEST_F(PainterSurfaceTest, ImagesLandUnderTheirTransformWithinTheClip) {
  // Two by two pixels: opaque red, opaque blue, transparent, half-transparent black.
  const std::uint32_t pixels[] = {0xFFFF0000u, 0xFF0000FFu, 0x00000000u, 0x80000000u};
  const SImageView view{2, 2, pixels};
  const QRgb green = Rgb(kBackgroundColour);
  const struct {
    const char* name;
    SImageTransform placement;
    double opacity;
    bool clipped;
    // Pixels of the surface and what they show.
    std::vector<std::pair<QPoint, QRgb>> expected;
  } cases[] = {
      {"moved",
       SImageTransform::Translation(10, 20),
       1,
       false,
       {{{10, 20}, Rgb(kRed)}, {{11, 20}, Rgb(kBlue)}, {{10, 21}, green}, {{9, 20}, green}}},
      {"scaled three times",
       {3, 0, 0, 3, 30, 5},
       1,
       false,
       {{{31, 6}, Rgb(kRed)}, {{34, 6}, Rgb(kBlue)}, {{31, 9}, green}, {{36, 6}, green}}},
      {"clipped away", SImageTransform::Translation(10, 20), 1, true, {{{10, 20}, green}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image.fill(green);
    {
      CPainterSurface surface(image);
      if (c.clipped) surface.SetClip({0, 0, 5, 5});
      surface.DrawImage(view, c.placement, c.opacity);
    }
    // Smoothed scaling may round a channel by a step.
    for (const auto& [point, colour] : c.expected) {
      const QRgb seen = At(point.x(), point.y());
      SCOPED_TRACE(std::to_string(point.x()) + "," + std::to_string(point.y()));
      EXPECT_NEAR(qRed(seen), qRed(colour), 2);
      EXPECT_NEAR(qGreen(seen), qGreen(colour), 2);
      EXPECT_NEAR(qBlue(seen), qBlue(colour), 2);
    }
  }
  // At half opacity red over the pale green comes out between the two.
  image.fill(green);
  {
    CPainterSurface surface(image);
    surface.DrawImage(view, SImageTransform::Translation(0, 0), 0.5);
  }
  EXPECT_NEAR(qRed(At(0, 0)), (255 + kBackgroundColour.r) / 2, 2);
  EXPECT_NEAR(qGreen(At(0, 0)), kBackgroundColour.g / 2, 2);
}

}  // namespace
