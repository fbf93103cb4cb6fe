#include "paint/band_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "paint/painter_surface.h"
#include "view/draw_layout.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// The seam between the two bands; every figure below comes near it.
constexpr int kSeam = 20;

// Figures that stop just short of the seam, just reach it or cross it, in every direction a
// line can run: a band that leaves out a figure whose pixels reach into it shows here.
void DrawFigures(CDrawSurface& surface) {
  surface.SelectPen({200, 0, 0});
  for (int gap = -4; gap <= 4; ++gap) {
    const int x = 4 + 6 * (gap + 4);
    // Down to the seam and up from below it, straight and slanting.
    surface.MoveTo({x, 2});
    surface.LineTo({x, kSeam + gap});
    surface.MoveTo({x + 2, kHeight - 2});
    surface.LineTo({x + 2, kSeam + gap});
    surface.MoveTo({x, kSeam + gap});
    surface.LineTo({x + 5, kSeam + gap - 9});
    surface.LineTo({x + 3, kSeam - gap + 1});
    // Along the seam, leftward and rightward.
    surface.MoveTo({x + 4, kSeam + gap});
    surface.LineTo({x, kSeam + gap});
    surface.LineTo({x + 4, kSeam + gap + 1});
  }
  surface.SelectPen({0, 90, 0});
  surface.SelectBrush({250, 210, 0});
  surface.Rectangle({6, kSeam - 5, 12, kSeam - 1});
  surface.Rectangle({14, kSeam, 20, kSeam + 4});
  surface.SelectBrush({0, 90, 0});
  // A square of one colour, written straight into the pixels, either side of the seam.
  surface.Rectangle({22, kSeam - 3, 25, kSeam});
  surface.Rectangle({26, kSeam + 1, 29, kSeam + 3});
  const std::vector<SPoint> above = {{32, kSeam - 9}, {44, kSeam - 2}, {36, kSeam - 1}};
  const std::vector<SPoint> across = {{46, kSeam - 6}, {60, kSeam + 7}, {50, kSeam + 1}};
  surface.Polygon(above);
  surface.Polygon(across);
  surface.FillRect({0, kSeam - 1, 3, kSeam}, {0, 0, 255});
  // Far outside the picture, at the ends of the range of rows.
  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
  surface.FillRect({40, kFar - 2, 50, kFar}, {0, 0, 255});
  surface.MoveTo({3, -kFar});
  surface.LineTo({4, -kFar + 1});
  surface.TextOut({30, kSeam - 8}, "Tee", kTransparentBlackText);
  // A clip set and removed by the drawing must not open up the rows of the other band.
  surface.SetClip({0, 0, kWidth, kHeight});
  surface.MoveTo({1, 1});
  surface.LineTo({kWidth - 1, kHeight - 1});
  surface.RemoveClip();
  surface.MoveTo({kWidth - 1, 1});
  surface.LineTo({1, kHeight - 1});
}

QImage Blank() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(qRgb(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b));
  return image;
}

TEST(BandSurface, BandsDrawnOneAfterTheOtherMakeThePictureDrawnWhole) {
  for (const bool antialiased : {false, true}) {
    QImage whole = Blank();
    {
      CPainterSurface surface(whole, SPictureStyle{antialiased, true});
      DrawFigures(surface);
    }
    QImage banded = Blank();
    {
      CPainterSurface surface(banded, SPictureStyle{antialiased, true});
      for (const SRect band : {SRect{0, 0, kWidth, kSeam}, SRect{0, kSeam, kWidth, kHeight}}) {
        CBandSurface part(surface, band);
        DrawFigures(part);
      }
    }
    EXPECT_EQ(banded, whole) << (antialiased ? "smooth" : "plain");
  }
}

// A band alone leaves the rows of the others as they were, whatever is drawn.
TEST(BandSurface, DrawsOnlyIntoItsOwnRows) {
  const QImage blank = Blank();
  QImage image = blank;
  {
    CPainterSurface surface(image, SPictureStyle{true, true});
    CBandSurface part(surface, {0, kSeam, kWidth, kHeight});
    DrawFigures(part);
  }
  for (int y = 0; y < kHeight; ++y) {
    const bool same = std::equal(image.constScanLine(y), image.constScanLine(y) + 4 * kWidth,
                                 blank.constScanLine(y));
    EXPECT_EQ(same, y < kSeam) << "row " << y;
  }
}

}  // namespace
