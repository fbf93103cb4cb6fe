// A dense hole is drawn at the detail its pixels can show, and the hole list keeps its
// thumbnails as pictures: both must give the very pixels of drawing every marker every time.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <string>

#include "document/update_hint.h"
#include "hole_builder.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "paint/painter_surface.h"
#include "view/draw_layout.h"
#include "view/hole_transform.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"

namespace {

// The image's surface taken for a recording: no picture is kept and every marker is drawn.
class CEveryMarkerSurface final : public CPainterSurface {
 public:
  using CPainterSurface::CPainterSurface;

  bool IsRecordedImage() const override { return true; }
  std::unique_ptr<CKeptPicture> KeepPicture(std::int32_t, std::int32_t) override {
    return nullptr;
  }
};

// A hole of 30,000 markers over 300 by 600 metres in sets of 50 of every type and display
// mode, lines and areas among them; every seventeenth set a line or area whose markers follow
// each other at steps from a few centimetres to tens of metres, a pixel apart or several.
void FillDenseHole(CHole& hole) {
  const CMarker ref = AddReference(hole);
  AddAt(AddSet(hole, MarkerType::Tgt), ref, 40, 550);
  int placed = 0;
  for (int turn = 0; placed < 30000; ++turn) {
    const DisplayMode mode = DisplayModeOfNumber(turn % 3);
    CMarkerSet& set =
        AddSet(hole, MarkerTypeAt(static_cast<std::size_t>(2 + turn % 8)), mode, turn % 2 == 0);
    const double step = turn % 17 == 5 ? 0.05 * (1 << (turn / 17 % 10)) : 0;
    for (int k = 0; k < 50; ++k, ++placed) {
      const double t = placed;
      if (step > 0) {
        AddAt(set, ref, -140 + k * step * 0.6, 10 + (turn % 50) * 10 + k * step * 0.8, k % 9 - 3.0);
      } else {
        AddAt(set, ref, std::fmod(t * 0.37, 300) - 150, std::fmod(t * 0.0061, 600), k % 9 - 3.0);
      }
    }
  }
  hole.SetModified();
}

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b));
  return image;
}

std::string FirstDifferingPixel(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(a.pixel(x, y)) + " and " + std::to_string(b.pixel(x, y));
      }
    }
  }
  return "";
}

TEST(DenseDrawing, ADenseHoleLooksAsEveryMarkerDrawn) {
  CCourse course;
  course.holes.push_back(std::make_unique<CHole>());
  FillDenseHole(*course.holes.front());
  const SRect client{0, 0, 420, 300};
  for (const int step : {0, 3, 9}) {
    CZoomState zoom;
    zoom.SetStep(step);
    const std::vector<std::int32_t> selection;
    QImage fast = Blank(client.right, client.bottom);
    QImage every = Blank(client.right, client.bottom);
    {
      CPainterSurface surface(fast);
      CHoleTransform transform;
      PaintCourseView(surface, &course, false, client, zoom, {}, transform, selection);
    }
    {
      CEveryMarkerSurface surface(every);
      CHoleTransform transform;
      PaintCourseView(surface, &course, false, client, zoom, {}, transform, selection);
    }
    EXPECT_EQ(FirstDifferingPixel(fast, every), "") << "zoom step " << step;
  }
}

TEST(DenseDrawing, KeptThumbnailsLookAsEveryMarkerDrawnAfterEachChange) {
  CCourse course;
  course.ResetToDefault();
  for (int h = 0; h < 3; ++h) FillDenseHole(*course.holes[static_cast<std::size_t>(h)]);
  CThumbnailList kept;
  kept.client = {0, 0, 100, 600};
  kept.Attach(course);
  QImage fast = Blank(100, 600);
  const auto compare = [&](const char* after) {
    {
      CPainterSurface surface(fast);
      kept.Paint(surface, course);
    }
    CThumbnailList fresh;
    fresh.client = kept.client;
    fresh.Attach(course);
    for (std::size_t i = 0; i < kept.thumbnails.size(); ++i) {
      fresh.thumbnails[i]->selected = kept.thumbnails[i]->selected;
    }
    QImage every = Blank(100, 600);
    {
      CEveryMarkerSurface surface(every);
      fresh.Paint(surface, course);
    }
    EXPECT_EQ(FirstDifferingPixel(fast, every), "") << "after " << after;
  };
  compare("the first paint");
  CHole& second = *course.holes[1];
  std::vector<CMarker*> greens;
  second.GetTypeList(MarkerType::Grn)->CollectMarkers(greens);
  CMarker moved = CMarker::CopyWithSameIdentity(*greens.front());
  moved.latitude += 2e-6;
  second.MoveMarker(moved, moved.markerId, kNoUndo);
  compare("a green moved");
  second.RemoveMarkers({greens.back()->markerId}, kNoUndo);
  kept.Update(UpdateHint::UndoRedo, course);
  compare("a marker removed and the list rebuilt");
  course.currentHole = 2;
  compare("another current hole");
}

}  // namespace
