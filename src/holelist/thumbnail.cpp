#include "holelist/thumbnail.h"

#include <string>
#include <vector>

#include "model/hole.h"
#include "view/draw_layout.h"

void CThumbnail::Draw(CDrawSurface& surface, bool current) {
  transform.FitHole(*hole, rectangle);
  surface.SelectPen(selected ? kSelectedFrameColour : kBackgroundColour);
  surface.SelectBrush(kBackgroundColour);
  surface.Rectangle(rectangle);
  surface.SetClip(ClipAround(rectangle));
  // Without a reference the hole cannot be placed: only the frame and number show.
  if (transform.IsValid()) {
    for (int type = Fway; type <= Tee; ++type) {
      const SRgb colour = MarkerTypeInfo(type).colour;
      surface.SelectPen(colour);
      surface.SelectBrush(colour);
      for (const auto& set : hole->GetTypeList(type)->sets) {
        if (set->displayMode == Individual || set->displayMode == Joined) {
          DrawPointSet(surface, *set);
        } else if (set->displayMode == FloodFilled) {
          DrawAreaSet(surface, *set);
        }
      }
    }
  }
  surface.RemoveClip();
  const STextStyle style{current ? kCurrentNumberColour : kBlack, false, kBackgroundColour};
  surface.CentredText(rectangle, std::to_string(index + 1), TextPlacement::Centre, style);
}

void CThumbnail::DrawPointSet(CDrawSurface& surface, const CMarkerSet& set) {
  const bool joined = set.displayMode == Joined;
  for (std::size_t k = 0; k < set.markers.size(); ++k) {
    const SPoint p = transform.ToPixel(set.markers[k]);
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
  if (set.IsClosedRing() && !set.markers.empty()) {
    surface.MoveTo(lastPoint);
    surface.LineTo(transform.ToPixel(set.markers.front()));
  }
}

void CThumbnail::DrawAreaSet(CDrawSurface& surface, const CMarkerSet& set) {
  std::vector<SPoint> points;
  points.reserve(set.markers.size());
  for (const auto& marker : set.markers) points.push_back(transform.ToPixel(marker));
  surface.Polygon(points);
}
