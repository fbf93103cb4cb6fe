// The imagery as the editor's user-interface thread meets it: a repaint of a 1920 by 1080 course
// view over a hole of 100,000 markers with one imagery layer whose pieces are in memory (beside
// the same repaint without imagery and the imagery's picture alone), and a zoom step of the
// whole editor, offscreen, while the tiles of a slow local server are still arriving.
#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <QApplication>
#include <QImage>
#include <QThread>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/command_table.h"
#include "app/settings_file_backend.h"
#include "bench_folder.h"
#include "big_course.h"
#include "formats/course_file.h"
#include "imagery/gdal_environment.h"
#include "layers/imagery_layer_stack.h"
#include "model/course.h"
#include "offscreen_benchmarks.h"
#include "paint/painter_surface.h"
#include "qt/holmark_application.h"
#include "qt/main_frame.h"
#include "qt/qt_background_work.h"
#include "raster_fixture.h"
#include "tile_server.h"
#include "view/course_picture.h"
#include "view/hole_transform.h"
#include "view/view_paint.h"
#include "view/zoom_state.h"
#include "view_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMarkers = 100000;
constexpr SRect kView{0, 0, 1920, 1080};

const fs::path& Folder() {
  return BenchFolder();
}

SImageryOptions Options() {
  SImageryOptions options;
  options.diskCacheFolder = Folder() / "cache";
  return options;
}

// An orthophoto of a kilometre square at 0.25 m under the big hole (which starts at 0.9, -0.02
// and runs 600 m north), tiled and compressed, with overviews.
std::string OrthoPath() {
  static const std::string path = [] {
    EnsureGdal();
    std::vector<SMark> none;
    const double north = 0.9 + 300 / 6.37e6;
    DatasetPtr raster = MakeMarkedRaster({"EPSG:32630", north, -0.02, 0.25, 4096, 4096}, none);
    const fs::path file = Folder() / "ortho.tif";
    return WriteRaster(*raster, file, "GTiff", {"TILED=YES", "COMPRESS=DEFLATE"}, 4)
               ? file.string()
               : std::string();
  }();
  return path;
}

// Pumps the event loop until the stack's top layer has opened, for up to a minute.
bool Opened(const CImageryLayerStack& stack) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    const auto& layers = stack.Layers();
    if (!layers.empty() && layers.front().state != LayerState::Opening) {
      return layers.front().state == LayerState::Open;
    }
    QThread::msleep(5);
  }
  return false;
}

// The course view's paint of the big hole, zoomed one step: without a move the layer hands back
// its last picture (arg 0); scrolled by a pixel it moves that picture and draws the new column
// (arg 1); zoomed a step in and out it draws the whole picture again from the pieces in memory
// (arg 2).
struct SRepaint {
  CQtBackgroundWork work;
  CImageryLayerStack stack{work, Options()};
  CCourse course;
  QImage image{kView.Width(), kView.Height(), QImage::Format_RGB32};
  CZoomState zoom;
  CHoleTransform transform;
  bool ready = false;

  SRepaint() {
    BuildBigHole(course, kMarkers);
    const std::string ortho = OrthoPath();
    if (ortho.empty()) return;
    stack.Add({.source = {.location = ortho}}, LayerOrigin::User);
    if (!Opened(stack)) return;
    // Every piece of both scroll positions and both zoom steps read once.
    CImageryLayer& layer = *stack.Layers().front().layer;
    for (const int step : {2, 1}) {
      for (const double scroll : {0.5 + 1.0 / 480, 0.5}) {
        zoom.SetStep(step);
        zoom.SetScrollX(scroll);
        Paint(nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        ready = layer.CompletePicture(ImageryMappingOf(transform), kView, deadline).complete;
        if (!ready) return;
      }
    }
  }
  // The next view of a kind of repaint.
  void Step(int kind, int turn) {
    if (kind == 1) zoom.SetScrollX(turn % 2 == 0 ? 0.5 : 0.5 + 1.0 / 480);
    if (kind == 2) zoom.SetStep(turn % 2 == 0 ? 2 : 1);
  }
  void Paint(const CPlanUnderlay* underlay) {
    CPainterSurface surface(image);
    const SDisplayPreferences preferences{.underlay = underlay};
    benchmark::DoNotOptimize(
        PaintCourseView(surface, &course, false, kView, zoom, preferences, transform, {}));
  }
};

std::unique_ptr<SRepaint> repaint;

SRepaint& Repaint() {
  if (!repaint) repaint = std::make_unique<SRepaint>();
  return *repaint;
}

// Runs the paint for each view of the kind in turn, then puts the view back.
template <class Paint>
void RunRepaints(benchmark::State& state, Paint paint) {
  SRepaint& r = Repaint();
  if (!r.ready) return state.SkipWithError("the imagery did not come in");
  const int kind = static_cast<int>(state.range(0));
  int turn = 0;
  for (auto _ : state) {
    r.Step(kind, turn++);
    paint(r);
  }
  r.Step(1, 0);
  r.zoom.SetStep(1);
}

void BM_RepaintWithCachedImagery(benchmark::State& state) {
  RunRepaints(state, [](SRepaint& r) { r.Paint(&r.stack); });
}
BENCHMARK(BM_RepaintWithCachedImagery)
    ->ArgName("same0_scrolled1_zoomed2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

// The yardsticks: the same repaint without imagery, and the imagery's picture alone.
void BM_RepaintWithoutImagery(benchmark::State& state) {
  RunRepaints(state, [](SRepaint& r) { r.Paint(nullptr); });
}
BENCHMARK(BM_RepaintWithoutImagery)
    ->ArgName("scrolled1_zoomed2")
    ->DenseRange(1, 2)
    ->Unit(benchmark::kMillisecond);

void BM_ImageryPictureAlone(benchmark::State& state) {
  RunRepaints(state, [](SRepaint& r) {
    CHoleTransform fitted;
    fitted.FitHole(*r.course.holes.front(), r.zoom.ZoomedRect(kView));
    CPainterSurface surface(r.image);
    r.stack.DrawUnder(surface, fitted, kView);
  });
}
BENCHMARK(BM_ImageryPictureAlone)
    ->ArgName("scrolled1_zoomed2")
    ->DenseRange(1, 2)
    ->Unit(benchmark::kMillisecond);

// The whole editor, 1920 by 1080, with the big hole moved over the test tile server's block and
// a layer of the server's slow tiles: each answer comes 300 ms after it was asked for.
class CZoomingEditor {
 public:
  CZoomingEditor() {
    int firstX = 0, firstY = 0;
    const SMark centre = BlockCentre(firstX, firstY);
    std::vector<SMark> none;
    raster.reset(
        MakeMercatorRaster(kTileZoom, firstX, firstY, kBlockTiles, kBlockTiles, none).release());
    server = std::make_unique<CTestTileServer>(*raster, kTileZoom, firstX, firstY);
    server->SetSlowDelay(std::chrono::milliseconds(300));
    CCourse course;
    BuildBigHole(course, kMarkers);
    // From the big hole's place to the middle of the block, 300 m south of it.
    const double north = centre.latitude - 300 / 6.37e6 - 0.9;
    const double east = centre.longitude + 0.02;
    for (auto& list : course.holes.front()->typeLists) {
      for (auto& set : list.sets) {
        for (CMarker& m : set->markers) {
          m.latitude += north;
          m.longitude += east;
        }
      }
    }
    const std::string file = (Folder() / "big.pvs").string();
    bool contentFault = false;
    if (!server->IsListening() ||
        !SaveCourseFile(CourseFileFormat::Binary, course, file, contentFault)) {
      return;
    }
    auto backend = std::make_unique<CSettingsFileBackend>(Folder() / "settings.json",
                                                          "SOFTWARE\\Brackenfold\\Pinvale");
    app = std::make_unique<CHolmarkApplication>(
        std::move(backend), fs::path(),
        SImageryPlaces{.memoryFile = Folder() / "imagery.json", .options = Options()});
    if (!app->Start({file})) return;
    app->Frame().resize(1920, 1080);
    CImageryLayerStack& stack = app->Imagery().Stack();
    stack.Add({.source = {.location = server->Template("slow"), .maxZoom = kTileZoom}},
              LayerOrigin::User);
    ready = Opened(stack);
    // The first view comes in whole before the zooming starts, so that each step in finds
    // coarser pieces to fill in from while its own are on their way.
    stack.Listen([this](ImageryChange) { ++changes; });
    long seen = -1;
    auto quietSince = std::chrono::steady_clock::now();
    const auto deadline = quietSince + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline &&
           std::chrono::steady_clock::now() - quietSince < std::chrono::seconds(2)) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
      if (changes != seen) {
        seen = changes;
        quietSince = std::chrono::steady_clock::now();
      }
    }
    Settle();
  }
  ~CZoomingEditor() {
    app.reset();
    server.reset();
  }
  static void Settle() {
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  }

  std::unique_ptr<GDALDataset, void (*)(GDALDataset*)> raster{
      nullptr, [](GDALDataset* d) { GDALClose(GDALDataset::ToHandle(d)); }};
  std::unique_ptr<CTestTileServer> server;
  std::unique_ptr<CHolmarkApplication> app;
  // Changes of the imagery told so far.
  long changes = 0;
  bool ready = false;
};

std::unique_ptr<CZoomingEditor> zoomingEditor;

void BM_ZoomStepWhileImageryArrives(benchmark::State& state) {
  if (!zoomingEditor) zoomingEditor = std::make_unique<CZoomingEditor>();
  CZoomingEditor& editor = *zoomingEditor;
  if (!editor.ready) return state.SkipWithError("the editor or its tile server did not start");
  CMainFrame& frame = editor.app->Frame();
  // Up and down the first four steps: each asks for tiles of another level.
  int step = 0;
  for (auto _ : state) {
    frame.RunCommand(step++ % 8 < 4 ? ID_ZOOM_IN : ID_ZOOM_OUT);
    CZoomingEditor::Settle();
  }
  state.counters["tileRequests"] = static_cast<double>(editor.server->UserAgents().size());
}
BENCHMARK(BM_ZoomStepWhileImageryArrives)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunOffscreenBenchmarks<QApplication>(argc, argv, [] {
    zoomingEditor.reset();
    repaint.reset();
  });
}
