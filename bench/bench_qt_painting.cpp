// Painting a large hole the way the course view does on every redraw: through the QPainter
// surface into a full-HD backing image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <vector>

#include "big_course.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "holelist/thumbnail_list.h"
#include "model/course.h"
#include "qt/painter_surface.h"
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
    list.Update(2, course);
    CPainterSurface surface(image);
    list.Paint(surface, course);
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintSampleThumbnails)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PaintHoleIntoImage)
    ->ArgName("markersAndHeights")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Fonts need the application object; nothing is shown, so the offscreen platform serves.
  char platformOption[] = "-platform";
  char platformName[] = "offscreen";
  char* qtArguments[] = {argv[0], platformOption, platformName, nullptr};
  int qtCount = 3;
  const QGuiApplication application(qtCount, qtArguments);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
