#include "holelist/thumbnail.h"

#include <string>
#include <vector>

#include "model/hole.h"
#include "view/draw_layout.h"
#include "view/hole_frame.h"
#include "view/plan_underlay.h"

namespace {
// The hole is fitted this far inside the frame. The fit's margin is a few metres, less than a
// pixel in a thumbnail of a hole that spreads far (a pasted area well away from the rest): its
// outermost markers landed on the frame, an area there cut off by it.
constexpr std::int32_t kFitInset = 2;
}  // namespace

void CThumbnail::Draw(CDrawSurface& surface, bool current, const CPlanUnderlay* underlay) {
  // Without a reference of its own, the hole's markers show north up around their middle.
  FitHoleFrame(transform, *hole, nullptr, nullptr, EmptyHoleFraming::NotFitted,
               {rectangle.left + kFitInset, rectangle.top + kFitInset,
                rectangle.right - kFitInset, rectangle.bottom - kFitInset});
  surface.SelectPen(selected ? kSelectedFrameColour : kBackgroundColour);
  surface.SelectBrush(kBackgroundColour);
  surface.Rectangle(rectangle);
  surface.SetClip(ClipAround(rectangle));
  // An empty hole has nothing to show: only the frame and number.
  if (transform.IsValid()) {
    if (underlay) {
      // Inside the frame, which shows the selection.
      underlay->DrawUnder(
          surface, transform,
          {rectangle.left + 1, rectangle.top + 1, rectangle.right - 1, rectangle.bottom - 1});
    }
    // The places the fit worked out: the markers are not projected a second time.
    const std::vector<SPlaced>& places = transform.Places();
    for (const MarkerType type : kMarkerTypes) {
      // A thumbnail never shows the reference and target markers.
      if (type == MarkerType::Ref || type == MarkerType::Tgt) continue;
      const SRgb colour = MarkerTypeInfo(type).colour;
      surface.SelectPen(colour);
      surface.SelectBrush(colour);
      std::size_t at = transform.FirstPlaceOfType(type);
      for (const auto& set : hole->GetTypeList(type)->sets) {
        const auto count = static_cast<std::size_t>(set->GetCount());
        if (at + count > places.size()) break;
        const std::span<const SPlaced> placed(places.data() + at, count);
        at += count;
        if (set->displayMode == DisplayMode::Individual ||
            set->displayMode == DisplayMode::Joined) {
          DrawPointSet(surface, *set, placed);
        } else if (set->displayMode == DisplayMode::FloodFilled) {
          DrawAreaSet(surface, placed);
        }
      }
    }
  }
  surface.RemoveClip();
  const STextStyle style{current ? kCurrentNumberColour : kBlack, false, kBackgroundColour};
  surface.CentredText(rectangle, std::to_string(index + 1), TextPlacement::Centre, style);
}

void CThumbnail::DrawPointSet(CDrawSurface& surface, const CMarkerSet& set,
                              std::span<const SPlaced> placed) {
  const bool joined = set.displayMode == DisplayMode::Joined;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const SPoint p = transform.PixelOf(placed[k]);
    if (joined && k > 0) {
      surface.MoveTo(lastPoint);
      surface.LineTo(p);
    } else {
      surface.MoveTo(p);
    }
    surface.LineTo({p.x + 1, p.y});
    lastPoint = p;
  }
  // As in the course view, only a joined set closes into a ring.
  if (set.IsClosedRing() && !placed.empty()) {
    surface.MoveTo(lastPoint);
    surface.LineTo(transform.PixelOf(placed.front()));
  }
}

void CThumbnail::DrawAreaSet(CDrawSurface& surface, std::span<const SPlaced> placed) {
  points.clear();
  for (const SPlaced& place : placed) points.push_back(transform.PixelOf(place));
  surface.Polygon(points);
}
