#include "view/zoom_state.h"

#include <algorithm>

#include "view/hole_transform.h"

namespace {
// Centres a span of the given length on the span [low, high) and pushes it back inside
// [limitLow, limitHigh).
void CentreSpan(std::int32_t& low, std::int32_t& high, std::int32_t length, std::int32_t limitLow,
                std::int32_t limitHigh) {
  // With limits 0 and 200, span 0 to 20 and length 50, centring gives -15 to 35, which is then
  // pushed to 0 to 50. The length must fit between the limits, as only one side is corrected.
  low = (low + high) / 2 - length / 2;
  high = low + length;
  if (low < limitLow) {
    low = limitLow;
    high = limitLow + length;
  } else if (high > limitHigh) {
    high = limitHigh;
    low = limitHigh - length;
  }
}

// Where a span lies within the zoomed span, as a scroll fraction. A span that fills the whole
// zoomed span has no room to move; it stays centred.
double SpanFraction(std::int32_t offset, std::int32_t room) {
  return room == 0 ? 0.5 : static_cast<double>(offset) / room;
}

// The scroll fraction of one axis that puts the middle of the span [low, high) in the middle
// of the client span, the zoomed span starting at `zoomedLow` for now. A zoomed span ends at
// the client's far end plus (1 - fraction) times its room.
double CentringFraction(std::int32_t clientLow, std::int32_t clientHigh, std::int32_t zoomedLow,
                        std::int32_t zoomedLength, std::int32_t low, std::int32_t high,
                        double current) {
  const std::int32_t room = zoomedLength - (clientHigh - clientLow);
  if (room <= 0) return current;
  const double within = (static_cast<double>(low) + high) / 2 - zoomedLow;
  const double middle = (static_cast<double>(clientLow) + clientHigh) / 2;
  return std::clamp(1 - (middle - within - clientHigh + zoomedLength) / room, 0.0, 1.0);
}
}  // namespace

// The fraction shares out the overhang between the two sides. For a client of 0 to 100 at zoom 2
// the width is 200: scrollX 0 gives 0 to 200, 0.5 gives -50 to 150 and 1 gives -100 to 100.
SRect CZoomState::ZoomedRect(const SRect& client) const {
  const std::int32_t w = client.right - client.left;
  const std::int32_t h = client.bottom - client.top;
  const std::int32_t g = TruncatePixel(w * zoom);
  const std::int32_t k = TruncatePixel(h * zoom);
  const std::int32_t x1 = TruncatePixel((1 - scrollX) * (g - w));
  const std::int32_t y1 = TruncatePixel((1 - scrollY) * (k - h));
  SRect r;
  r.right = client.right + x1;
  r.left = r.right - g;
  r.bottom = client.bottom + y1;
  r.top = r.bottom - k;
  return r;
}

bool CZoomState::StepZoom(bool in) {
  // An area zoom has no place in the table, so its step must not reach the arithmetic below.
  if (step == kAreaStep) return StepFromArea(in);
  step = std::clamp(step + (in ? 1 : -1), 0, kLastStep);
  zoom = kZoomTable[static_cast<std::size_t>(step)];
  return true;
}

bool CZoomState::StepFromArea(bool in) {
  // Finds the first table factor not below the current zoom. If zoom lies between entries 2 and 3,
  // i is 3: zooming in takes entry 3 and zooming out entry 2. On an exact match both directions
  // move one full entry.
  const auto it = std::find_if(kZoomTable.begin(), kZoomTable.end(),
                               [this](double factor) { return factor >= zoom; });
  if (it == kZoomTable.end()) {
    step = kLastStep;
    zoom = kZoomTable.back();
    return true;
  }
  const auto i = static_cast<std::int32_t>(it - kZoomTable.begin());
  std::int32_t next = 0;
  if (*it == zoom) {
    next = in ? i + 1 : i - 1;
  } else {
    next = in ? i : i - 1;
  }
  // Past either end only the step is settled; the factor stays and the caller is told that nothing
  // changed.
  if (next < 0 || next > kLastStep) {
    step = std::clamp(next, 0, kLastStep);
    return false;
  }
  step = next;
  zoom = kZoomTable[static_cast<std::size_t>(step)];
  return true;
}

bool CZoomState::SetStep(std::int32_t k) {
  if (k < 0 || k > kLastStep || k == step) return false;
  step = k;
  zoom = kZoomTable[static_cast<std::size_t>(k)];
  return true;
}

bool CZoomState::ZoomToArea(const SRect& client, const SRect& drawn) {
  const SRect z = ZoomedRect(client.Normalised());
  const std::int32_t zw = z.right - z.left;
  const std::int32_t zh = z.bottom - z.top;
  SRect a = drawn.Normalised().Intersect(z);
  // Leaving here keeps the state unchanged and keeps zero sizes out of the divisions below.
  if (a.IsEmpty()) return false;
  const std::int32_t sw = a.right - a.left;
  const std::int32_t sh = a.bottom - a.top;
  if (sw >= zw && sh >= zh) return false;

  const double zwd = zw;
  const double zhd = zh;
  // The smaller ratio wins so that the whole area stays visible, and the other side grows to the
  // view's proportions. In an unzoomed 400 by 200 client, an area 100 by 20 at (100, 90) has
  // ratios 4 and 10: zoom becomes 4 and the height grows to 50, from 75 to 125.
  if (zhd / sh > zwd / sw) {
    zoom = zwd / sw;
    CentreSpan(a.top, a.bottom, TruncatePixel(sw * (zhd / zwd)), z.top, z.bottom);
  } else {
    zoom = zhd / sh;
    CentreSpan(a.left, a.right, TruncatePixel(sh * (zwd / zhd)), z.left, z.right);
  }
  step = kAreaStep;
  // Continuing that example, scrollX is 100 / 300 and scrollY is 75 / 150 = 0.5. These need the
  // widened area, so they come after CentreSpan.
  scrollX = SpanFraction(a.left - z.left, zw - (a.right - a.left));
  scrollY = SpanFraction(a.top - z.top, zh - (a.bottom - a.top));
  return true;
}

bool CZoomState::SetScrollX(double f) {
  // Clamping before comparing makes a push beyond the end report no change.
  f = std::clamp(f, 0.0, 1.0);
  if (f == scrollX) return false;
  scrollX = f;
  return true;
}

bool CZoomState::SetScrollY(double f) {
  f = std::clamp(f, 0.0, 1.0);
  if (f == scrollY) return false;
  scrollY = f;
  return true;
}

bool CZoomState::ScrollToShow(const SRect& client, const SRect& area) {
  const SRect a = area.Normalised();
  const bool inside = a.left >= client.left && a.top >= client.top && a.right <= client.right &&
                      a.bottom <= client.bottom;
  if (!IsZoomed() || inside) return false;
  if (a.Width() > client.Width() || a.Height() > client.Height()) {
    Reset();
    return true;
  }
  const SRect z = ZoomedRect(client);
  const bool x = SetScrollX(
      CentringFraction(client.left, client.right, z.left, z.Width(), a.left, a.right, scrollX));
  const bool y = SetScrollY(
      CentringFraction(client.top, client.bottom, z.top, z.Height(), a.top, a.bottom, scrollY));
  return x || y;
}

std::int32_t ScrollBarPosition(double fraction) {
  // Fractions are sums of tenths or hundredths of thumb positions, which doubles hold only
  // nearly: 0.29 times 100 is a hair below 29. The headroom keeps such a thumb where it was.
  constexpr double kHeadroom = 1e-9;
  return std::clamp(TruncatePixel(kScrollBarRange * fraction + kHeadroom), 0, kScrollBarRange);
}

SScrollBarState ScrollBarsFor(const CZoomState& zoom) {
  if (!zoom.IsZoomed()) return {};
  return {true, ScrollBarPosition(zoom.scrollX), ScrollBarPosition(zoom.scrollY)};
}

bool ApplyScrollCode(CZoomState& zoom, ScrollAxis axis, std::int32_t code,
                     std::uint32_t thumbPosition) {
  const bool horizontal = axis == ScrollAxis::Horizontal;
  const double f = horizontal ? zoom.scrollX : zoom.scrollY;
  double next = f;
  switch (code) {
    case LineUp:
      next = f - 0.1;
      break;
    case LineDown:
      next = f + 0.1;
      break;
    case PageUp:
      next = f - 0.25;
      break;
    case PageDown:
      next = f + 0.25;
      break;
    case ThumbPosition:
    case ThumbTrack:
      // The thumb is limited while still unsigned, so a huge position ends at the far end of the
      // range.
      next = std::min<std::uint32_t>(thumbPosition, kScrollBarRange) * 0.01;
      break;
    case ToTop:
      next = 0;
      break;
    case ToBottom:
      next = 1;
      break;
    default:
      return false;
  }
  // Steps may overshoot here, as 0.95 + 0.1 does; the setters clamp them to 0 to 1.
  return horizontal ? zoom.SetScrollX(next) : zoom.SetScrollY(next);
}
