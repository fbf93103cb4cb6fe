// Heights from an elevation model for a million markers, opening a large tiled GeoTIFF to its
// first picture, and the picture a repaint costs once the pieces are in memory.
#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench_folder.h"
#include "big_course.h"
#include "history/undo_action.h"
#include "imagery/elevation_model.h"
#include "imagery/gdal_environment.h"
#include "imagery/heights_from_elevation.h"
#include "imagery/imagery_layer.h"
#include "model/course.h"

namespace {

namespace fs = std::filesystem;

// Generated rasters, made once per run and removed at exit.
const fs::path& Folder() {
  return BenchFolder();
}

OGRSpatialReference Utm30() {
  OGRSpatialReference crs;
  crs.SetFromUserInput("EPSG:32630");
  crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

// The UTM coordinates of a position of the model's radians.
void ToUtm(double latitude, double longitude, double& x, double& y) {
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const OGRSpatialReference utm = Utm30();
  std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&wgs84, &utm));
  x = longitude * kRadiansToDegreesText;
  y = latitude * kRadiansToDegreesText;
  t->Transform(1, &x, &y);
}

// A 30 m model of rolling ground under the whole benchmark course, as SRTM gives it.
const fs::path& DemPath() {
  static const fs::path path = [] {
    EnsureGdal();
    const int size = 1800;
    const double cell = 30;
    double x = 0, y = 0;
    ToUtm(0.9 + 0.003, -0.02 + 0.0036, x, y);
    const double gt[6] = {x - size / 2.0 * cell, cell, 0, y + size / 2.0 * cell, 0, -cell};
    const fs::path file = Folder() / "dem.tif";
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", nullptr};
    GDALDataset* dem =
        gtiff->Create(file.c_str(), size, size, 1, GDT_Float32, const_cast<char**>(options));
    const OGRSpatialReference utm = Utm30();
    dem->SetSpatialRef(&utm);
    dem->SetGeoTransform(const_cast<double*>(gt));
    std::vector<float> row(size);
    for (int j = 0; j < size; ++j) {
      for (int i = 0; i < size; ++i) row[i] = 40 + 15 * std::sin(i * 0.01) * std::cos(j * 0.013);
      if (dem->GetRasterBand(1)->RasterIO(GF_Write, 0, j, size, 1, row.data(), size, 1, GDT_Float32,
                                          0, 0, nullptr) != CE_None) {
        break;
      }
    }
    GDALClose(GDALDataset::ToHandle(dem));
    return file;
  }();
  return path;
}

// With automatic targets (arg 0) every green moved places its hole's target again from all
// the hole's greens, as the model does for any move of a green; with placed targets (arg 1)
// that part is left out.
// The benchmark model, or nothing with the benchmark told why.
std::unique_ptr<CElevationModel> OpenDem(benchmark::State& state) {
  std::string reason;
  auto dem = CElevationModel::Open(DemPath().string(), reason);
  if (!dem) state.SkipWithError(reason.c_str());
  return dem;
}

void BM_HeightsForAMillionMarkers(benchmark::State& state) {
  const bool placedTargets = state.range(0) != 0;
  auto dem = OpenDem(state);
  if (!dem) return;
  CCourse course;
  SHeightCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    BuildBigCourse(course, 1000000);
    if (placedTargets) {
      for (const auto& hole : course.holes) {
        hole->AddMarker(MarkerType::Tgt, CMarker(0.9, -0.02, 0), false, kNoUndo);
      }
    }
    state.ResumeTiming();
    std::unique_ptr<CUndoAction> action;
    counts = SetHeightsFromElevation(course, SHeightTarget::Course(), *dem, &action);
    benchmark::DoNotOptimize(action);
    state.PauseTiming();
    action.reset();
    state.ResumeTiming();
  }
  state.counters["set"] = counts.set;
  state.counters["kept"] = counts.kept;
}
BENCHMARK(BM_HeightsForAMillionMarkers)
    ->ArgName("placedTargets")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The yardstick: the model's sampling alone, for the same positions.
void BM_SampleAMillionPositions(benchmark::State& state) {
  auto dem = OpenDem(state);
  if (!dem) return;
  CCourse course;
  BuildBigCourse(course, 1000000);
  std::vector<SGeoPosition> positions;
  for (const auto& hole : course.holes) {
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (const auto& m : set->markers) positions.push_back({m.latitude, m.longitude});
      }
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(dem->HeightsAt(positions));
}
BENCHMARK(BM_SampleAMillionPositions)->Unit(benchmark::kMillisecond);

// An orthophoto of 16,384 pixels a side at 0.25 m, tiled and compressed, with overviews.
const fs::path& LargeRasterPath() {
  static const fs::path path = [] {
    EnsureGdal();
    const int size = 16384;
    double x = 0, y = 0;
    ToUtm(0.9, -0.02, x, y);
    const double pixel = 0.25;
    const double gt[6] = {x - size / 2.0 * pixel, pixel, 0, y + size / 2.0 * pixel, 0, -pixel};
    const fs::path file = Folder() / "ortho.tif";
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", "COMPRESS=DEFLATE", "BIGTIFF=YES", nullptr};
    GDALDataset* ortho =
        gtiff->Create(file.c_str(), size, size, 3, GDT_Byte, const_cast<char**>(options));
    const OGRSpatialReference utm = Utm30();
    ortho->SetSpatialRef(&utm);
    ortho->SetGeoTransform(const_cast<double*>(gt));
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size) * 256 * 3);
    for (int j0 = 0; j0 < size; j0 += 256) {
      for (int j = 0; j < 256; ++j) {
        for (int i = 0; i < size; ++i) {
          const std::size_t k = (static_cast<std::size_t>(j) * size + i) * 3;
          rows[k] = static_cast<std::uint8_t>(60 + (i ^ (j0 + j)) % 64);
          rows[k + 1] = static_cast<std::uint8_t>(120 + ((i / 7) % 50));
          rows[k + 2] = static_cast<std::uint8_t>(50 + ((j0 + j) / 5) % 40);
        }
      }
      if (ortho->RasterIO(GF_Write, 0, j0, size, 256, rows.data(), size, 256, GDT_Byte, 3, nullptr,
                          3, static_cast<GSpacing>(size) * 3, 1, nullptr) != CE_None) {
        break;
      }
    }
    const int factors[] = {2, 4, 8, 16, 32, 64};
    (void)ortho->BuildOverviews("AVERAGE", 6, factors, 0, nullptr, nullptr, nullptr, nullptr);
    GDALClose(GDALDataset::ToHandle(ortho));
    return file;
  }();
  return path;
}

// A 1920 by 1080 view of the middle of the orthophoto at a scale in metres per pixel.
SViewMapping ViewOf(double metresPerPixel, double shiftPixels = 0) {
  const CMarker origin = CMarker::Unnumbered(0.9, -0.02, 0);
  return {.frame = SLocalFrame(origin, EarthRadius(origin.latitude), 0.3),
          .scaleX = 1 / metresPerPixel,
          .offsetX = 960 + shiftPixels,
          .scaleY = -1 / metresPerPixel,
          .offsetY = 540};
}
constexpr SRect kView{0, 0, 1920, 1080};

void BM_OpenLargeGeoTiffToFirstPicture(benchmark::State& state) {
  const std::string location = LargeRasterPath().string();
  // The whole photo in view: the overviews carry it.
  const SViewMapping view = ViewOf(4096.0 / 1920 * 1.2);
  for (auto _ : state) {
    std::string reason;
    auto layer = CImageryLayer::Open({.location = location}, SImageryOptions{}, reason);
    if (!layer) {
      state.SkipWithError(reason.c_str());
      return;
    }
    const SImageryPicture& picture = layer->CompletePicture(
        view, kView, std::chrono::steady_clock::now() + std::chrono::seconds(60));
    if (!picture.complete) state.SkipWithError("the picture did not come in whole");
  }
}
BENCHMARK(BM_OpenLargeGeoTiffToFirstPicture)->Unit(benchmark::kMillisecond);

// A repaint with the pieces in memory: the same mapping hands back the last picture (arg 0), a
// scroll by a pixel moves it and draws the new column (arg 1), a slightly other scale draws it
// all again from the cache (arg 2).
void BM_CachedViewPicture(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  std::string reason;
  auto layer =
      CImageryLayer::Open({.location = LargeRasterPath().string()}, SImageryOptions{}, reason);
  if (!layer) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const double scale = 0.3;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const SViewMapping views[2][2] = {{ViewOf(scale), ViewOf(scale, 1)},
                                    {ViewOf(scale), ViewOf(scale * 1.01)}};
  const SViewMapping(&pair)[2] = views[kind == 2 ? 1 : 0];
  for (const SViewMapping& view : pair) layer->CompletePicture(view, kView, deadline);
  int turn = 0;
  for (auto _ : state) {
    const SImageryPicture& picture = layer->Picture(pair[kind == 0 ? 0 : turn++ % 2], kView);
    benchmark::DoNotOptimize(picture.image.pixels.data());
  }
}
BENCHMARK(BM_CachedViewPicture)
    ->ArgName("same0_scrolled1_rescaled2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
