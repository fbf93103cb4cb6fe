#include "view/zoom_navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "view/hole_transform.h"
#include "view/zoom_state.h"

namespace {

// The scroll fraction whose zoomed rectangle reaches `overhang` pixels beyond the client's far
// edge, out of `room`. Inside the ends the fraction aims at the middle of the pixel, so that
// truncating it back gives the very overhang asked for.
double FractionFor(std::int32_t overhang, std::int32_t room) {
  if (overhang <= 0) return 1;
  if (overhang >= room) return 0;
  return 1 - (overhang + 0.5) / room;
}

// How far the rectangle of `size` pixels, starting at `start` in a client of `length` ending at
// `end`, reaches beyond `end`, kept within the room it has.
std::int32_t OverhangFor(std::int32_t start, std::int32_t end, std::int32_t size,
                         std::int32_t room) {
  const std::int64_t overhang = std::int64_t{start} - end + size;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(overhang, 0, room));
}

std::int32_t RoundPixel(double value) {
  return TruncatePixel(std::floor(value + 0.5));
}

}  // namespace

SPoint ZoomedOrigin(const CZoomState& zoom, const SRect& client) {
  const SRect zoomed = zoom.ZoomedRect(client);
  return {zoomed.left, zoomed.top};
}

bool MoveZoomedOrigin(CZoomState& zoom, const SRect& client, SPoint origin) {
  const SRect zoomed = zoom.ZoomedRect(client);
  const std::int32_t width = zoomed.Width();
  const std::int32_t height = zoomed.Height();
  const std::int32_t roomX = width - client.Width();
  const std::int32_t roomY = height - client.Height();
  // An axis whose edge stays where it is keeps its fraction, and so its scroll bar's thumb.
  bool changed = false;
  const std::int32_t overhangX = OverhangFor(origin.x, client.right, width, roomX);
  if (roomX > 0 && overhangX != zoomed.right - client.right) {
    changed = zoom.SetScrollX(FractionFor(overhangX, roomX));
  }
  const std::int32_t overhangY = OverhangFor(origin.y, client.bottom, height, roomY);
  if (roomY > 0 && overhangY != zoomed.bottom - client.bottom) {
    changed = zoom.SetScrollY(FractionFor(overhangY, roomY)) || changed;
  }
  return changed;
}

bool ScaleZoom(CZoomState& zoom, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return false;
  const auto& table = CZoomState::kZoomTable;
  const double deepest = std::max(zoom.zoom, table.back());
  const double next = std::clamp(zoom.zoom * factor, 1.0, deepest);
  if (next == zoom.zoom) return false;
  zoom.zoom = next;
  const auto it = std::find(table.begin(), table.end(), next);
  zoom.step =
      it == table.end() ? CZoomState::kAreaStep : static_cast<std::int32_t>(it - table.begin());
  return true;
}

SPlanePoint GroundUnder(SPoint p, const CHoleTransform& fit, const CZoomState& zoom,
                        const SRect& client) {
  if (!fit.IsValid()) return {};
  const SPlaneMapping mapping = fit.MappingFor(zoom.ZoomedRect(client));
  return {mapping.PlaneX(p.x + 0.5), mapping.PlaneY(p.y + 0.5)};
}

void BringGroundUnder(SPlanePoint ground, SPoint p, const CHoleTransform& fit, CZoomState& zoom,
                      const SRect& client) {
  if (!fit.IsValid()) return;
  const SRect zoomed = zoom.ZoomedRect(client);
  const SPlaneMapping mapping = fit.MappingFor(zoomed);
  // Moving the zoomed rectangle moves the picture by as many pixels.
  MoveZoomedOrigin(zoom, client,
                   {zoomed.left + RoundPixel(p.x + 0.5 - mapping.PixelX(ground.x)),
                    zoomed.top + RoundPixel(p.y + 0.5 - mapping.PixelY(ground.y))});
}
