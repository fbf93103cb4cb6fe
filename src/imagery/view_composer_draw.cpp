/*
 * Paints a plan into a picture. Draw collects the drawn level's pieces into a table, adds tables
 * of coarser levels if any piece is missing, and splits the rows among threads. DrawRows
 * interpolates the plan's grid down to each pixel and samples the first table bilinearly in fixed
 * point, trying the coarser ones where a piece is not there yet. The tables are filled before the
 * threads start and only read afterwards, and each band writes its own rows, so the drawing needs
 * no lock.
 */
#include <algorithm>
#include <cmath>
#include <thread>

#include "imagery/view_composer.h"

namespace {

// Missing pieces are filled from this many coarser levels.
constexpr std::int32_t kFallbackLevels = 4;

// One level's pieces around the picture, looked up once per picture.
struct SLevelTable {
  std::int32_t level = 0;
  // Factors from level-0 pixels to pixels of this level.
  double kx = 1;
  double ky = 1;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The block of pieces held, in the level's piece numbering; piece (c, r) of the level lies at (r
  // - firstRow) * columns + c - firstColumn.
  std::int32_t firstColumn = 0;
  std::int32_t firstRow = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  // Holds a share in each piece, so that the raw pointers stay valid while the picture is drawn.
  std::vector<std::shared_ptr<const SArgbImage>> pieces;
  // The same, for the sampling loop.
  std::vector<const SArgbImage*> raw;

  // The pixel of the level, 0 outside it; false when its piece is not read yet.
  bool Tap(std::int32_t x, std::int32_t y, std::uint32_t& pixel) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
      pixel = 0;
      return true;
    }
    const std::int32_t c = x / kPieceSize - firstColumn;
    const std::int32_t r = y / kPieceSize - firstRow;
    // Within the level but beyond the block looked up: transparent, and not counted as missing.
    if (c < 0 || r < 0 || c >= columns || r >= rows) {
      pixel = 0;
      return true;
    }
    const SArgbImage* piece = raw[static_cast<std::size_t>(r * columns + c)];
    // Null means not read yet, while an empty image is a piece known to hold nothing and gives 0.
    if (!piece) return false;
    pixel = piece->IsEmpty() ? 0 : piece->At(x % kPieceSize, y % kPieceSize);
    return true;
  }

  // The bilinear sample at a point of the level in pixels with 16 fractional bits (pixel
  // centres at halves); false when a piece it needs is not read yet.
  bool SampleFixed(std::int64_t u, std::int64_t v, std::uint32_t& out) const;
  // The same at a point given in level-0 pixels.
  bool Sample(double u0, double v0, std::uint32_t& out) const {
    // The half pixel moves centres onto whole numbers, so the integer part names the left or upper
    // tap and the fraction is the weight of the next one.
    return SampleFixed(ToFixed(u0 * kx - 0.5), ToFixed(v0 * ky - 0.5), out);
  }
  static std::int64_t ToFixed(double pixels) {
    // Rounds down below zero too: -0.25 becomes -16384, whose integer part is -1 and whose weight
    // is 192, three quarters of pixel 0.
    return static_cast<std::int64_t>(std::floor(pixels * kOne));
  }
  static constexpr double kOne = 65536;
};

// a + (b - a) * w / 256 on the four premultiplied channels at once.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // Two channels share a word, each with 16 bits of room. The weights add up to 256, so a channel
  // reaches at most 255 * 256 = 65280 and does not spill into its neighbour.
  const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  // These two channels are shifted down before the multiplication, so their products already stand
  // in the right bytes and need no shift back.
  const std::uint32_t ag =
      (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

bool SLevelTable::SampleFixed(std::int64_t u, std::int64_t v, std::uint32_t& out) const {
  const std::int64_t wideU = u >> 16;
  const std::int64_t wideV = v >> 16;
  // Checked in 64 bits before narrowing, since points far from the source may not fit 32. Index -1
  // is let through because its right or lower tap is still pixel 0.
  if (wideU < -1 || wideV < -1 || wideU >= width || wideV >= height) {
    out = 0;
    return true;
  }
  const auto iu = static_cast<std::int32_t>(wideU);
  const auto iv = static_cast<std::int32_t>(wideV);
  // The top 8 of the 16 fractional bits: a point at 10.75 becomes 10.25 after the half pixel, so
  // tap 10 with weight 64, a quarter of pixel 11.
  const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xFF);
  const auto wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
  std::uint32_t p00 = 0, p10 = 0, p01 = 0, p11 = 0;
  // The mask equals a remainder because the piece size is a power of two. For index -1 it gives
  // the last pixel, which sends the point to the taps below.
  const std::int32_t pu = iu & (kPieceSize - 1);
  const std::int32_t pv = iv & (kPieceSize - 1);
  // All four in one piece, as for every pixel but those along the pieces' edges.
  if (iu >= 0 && iv >= 0 && iu + 1 < width && iv + 1 < height && pu != kPieceSize - 1 &&
      pv != kPieceSize - 1) {
    const std::int32_t c = iu / kPieceSize - firstColumn;
    const std::int32_t r = iv / kPieceSize - firstRow;
    if (c >= 0 && r >= 0 && c < columns && r < rows) {
      const SArgbImage* piece = raw[static_cast<std::size_t>(r * columns + c)];
      // The output is untouched on failure, so the caller's pixel keeps its value.
      if (!piece) return false;
      if (piece->IsEmpty()) {
        out = 0;
        return true;
      }
      const std::uint32_t* p =
          piece->pixels.data() + static_cast<std::size_t>(pv) * piece->width + pu;
      out = Blend(Blend(p[0], p[1], wx), Blend(p[piece->width], p[piece->width + 1], wx), wy);
      return true;
    }
  }
  // Along edges the four taps may lie in different pieces or outside the level, so each finds its
  // own; one missing piece fails the whole sample.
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
    // Points without a place are passed over, or they would spoil the bounds.
    if (!std::isfinite(plan.u[k]) || !std::isfinite(plan.v[k])) continue;
    lowU = std::min(lowU, plan.u[k] * table.kx);
    highU = std::max(highU, plan.u[k] * table.kx);
    lowV = std::min(lowV, plan.v[k] * table.ky);
    highV = std::max(highV, plan.v[k] * table.ky);
  }
  // No point lies in the source. The table stays without pieces, and DrawRows skips each cell
  // before sampling.
  if (lowU > highU) return table;
  // Clamped as a double, before the conversion, because a far-off point could exceed the integer
  // range. With 10 pieces of 256 pixels, pixel 2000 gives 7 and pixel 9000 gives 9.
  const auto clampIndex = [](double pixel, std::int32_t count) {
    return static_cast<std::int32_t>(std::clamp(pixel / kPieceSize, 0.0, count - 1.0));
  };
  // One pixel wider each way, as in ListPieces, for the taps beside the outermost points.
  table.firstColumn = clampIndex(lowU - 1, PieceColumns(l));
  table.firstRow = clampIndex(lowV - 1, PieceRows(l));
  table.columns = clampIndex(highU + 1, PieceColumns(l)) - table.firstColumn + 1;
  table.rows = clampIndex(highV + 1, PieceRows(l)) - table.firstRow + 1;
  table.pieces.resize(static_cast<std::size_t>(table.columns) * table.rows);
  table.raw.resize(table.pieces.size());
  for (std::int32_t r = 0; r < table.rows; ++r) {
    for (std::int32_t c = 0; c < table.columns; ++c) {
      const std::size_t k = static_cast<std::size_t>(r * table.columns + c);
      // All lookups happen here, on the thread that called Draw.
      table.pieces[k] = lookup({level, table.firstColumn + c, table.firstRow + r});
      table.raw[k] = table.pieces[k].get();
    }
  }
  return table;
}

// Draws rows [first, end) of the picture; false when a pixel lacked its piece.
bool DrawRows(const SViewPlan& plan, const std::vector<SLevelTable>& tables, SArgbImage& image,
              std::int32_t first, std::int32_t end) {
  bool complete = true;
  const SLevelTable& drawn = tables.front();
  const std::size_t columns = static_cast<std::size_t>(plan.columns);
  const double step = plan.step;
  for (std::int32_t y = first; y < end; ++y) {
    const std::int32_t j = y / plan.step;
    // How far the row lies between control rows j and j + 1, from 0 up to but not including 1: row
    // 20 at step 16 has j 1 and 4 / 16 = 0.25.
    const double ty = (y - j * step) / step;
    std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (std::int32_t i = 0; i * plan.step < image.width; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * columns + i;
      const std::size_t b = k + columns;
      // The places at the cell's left and right sides on this row; the pixels between them follow
      // in a straight line.
      const double lu = plan.u[k] + (plan.u[b] - plan.u[k]) * ty;
      const double lv = plan.v[k] + (plan.v[b] - plan.v[k]) * ty;
      const double ru = plan.u[k + 1] + (plan.u[b + 1] - plan.u[k + 1]) * ty;
      const double rv = plan.v[k + 1] + (plan.v[b + 1] - plan.v[k + 1]) * ty;
      // A cell with a corner outside the source's coordinate system stays transparent.
      if (!std::isfinite(lu + lv + ru + rv)) continue;
      const double du = (ru - lu) / step;
      const double dv = (rv - lv) / step;
      // Along the cell's row the level's pixel moves by fixed steps.
      std::int64_t u = SLevelTable::ToFixed(lu * drawn.kx - 0.5);
      std::int64_t v = SLevelTable::ToFixed(lv * drawn.ky - 0.5);
      // Truncation loses less than 1/65536 of a pixel per step. The start is computed afresh in
      // each cell, so the loss cannot build up beyond 15 steps.
      const auto stepU = static_cast<std::int64_t>(du * drawn.kx * SLevelTable::kOne);
      const auto stepV = static_cast<std::int64_t>(dv * drawn.ky * SLevelTable::kOne);
      const std::int32_t last = std::min(image.width, (i + 1) * plan.step);
      for (std::int32_t x = i * plan.step; x < last; ++x, u += stepU, v += stepV) {
        if (drawn.SampleFixed(u, v, row[x])) continue;
        // Stays false even when a coarser level fills the pixel, so the caller learns that the
        // picture can still improve.
        complete = false;
        row[x] = 0;
        const double t = x - i * step;
        // Finest fallback first. If none has the piece, the pixel stays at the 0 just written.
        for (std::size_t f = 1; f < tables.size(); ++f) {
          if (tables[f].Sample(lu + du * t, lv + dv * t, row[x])) break;
        }
      }
    }
  }
  return complete;
}

// Pictures this large are drawn in bands on several threads.
constexpr std::size_t kBandedPixels = 256 * 1024;
constexpr unsigned kMostBands = 4;

}  // namespace

SArgbImage CViewComposer::Draw(const SViewPlan& plan, const PieceLookup& lookup,
                               bool& complete) const {
  complete = true;
  SArgbImage image = SArgbImage::Transparent(plan.rect.Width(), plan.rect.Height());
  if (image.IsEmpty() || plan.tooCoarse) {
    // An empty picture lacks nothing, while one too far out is reported as incomplete and stays
    // transparent.
    complete = image.IsEmpty();
    return image;
  }
  // The level drawn, then coarser ones for what it lacks, looked up only when it lacks some.
  std::vector<SLevelTable> tables;
  tables.push_back(TableOf(source, plan, plan.level, lookup));
  const auto& drawnRaw = tables.front().raw;
  // A null entry is a piece not read yet; without one the coarser lookups are spared.
  if (std::find(drawnRaw.begin(), drawnRaw.end(), nullptr) != drawnRaw.end()) {
    const auto levels = static_cast<std::int32_t>(source.levels.size());
    const std::int32_t last = std::min(levels - 1, plan.level + kFallbackLevels);
    for (std::int32_t level = plan.level + 1; level <= last; ++level) {
      tables.push_back(TableOf(source, plan, level, lookup));
    }
  }
  // A picture of 512 by 512 is the first square one to be split. The lower clamp matters because
  // hardware_concurrency may return 0.
  const unsigned bands = image.pixels.size() < kBandedPixels
                             ? 1
                             : std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands);
  std::vector<std::thread> helpers;
  // Chars rather than bools: vector<bool> packs its flags into shared words, and threads writing
  // neighbouring ones would race.
  std::vector<char> bandComplete(bands, 1);
  // Rounded up so that no row is left over: 1001 rows in 4 bands make 251 each, and 248 for the
  // last.
  const std::int32_t rowsPerBand =
      (image.height + static_cast<std::int32_t>(bands) - 1) / static_cast<std::int32_t>(bands);
  for (unsigned band = 1; band < bands; ++band) {
    const std::int32_t first = static_cast<std::int32_t>(band) * rowsPerBand;
    const std::int32_t end = std::min(image.height, first + rowsPerBand);
    helpers.emplace_back(
        [&, band, first, end] { bandComplete[band] = DrawRows(plan, tables, image, first, end); });
  }
  // The calling thread draws the first band itself, so 4 bands need 3 helpers.
  bandComplete[0] = DrawRows(plan, tables, image, 0, std::min(image.height, rowsPerBand));
  // The helpers refer to locals of this method, so they must end before the flags are read and the
  // image is returned.
  for (std::thread& helper : helpers) helper.join();
  complete = std::all_of(bandComplete.begin(), bandComplete.end(), [](char c) { return c != 0; });
  return image;
}
