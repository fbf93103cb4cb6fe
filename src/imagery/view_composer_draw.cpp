#include <algorithm>
#include <cmath>

#include "imagery/view_composer.h"

namespace {

// Missing pieces are filled from this many coarser levels.
constexpr std::int32_t kFallbackLevels = 4;

// One level's pieces around the picture, looked up once per picture.
struct SLevelTable {
  std::int32_t level = 0;
  double kx = 1;
  double ky = 1;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t firstColumn = 0;
  std::int32_t firstRow = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::vector<std::shared_ptr<const SArgbImage>> pieces;

  // The pixel of the level, 0 outside it; false when its piece is not read yet.
  bool Tap(std::int32_t x, std::int32_t y, std::uint32_t& pixel) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
      pixel = 0;
      return true;
    }
    const std::int32_t c = x / kPieceSize - firstColumn;
    const std::int32_t r = y / kPieceSize - firstRow;
    if (c < 0 || r < 0 || c >= columns || r >= rows) {
      pixel = 0;
      return true;
    }
    const SArgbImage* piece = pieces[static_cast<std::size_t>(r * columns + c)].get();
    if (!piece) return false;
    pixel = piece->IsEmpty() ? 0 : piece->At(x % kPieceSize, y % kPieceSize);
    return true;
  }

  bool Sample(double u0, double v0, std::uint32_t& out) const;
};

// a + (b - a) * w / 256 on the four premultiplied channels at once.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t ag =
      (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

bool SLevelTable::Sample(double u0, double v0, std::uint32_t& out) const {
  // Bilinear between the centres of the level's pixels.
  const double u = u0 * kx - 0.5;
  const double v = v0 * ky - 0.5;
  if (!(u > -1 && v > -1 && u < width && v < height)) {
    out = 0;
    return true;
  }
  const std::int32_t iu = static_cast<std::int32_t>(u + 1) - 1;
  const std::int32_t iv = static_cast<std::int32_t>(v + 1) - 1;
  const auto wx = static_cast<std::uint32_t>((u - iu) * 256);
  const auto wy = static_cast<std::uint32_t>((v - iv) * 256);
  std::uint32_t p00 = 0, p10 = 0, p01 = 0, p11 = 0;
  if (!Tap(iu, iv, p00) || !Tap(iu + 1, iv, p10) || !Tap(iu, iv + 1, p01) ||
      !Tap(iu + 1, iv + 1, p11)) {
    return false;
  }
  out = Blend(Blend(p00, p10, wx), Blend(p01, p11, wx), wy);
  return true;
}

SLevelTable TableOf(const SSourceDescription& source, const SViewPlan& plan, std::int32_t level,
                    const PieceLookup& lookup) {
  const SRasterLevel& full = source.levels.front();
  const SRasterLevel& l = source.levels[static_cast<std::size_t>(level)];
  SLevelTable table;
  table.level = level;
  table.kx = static_cast<double>(l.width) / full.width;
  table.ky = static_cast<double>(l.height) / full.height;
  table.width = l.width;
  table.height = l.height;
  double lowU = 1e300, highU = -1e300, lowV = 1e300, highV = -1e300;
  for (std::size_t k = 0; k < plan.u.size(); ++k) {
    if (!std::isfinite(plan.u[k]) || !std::isfinite(plan.v[k])) continue;
    lowU = std::min(lowU, plan.u[k] * table.kx);
    highU = std::max(highU, plan.u[k] * table.kx);
    lowV = std::min(lowV, plan.v[k] * table.ky);
    highV = std::max(highV, plan.v[k] * table.ky);
  }
  if (lowU > highU) return table;
  const auto clampIndex = [](double pixel, std::int32_t count) {
    return static_cast<std::int32_t>(std::clamp(pixel / kPieceSize, 0.0, count - 1.0));
  };
  table.firstColumn = clampIndex(lowU - 1, PieceColumns(l));
  table.firstRow = clampIndex(lowV - 1, PieceRows(l));
  table.columns = clampIndex(highU + 1, PieceColumns(l)) - table.firstColumn + 1;
  table.rows = clampIndex(highV + 1, PieceRows(l)) - table.firstRow + 1;
  table.pieces.resize(static_cast<std::size_t>(table.columns) * table.rows);
  for (std::int32_t r = 0; r < table.rows; ++r) {
    for (std::int32_t c = 0; c < table.columns; ++c) {
      table.pieces[static_cast<std::size_t>(r * table.columns + c)] =
          lookup({level, table.firstColumn + c, table.firstRow + r});
    }
  }
  return table;
}

}  // namespace

SArgbImage CViewComposer::Draw(const SViewPlan& plan, const PieceLookup& lookup,
                               bool& complete) const {
  complete = true;
  SArgbImage image = SArgbImage::Transparent(plan.rect.Width(), plan.rect.Height());
  if (image.IsEmpty() || plan.tooCoarse) {
    complete = image.IsEmpty();
    return image;
  }
  // The level drawn, then coarser ones for what it lacks, each looked up when first needed.
  const auto levels = static_cast<std::int32_t>(source.levels.size());
  const std::int32_t last = std::min(levels - 1, plan.level + kFallbackLevels);
  std::vector<SLevelTable> tables;
  tables.push_back(TableOf(source, plan, plan.level, lookup));
  const std::size_t columns = static_cast<std::size_t>(plan.columns);
  const double step = plan.step;
  for (std::int32_t y = 0; y < image.height; ++y) {
    const std::int32_t j = y / plan.step;
    const double ty = (y - j * step) / step;
    std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (std::int32_t i = 0; i * plan.step < image.width; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * columns + i;
      const std::size_t b = k + columns;
      const double lu = plan.u[k] + (plan.u[b] - plan.u[k]) * ty;
      const double lv = plan.v[k] + (plan.v[b] - plan.v[k]) * ty;
      const double ru = plan.u[k + 1] + (plan.u[b + 1] - plan.u[k + 1]) * ty;
      const double rv = plan.v[k + 1] + (plan.v[b + 1] - plan.v[k + 1]) * ty;
      // A cell with a corner outside the source's coordinate system stays transparent.
      if (!std::isfinite(lu + lv + ru + rv)) continue;
      const double du = (ru - lu) / step;
      const double dv = (rv - lv) / step;
      const std::int32_t end = std::min(image.width, (i + 1) * plan.step);
      for (std::int32_t x = i * plan.step; x < end; ++x) {
        const double t = x - i * step;
        const double u = lu + du * t;
        const double v = lv + dv * t;
        std::uint32_t pixel = 0;
        bool found = tables.front().Sample(u, v, pixel);
        if (!found) complete = false;
        for (std::size_t f = 1; !found && plan.level + static_cast<std::int32_t>(f) <= last; ++f) {
          if (tables.size() <= f) {
            tables.push_back(
                TableOf(source, plan, plan.level + static_cast<std::int32_t>(f), lookup));
          }
          found = tables[f].Sample(u, v, pixel);
        }
        row[x] = found ? pixel : 0;
      }
    }
  }
  return image;
}
