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

SRect Inset(const SRect& r) {
  return {r.left + kFitInset, r.top + kFitInset, r.right - kFitInset, r.bottom - kFitInset};
}
}  // namespace

void CThumbnail::Draw(CDrawSurface& surface, bool current, const CPlanUnderlay* underlay) {
  // Without a reference of its own, the hole's markers show north up around their middle.
  FitHoleFrame(transform, *hole, nullptr, nullptr, EmptyHoleFraming::NotFitted, Inset(rectangle));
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
    if (!ShowKept(surface)) DrawMarkers(surface, rectangle);
  }
  surface.RemoveClip();
  const STextStyle style{current ? kCurrentNumberColour : kBlack, false, kBackgroundColour};
  surface.CentredText(rectangle, std::to_string(index + 1), TextPlacement::Centre, style);
}

bool CThumbnail::ShowKept(CDrawSurface& surface) {
  const SRect area{0, 0, rectangle.Width(), rectangle.Height()};
  const SRect clip = ClipAround(area);
  if (!kept.picture || kept.width != area.Width() || kept.height != area.Height()) {
    kept = {surface.KeepPicture(clip.Width(), clip.Height()), nullptr, 0, area.Width(),
            area.Height()};
  }
  if (!kept.picture) return false;
  if (kept.hole != hole || kept.revision != hole->Revision()) {
    FitHoleFrame(transform, *hole, nullptr, nullptr, EmptyHoleFraming::NotFitted, Inset(area));
    {
      const std::unique_ptr<CDrawSurface> on = kept.picture->Draw();
      on->SetClip(clip);
      DrawMarkers(*on, area);
      on->RemoveClip();
    }
    kept.hole = hole;
    kept.revision = hole->Revision();
  }
  surface.DrawImage(kept.picture->Pixels(),
                    SImageTransform::Translation(rectangle.left, rectangle.top), 1);
  return true;
}

void CThumbnail::DrawMarkers(CDrawSurface& surface, const SRect& framed) {
  // Straight from the markers as the fit maps them: a thumbnail is drawn once per change of its
  // hole and keeps no places.
  toPixel = transform.PixelMap();
  const SRect area = ClipAround(framed);
  // A thumbnail never shows the reference and target markers.
  const auto shown = [](MarkerType type) {
    return type != MarkerType::Ref && type != MarkerType::Tgt;
  };
  std::size_t markers = 0;
  for (const MarkerType type : kMarkerTypes) {
    if (shown(type)) markers += static_cast<std::size_t>(hole->GetTypeList(type)->MarkerCount());
  }
  cover = !surface.IsRecordedImage() && CPixelCover::IsDense(markers, area) ? &pixelCover : nullptr;
  for (const MarkerType type : kMarkerTypes) {
    if (!shown(type)) continue;
    const SRgb colour = MarkerTypeInfo(type).colour;
    surface.SelectPen(colour);
    surface.SelectBrush(colour);
    if (cover) cover->Reset(area);
    for (const auto& set : hole->GetTypeList(type)->sets) {
      if (set->displayMode == DisplayMode::Individual ||
          set->displayMode == DisplayMode::Joined) {
        DrawPointSet(surface, *set);
      } else if (set->displayMode == DisplayMode::FloodFilled) {
        DrawAreaSet(surface, *set);
      }
    }
  }
}

void CThumbnail::DrawPointSet(CDrawSurface& surface, const CMarkerSet& set) {
  const bool joined = set.displayMode == DisplayMode::Joined;
  for (std::size_t k = 0; k < set.markers.size(); ++k) {
    const SPoint p = toPixel(set.markers[k]);
    // On the pixel of the marker before: its dot is there, and a line between them is none.
    if (cover && k > 0 && p == lastPoint) continue;
    // A line of a pixel's step draws its first pixel, which the dot there covers.
    const bool line = joined && k > 0 && !(cover && IsWithinAPixel(lastPoint, p));
    const bool dot = !cover || cover->Cover(p);
    if (line) {
      surface.MoveTo(lastPoint);
      surface.LineTo(p);
    } else if (dot) {
      surface.MoveTo(p);
    }
    if (dot) surface.LineTo({p.x + 1, p.y});
    lastPoint = p;
  }
  // As in the course view, only a joined set closes into a ring.
  if (set.IsClosedRing() && !set.markers.empty()) {
    surface.MoveTo(lastPoint);
    surface.LineTo(toPixel(set.markers.front()));
  }
}

void CThumbnail::DrawAreaSet(CDrawSurface& surface, const CMarkerSet& set) {
  points.clear();
  for (const CMarker& marker : set.markers) {
    const SPoint p = toPixel(marker);
    // Corners on one pixel make an edge of no length, which neither fills nor outlines.
    if (cover && !points.empty() && points.back() == p) continue;
    points.push_back(p);
  }
  surface.Polygon(points);
}
