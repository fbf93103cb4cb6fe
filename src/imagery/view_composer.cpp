/*
 * Plans how a view rectangle is filled from a source. Plan lays a grid of control points over the
 * rectangle, sends them through the view mapping and the coordinate transformation to level-0
 * pixels, picks the level that suits the scale, and halves the grid step while interpolation errs
 * too much. It then lists the pieces of that level under the grid. The order matters: ChooseLevel
 * measures the filled grid, and GridError needs the level chosen. Nothing is kept between plans,
 * as the results live in SViewPlan.
 */
#include "imagery/view_composer.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "imagery/gdal_environment.h"

namespace {

// A power of two, so that halving it in Plan ends exactly at 1.
constexpr std::int32_t kFirstStep = 16;
// Interpolation between control points may miss the exact place by this much of a pixel of
// the level drawn.
constexpr double kGridTolerance = 0.2;
// A view needing more source pixels per view pixel than this from the coarsest level is not
// drawn: it would read the whole raster for a picture of a few pixels.
constexpr double kMostSourcePixelsPerViewPixel = 16;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

OGRSpatialReference Wgs84() {
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  // Makes x the longitude and y the latitude. The order defined by the authority would put
  // latitude first, and ToPosition and ToSource would swap the two.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return wgs84;
}

}  // namespace

std::unique_ptr<CViewComposer> CViewComposer::Make(const SSourceDescription& source,
                                                   std::string& reason) {
  EnsureGdal();
  CGdalErrorCapture errors;
  if (source.levels.empty()) {
    reason = "no pixels in it";
    return nullptr;
  }
  OGRSpatialReference target;
  if (target.SetFromUserInput(source.coordinateSystem.c_str()) != OGRERR_NONE) {
    reason = "a coordinate system that cannot be understood";
    return nullptr;
  }
  // The same axis order as for WGS 84: x to the east first, as the source's transform expects.
  target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const OGRSpatialReference wgs84 = Wgs84();
  std::unique_ptr<CViewComposer> composer(new CViewComposer(source));
  composer->toSource.reset(OGRCreateCoordinateTransformation(&wgs84, &target));
  composer->fromSource.reset(OGRCreateCoordinateTransformation(&target, &wgs84));
  if (!composer->toSource || !composer->fromSource) {
    reason = errors.Reason("a coordinate system that cannot be reached from WGS 84");
    return nullptr;
  }
  return composer;
}

// The member is a reference, so the description must outlive the composer.
CViewComposer::CViewComposer(const SSourceDescription& source) : source(source) {}

// Defined here because the header only declares OGRCoordinateTransformation, and the unique_ptr
// members need the whole type to delete it.
CViewComposer::~CViewComposer() = default;

bool CViewComposer::ToPosition(double x, double y, SGeoPosition& position) const {
  int ok = 0;
  // Transform overwrites x and y, which are copies here, with longitude and latitude in degrees.
  // On failure the position is left as it was.
  if (!fromSource->Transform(1, &x, &y, nullptr, &ok) || !ok) return false;
  position = {RadiansOf(y), RadiansOf(x)};
  return true;
}

void CViewComposer::ToSource(const SViewMapping& mapping, std::vector<double>& x,
                             std::vector<double>& y) const {
  // In: view pixels. Out: level-0 pixels, or not a number.
  for (std::size_t i = 0; i < x.size(); ++i) {
    const SGeoPosition p = mapping.ToPosition(x[i], y[i]);
    x[i] = DegreesOf(p.longitude);
    y[i] = DegreesOf(p.latitude);
  }
  // Success is kept point by point, so one point outside the projection's domain does not cost the
  // others their places.
  std::vector<int> ok(x.size(), 0);
  CGdalErrorCapture quiet;
  toSource->Transform(static_cast<int>(x.size()), x.data(), y.data(), nullptr, ok.data());
  const SGeoTransform& transform = source.levels.front().transform;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double column = kNaN, row = kNaN;
    if (!ok[i] || !std::isfinite(x[i]) || !std::isfinite(y[i]) ||
        !transform.ToPixel(x[i], y[i], column, row)) {
      // Both coordinates become not a number together, so no half-valid point reaches the grid.
      column = row = kNaN;
    }
    x[i] = column;
    y[i] = row;
  }
}

void CViewComposer::FillGrid(const SViewMapping& mapping, SViewPlan& plan) const {
  const SRect& r = plan.rect;
  // Rounded up, plus one point to close the last cell: a width of 100 at step 16 gives 7 cells and
  // 8 columns, the last point lying 112 pixels from the left. Each pixel of the rectangle thus has
  // control points on both sides.
  plan.columns = (r.Width() + plan.step - 1) / plan.step + 1;
  plan.rows = (r.Height() + plan.step - 1) / plan.step + 1;
  const std::size_t n = static_cast<std::size_t>(plan.columns) * plan.rows;
  plan.u.resize(n);
  plan.v.resize(n);
  for (std::int32_t j = 0; j < plan.rows; ++j) {
    for (std::int32_t i = 0; i < plan.columns; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * plan.columns + i;
      plan.u[k] = r.left + i * plan.step + 0.5;
      plan.v[k] = r.top + j * plan.step + 0.5;
    }
  }
  ToSource(mapping, plan.u, plan.v);
}

// Compares the exact place of each cell's middle with the one interpolated from its corners, and
// returns the worst distance in pixels of the chosen level.
double CViewComposer::GridError(const SViewMapping& mapping, const SViewPlan& plan) const {
  // At step 1 the control points are the pixels themselves and nothing is interpolated.
  if (plan.step == 1) return 0;
  std::vector<double> x, y, guessX, guessY;
  for (std::int32_t j = 0; j + 1 < plan.rows; ++j) {
    for (std::int32_t i = 0; i + 1 < plan.columns; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * plan.columns + i;
      const std::size_t below = k + static_cast<std::size_t>(plan.columns);
      x.push_back(plan.rect.left + (i + 0.5) * plan.step + 0.5);
      y.push_back(plan.rect.top + (j + 0.5) * plan.step + 0.5);
      // In the middle of a cell, bilinear interpolation is the mean of the four corners.
      guessX.push_back((plan.u[k] + plan.u[k + 1] + plan.u[below] + plan.u[below + 1]) / 4);
      guessY.push_back((plan.v[k] + plan.v[k + 1] + plan.v[below] + plan.v[below + 1]) / 4);
    }
  }
  ToSource(mapping, x, y);
  double worst = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double e = std::hypot(x[i] - guessX[i], y[i] - guessY[i]);
    // Cells with a corner or middle that has no place in the source are left out; otherwise they
    // would force the finest grid along the edge of the projection's domain.
    if (std::isfinite(e)) worst = std::max(worst, e);
  }
  // An error of 0.8 level-0 pixels counts as 0.2 on a level with a factor of 4.
  return worst / LevelFactor(source.levels, plan.level);
}

void CViewComposer::ChooseLevel(SViewPlan& plan) const {
  // The size of a view pixel in level-0 pixels, measured near the middle of the picture.
  double pixel = kNaN;
  // The upper left corner of a middle cell: of 8 rows of points, row 3, so that row 4 exists below
  // it.
  const std::int32_t cj = std::max(0, plan.rows / 2 - 1);
  const std::int32_t ci = std::max(0, plan.columns / 2 - 1);
  const std::size_t k = static_cast<std::size_t>(cj) * plan.columns + ci;
  if (plan.columns > 1 && plan.rows > 1) {
    const std::size_t right = k + 1;
    const std::size_t below = k + static_cast<std::size_t>(plan.columns);
    // The longer of the two directions counts, so a view squeezed one way takes the coarser level.
    // The division by the step turns a cell's side into one pixel.
    pixel = std::max(std::hypot(plan.u[right] - plan.u[k], plan.v[right] - plan.v[k]),
                     std::hypot(plan.u[below] - plan.u[k], plan.v[below] - plan.v[k])) /
            plan.step;
  }
  plan.level = 0;
  plan.tooCoarse = false;
  // With no usable measure the finest level stays chosen and the view is not called too coarse.
  if (!std::isfinite(pixel)) return;
  const auto levels = static_cast<std::int32_t>(source.levels.size());
  // Stops at the coarsest level still at least as fine as the view: with factors 1, 2 and 4, a
  // pixel of 3 picks the level of factor 2. The view is too coarse there above 4 * 16 = 64.
  while (plan.level + 1 < levels && LevelFactor(source.levels, plan.level + 1) <= pixel)
    ++plan.level;
  plan.tooCoarse = pixel > LevelFactor(source.levels, levels - 1) * kMostSourcePixelsPerViewPixel;
}

void CViewComposer::ListPieces(SViewPlan& plan) const {
  plan.pieces.clear();
  if (plan.tooCoarse) return;
  const SRasterLevel& level = source.levels[static_cast<std::size_t>(plan.level)];
  const SRasterLevel& full = source.levels.front();
  // From level-0 pixels to pixels of the level drawn, taken from the real sizes because those may
  // be rounded.
  const double kx = static_cast<double>(level.width) / full.width;
  const double ky = static_cast<double>(level.height) / full.height;
  const std::int32_t maxColumn = PieceColumns(level) - 1;
  const std::int32_t maxRow = PieceRows(level) - 1;
  // Neighbouring cells often touch the same piece, which must be listed once.
  std::unordered_set<SPieceKey, SPieceKeyHash> seen;
  for (std::int32_t j = 0; j + 1 < plan.rows; ++j) {
    for (std::int32_t i = 0; i + 1 < plan.columns; ++i) {
      double lowU = 1e300, highU = -1e300, lowV = 1e300, highV = -1e300;
      bool valid = true;
      for (const std::size_t k : {static_cast<std::size_t>(j) * plan.columns + i,
                                  static_cast<std::size_t>(j) * plan.columns + i + 1,
                                  static_cast<std::size_t>(j + 1) * plan.columns + i,
                                  static_cast<std::size_t>(j + 1) * plan.columns + i + 1}) {
        // One corner without a place drops the whole cell, as DrawRows leaves such a cell
        // transparent too.
        valid = valid && std::isfinite(plan.u[k]) && std::isfinite(plan.v[k]);
        lowU = std::min(lowU, plan.u[k] * kx);
        highU = std::max(highU, plan.u[k] * kx);
        lowV = std::min(lowV, plan.v[k] * ky);
        highV = std::max(highV, plan.v[k] * ky);
      }
      // One pixel more each way for the bilinear taps.
      if (!valid || highU < -1 || highV < -1 || lowU > level.width + 1 || lowV > level.height + 1) {
        continue;
      }
      // With pieces of 256 pixels, a cell from 300 to 511.5 gives 299 / 256 = 1 and 512.5 / 256 =
      // 2, so columns 1 and 2: the spare pixel brings in the neighbour. The clamps keep to pieces
      // that exist.
      const std::int32_t c0 = std::max(0, static_cast<std::int32_t>((lowU - 1) / kPieceSize));
      const std::int32_t c1 =
          std::min(maxColumn, static_cast<std::int32_t>((highU + 1) / kPieceSize));
      const std::int32_t r0 = std::max(0, static_cast<std::int32_t>((lowV - 1) / kPieceSize));
      const std::int32_t r1 = std::min(maxRow, static_cast<std::int32_t>((highV + 1) / kPieceSize));
      for (std::int32_t r = r0; r <= r1; ++r) {
        for (std::int32_t c = c0; c <= c1; ++c) {
          const SPieceKey key{plan.level, c, r};
          if (seen.insert(key).second) plan.pieces.push_back(key);
        }
      }
    }
  }
  // The middle of the picture first.
  const std::size_t mid = static_cast<std::size_t>(plan.rows / 2) * plan.columns + plan.columns / 2;
  // In units of pieces, to be compared with the pieces' centres at column + 0.5 and row + 0.5.
  const double midU = plan.u[mid] * kx / kPieceSize;
  const double midV = plan.v[mid] * ky / kPieceSize;
  if (std::isfinite(midU) && std::isfinite(midV)) {
    // Pieces equally far from the middle keep their scan order. When the middle has no place in
    // the source, the whole list does.
    std::stable_sort(plan.pieces.begin(), plan.pieces.end(),
                     [&](const SPieceKey& a, const SPieceKey& b) {
                       return std::hypot(a.column + 0.5 - midU, a.row + 0.5 - midV) <
                              std::hypot(b.column + 0.5 - midU, b.row + 0.5 - midV);
                     });
  }
}

SViewPlan CViewComposer::Plan(const SViewMapping& mapping, const SRect& rect) const {
  SViewPlan plan;
  plan.rect = rect;
  // An empty rectangle gets a plan without points or pieces.
  if (rect.IsEmpty()) return plan;
  plan.step = kFirstStep;
  FillGrid(mapping, plan);
  ChooseLevel(plan);
  // Steps run 16, 8, 4, 2, 1 at most. The level is chosen again after each refill because the
  // finer grid measures the scale at another spot and over a shorter distance.
  while (plan.step > 1 && GridError(mapping, plan) > kGridTolerance) {
    plan.step /= 2;
    FillGrid(mapping, plan);
    ChooseLevel(plan);
  }
  ListPieces(plan);
  return plan;
}
