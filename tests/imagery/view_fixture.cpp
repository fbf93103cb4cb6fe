/*
 * Builds the scene the imagery tests share and measures where a mark appears in a drawn picture.
 * BlockCentre picks a place that lines up with the tile grid, MarksAround sets coloured points
 * around it, and BuildMarkedHole puts tree markers on those points, so that imagery and markers
 * can be compared. FindMark then takes the finished picture and returns the weighted centre of one
 * colour.
 */
#include "view_fixture.h"

#include <cmath>

#include "model/marker_set.h"
#include "model/marker_type.h"

namespace {

// Undoes the premultiplied alpha: a channel of 64 under alpha 128 was 64 * 255 / 128 = 127.5. A
// clear pixel gives 0 instead of a division by zero.
double Unpremultiplied(std::uint32_t pixel, int shift) {
  const double alpha = pixel >> 24;
  return alpha == 0 ? 0 : ((pixel >> shift) & 0xFF) * 255.0 / alpha;
}

}  // namespace

SMark BlockCentre(int& firstX, int& firstY) {
  int x = 0, y = 0;
  TileOf(0.9, 0.1, kTileZoom, x, y);
  // Integer division rounds down to a multiple of 8, so tile 29 would give 24. As 8 is a power of
  // two, the block is also made of whole tiles up to three zooms coarser.
  firstX = x / kBlockTiles * kBlockTiles;
  firstY = y / kBlockTiles * kBlockTiles;
  // The block's middle in Web Mercator, back to degrees on the sphere.
  const double half = 20037508.342789244;
  const double tile = 2 * half / (1 << kTileZoom);
  const double mx = -half + (firstX + kBlockTiles / 2.0) * tile;
  // Rows count from the north edge, so y is subtracted where x is added.
  const double my = half - (firstY + kBlockTiles / 2.0) * tile;
  const double lon = mx / half * 180;
  const double lat = std::atan(std::sinh(my / half * 3.141592653589793)) * 180 / 3.141592653589793;
  return {RadiansOf(lat), RadiansOf(lon)};
}

std::vector<SMark> MarksAround(const SMark& centre) {
  struct SOffset {
    double east;
    double north;
    std::uint8_t r, g, b;
  };
  // Metres east and north of the centre, then the colour. The first mark is the centre itself.
  const SOffset offsets[] = {
      {0, 0, 255, 0, 0}, {45, 70, 0, 0, 255}, {-60, 130, 0, 255, 0}, {35, -40, 255, 255, 0}};
  std::vector<SMark> marks;
  const CMarker origin = CMarker::Unnumbered(centre.latitude, centre.longitude, 0);
  for (const SOffset& o : offsets) {
    CMarker m = CMarker::Unnumbered(0, 0, 0);
    m.PlaceFromLocal(origin, 0, {o.east, o.north, 0, 0});
    marks.push_back({m.latitude, m.longitude, o.r, o.g, o.b});
  }
  return marks;
}

void BuildMarkedHole(CHole& hole, const SMark& centre, double bearingDegrees,
                     const std::vector<SMark>& marks) {
  const CMarker ref(centre.latitude, centre.longitude, 10);
  hole.AddMarker(MarkerType::Ref, ref, false, kNoUndo);
  CMarker target = CMarker::Unnumbered(0, 0, 0);
  // Bearing clockwise from north; the plane's angle counterclockwise from east.
  const double angle = (90 - bearingDegrees) * 3.141592653589793 / 180;
  // Bearing 0 gives an angle of 90 degrees, so the target lies 250 due north; bearing 90 gives 0,
  // due east.
  target.PlaceFromLocal(ref, 0, {250 * std::cos(angle), 250 * std::sin(angle), 0, 0});
  hole.AddMarker(MarkerType::Tgt, CMarker(target.latitude, target.longitude, 10), false, kNoUndo);
  for (const SMark& mark : marks) {
    hole.AddMarker(MarkerType::Tree, CMarker(mark.latitude, mark.longitude, 10), false, kNoUndo);
  }
}

bool FindMark(const SImageryPicture& picture, const SMark& mark, double nearX, double nearY,
              int radius, double& x, double& y) {
  const double grey = kBackgroundGrey;
  // The line from the background grey to the mark's colour. Projecting a pixel onto it gives the
  // share of the mark in that pixel: 0 for plain grey, 0.5 for an even blend, 1 for the full
  // colour.
  const double cr = mark.red - grey, cg = mark.green - grey, cb = mark.blue - grey;
  const double norm = cr * cr + cg * cg + cb * cb;
  double sum = 0, sx = 0, sy = 0;
  // The point is in view pixels, while the image starts at the rectangle's corner.
  const int cx = static_cast<int>(nearX) - picture.rect.left;
  const int cy = static_cast<int>(nearY) - picture.rect.top;
  for (int j = cy - radius; j <= cy + radius; ++j) {
    for (int i = cx - radius; i <= cx + radius; ++i) {
      if (i < 0 || j < 0 || i >= picture.image.width || j >= picture.image.height) continue;
      const std::uint32_t p = picture.image.At(i, j);
      // Nothing drawn there.
      if ((p >> 24) == 0) continue;
      const double dr = Unpremultiplied(p, 16) - grey;
      const double dg = Unpremultiplied(p, 8) - grey;
      const double db = Unpremultiplied(p, 0) - grey;
      const double share = std::clamp((dr * cr + dg * cg + db * cb) / norm, 0.0, 1.0);
      // Faint blends of other colours are not the mark.
      if (share < 0.05) continue;
      sum += share;
      sx += share * (picture.rect.left + i + 0.5);
      sy += share * (picture.rect.top + j + 0.5);
    }
  }
  // Asks for at least half a pixel's worth of colour in total, which also keeps the division below
  // away from zero. On false, x and y are left as they were.
  if (sum < 0.5) return false;
  x = sx / sum;
  y = sy / sum;
  return true;
}
