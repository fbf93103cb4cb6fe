#pragma once

#include <array>
#include <cstdint>

#include "platform/pixel_geometry.h"
#include "platform/scroll_code.h"

// The course view's zoom factor and scroll position. The zoomed rectangle, into which the
// holes are fitted, is the client rectangle enlarged by the zoom and shifted by the scroll
// fractions; the window shows the part of it that falls on the client rectangle.
class CZoomState {
 public:
  static constexpr std::array<double, 13> kZoomTable = {1.0,  1.25, 1.56, 1.95, 2.44,  3.05, 3.82,
                                                        4.77, 5.96, 7.45, 9.31, 11.64, 14.55};
  static constexpr std::int32_t kLastStep = 12;
  // The step after a zoom to a drawn rectangle, which need not be in the table.
  static constexpr std::int32_t kAreaStep = 13;

  double zoom = 1.0;
  // 0 shows the left (top) end of the zoomed rectangle, 1 its right (bottom) end.
  double scrollX = 0.5;
  double scrollY = 0.5;
  std::int32_t step = 0;

  void Reset() { *this = CZoomState(); }
  SRect ZoomedRect(const SRect& client) const;
  bool StepZoom(bool in);
  bool SetStep(std::int32_t k);
  bool ZoomToArea(const SRect& client, const SRect& drawn);
  bool IsZoomed() const { return zoom > 1.0; }
  bool SetScrollX(double f);
  bool SetScrollY(double f);
  // Brings the area, in pixels of the picture as the zoom and scroll place it now, into the
  // client rectangle: scrolled to its middle as far as the zoomed rectangle goes, or, for an
  // area too large to show whole at this zoom, zoomed right out. True when anything changed.
  bool ScrollToShow(const SRect& client, const SRect& area);

 private:
  bool StepFromArea(bool in);
};

// The scroll bars of the course view, both with the range 0 to 100 from the left or top end.
inline constexpr std::int32_t kScrollBarRange = 100;

struct SScrollBarState {
  bool visible = false;
  std::int32_t horizontalPosition = 0;
  std::int32_t verticalPosition = 0;
  friend bool operator==(const SScrollBarState&, const SScrollBarState&) = default;
};

// The thumb position that shows a scroll fraction.
std::int32_t ScrollBarPosition(double fraction);
// What the view's scroll bars show for a zoom state: hidden unless zoomed.
SScrollBarState ScrollBarsFor(const CZoomState& zoom);

enum class ScrollAxis { Horizontal, Vertical };

// Applies one scroll-bar event to the fraction of the axis. Returns true when the fraction
// changed; the view then moves the thumb to ScrollBarPosition and redraws.
bool ApplyScrollCode(CZoomState& zoom, ScrollAxis axis, std::int32_t code,
                     std::uint32_t thumbPosition);
