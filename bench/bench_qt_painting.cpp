// Painting a large hole the way the course view does on every redraw: through the QPainter
// surface into a full-HD backing image.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <vector>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "offscreen_benchmarks.h"
#include "paint/course_render.h"
#include "paint/painter_surface.h"
#include "paint/png_writer.h"
#include "view/course_picture.h"
#include "view/hole_transform.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"

namespace {

constexpr std::size_t kHoleMarkers = 100000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_PaintHoleIntoImage(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  SDisplayPreferences preferences;
  preferences.showMarkers = state.range(0) != 0;
  preferences.showHeightLines = state.range(0) != 0;
  const CZoomState zoom;
  CHoleTransform transform;
  const std::vector<std::int32_t> selection;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    CPainterSurface surface(image);
    PaintCourseView(surface, &course, false, {0, 0, kWidth, kHeight}, zoom, preferences, transform,
                    selection);
  }
  benchmark::DoNotOptimize(image.constBits());
  state.counters["markers/s"] = benchmark::Counter(static_cast<double>(kHoleMarkers),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
// The hole list of the sample course: 18 thumbnails laid out and painted into the pane's image,
// 150 pixels wide and tall enough for all of them.
void BM_PaintSampleThumbnails(benchmark::State& state) {
  CCourse course;
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(HOLMARK_SAMPLE_COURSE, bytes) ||
      !ReadCourseBytes(CourseFileFormat::Binary, bytes, course, "heathmoor")) {
    state.SkipWithError("cannot read the sample course");
    return;
  }
  CThumbnailList list;
  list.client = {0, 0, 150, 18 * 255};
  list.Attach(course);
  QImage image(150, 18 * 255, QImage::Format_RGB32);
  for (auto _ : state) {
    list.Update(UpdateHint::Course, course);
    CPainterSurface surface(image);
    list.Paint(surface, course);
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintSampleThumbnails)->Unit(benchmark::kMillisecond);

// The picture of the 100,000-marker hole that `holmark-cli render` writes by default: 800 by
// 1280 pixels, smooth edges, the view's background.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 1280;

SPictureRequest BigHolePicture(CCourse& course, const CZoomState& zoom) {
  SPictureRequest picture;
  picture.course = &course;
  picture.client = {0, 0, kPictureWidth, kPictureHeight};
  picture.zoom = &zoom;
  picture.preferences.imperialUnits = true;
  picture.options = {false, false, false};
  picture.fillBackground = true;
  return picture;
}

// The render as the command-line tool does it, to the bytes of the PNG file.
void BM_RenderBigHoleToPng(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  const CZoomState zoom;
  const SPictureRequest picture = BigHolePicture(course, zoom);
  std::size_t size = 0;
  for (auto _ : state) {
    const QByteArray png = RenderPng(picture);
    size = static_cast<std::size_t>(png.size());
    benchmark::DoNotOptimize(png.constData());
  }
  if (size == 0) state.SkipWithError("nothing rendered");
  state.counters["pngBytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RenderBigHoleToPng)->Unit(benchmark::kMillisecond);
// The PNG is deflated on several threads: the same render on the wall clock, with the processor
// time of all of them.
BENCHMARK(BM_RenderBigHoleToPng)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The encoding alone of that picture, its rows deflated in one strip or in several side by side.
void BM_EncodeBigHolePng(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  const CZoomState zoom;
  const QImage image = RenderImage(BigHolePicture(course, zoom));
  std::size_t size = 0;
  for (auto _ : state) {
    const QByteArray png = EncodePngInStrips(image, static_cast<int>(state.range(0)));
    size = static_cast<std::size_t>(png.size());
    benchmark::DoNotOptimize(png.constData());
  }
  if (size == 0) state.SkipWithError("nothing encoded");
  state.counters["pngBytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeBigHolePng)
    ->ArgName("strips")
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same drawing code painting the same picture into a bare QImage of its own, as the render
// makes one, with nothing encoded.
QImage DrawBigHoleBare(CCourse& course, const CZoomState& zoom) {
  const SPictureRequest picture = BigHolePicture(course, zoom);
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(QColor(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b));
  {
    CPainterSurface surface(image, SPictureStyle{true, true});
    CHoleTransform transform;
    const SDrawLayout layout = PrepareViewSurface(surface, picture.client);
    DrawCoursePicture(surface, &course, false, layout, zoom, picture.preferences, picture.options,
                      transform);
  }
  return image;
}

// The yardsticks for the render: the bare drawing (range 0), or that picture then saved by
// QImage as PNG at Qt's usual settings (range 1), as a plain program would write it.
void BM_Yardstick_DrawBigHoleIntoImage(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  const CZoomState zoom;
  const bool save = state.range(0) != 0;
  std::size_t size = 0;
  for (auto _ : state) {
    const QImage image = DrawBigHoleBare(course, zoom);
    if (save) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      size = static_cast<std::size_t>(png.size());
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  if (save) state.counters["pngBytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Yardstick_DrawBigHoleIntoImage)
    ->ArgName("savedAsPng")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// What the render costs over the bare drawing, on the wall clock. The machine's speed drifts
// between runs, so both are timed in the same loop, one after the other, and the best of each
// is kept: the ratio of the two then holds from one run to the next.
void BM_RenderOverBareDrawing(benchmark::State& state) {
  CCourse course;
  BuildBigHole(course, kHoleMarkers);
  const CZoomState zoom;
  const SPictureRequest picture = BigHolePicture(course, zoom);
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double draw = 1e300, render = 1e300;
  std::size_t size = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      const QImage image = DrawBigHoleBare(course, zoom);
      benchmark::DoNotOptimize(image.constBits());
    }
    draw = std::min(draw, seconds(start));
    start = Clock::now();
    {
      const QByteArray png = RenderPng(picture);
      size = static_cast<std::size_t>(png.size());
      benchmark::DoNotOptimize(png.constData());
    }
    render = std::min(render, seconds(start));
  }
  if (size == 0) state.SkipWithError("nothing rendered");
  state.counters["draw ms"] = draw * 1e3;
  state.counters["render ms"] = render * 1e3;
  state.counters["render/draw"] = render / draw;
  state.counters["pngBytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RenderOverBareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

BENCHMARK(BM_PaintHoleIntoImage)
    ->ArgName("markersAndHeights")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
