#include "view/snap_mark.h"

#include <algorithm>

#include "view/hole_drawing.h"
#include "view/rubber_figure.h"
#include "view/snap_index.h"

std::int32_t CSnapMark::HalfSizeFor(std::int32_t symbolSize) {
  // As wide as the radius that caught the pointer, and always clear of the selection box.
  return std::max(CSnapIndex::kSnapRadius, symbolSize + 3);
}

void CSnapMark::Show(std::optional<SPoint> at, std::int32_t halfSize, CDrawSurface& feedback) {
  if (at == shown && (!at || halfSize == shownHalf)) return;
  const CInvertedPen pen(feedback);
  if (shown) Draw(*shown, shownHalf, feedback);
  shown = at;
  shownHalf = halfSize;
  if (shown) Draw(*shown, shownHalf, feedback);
}

void CSnapMark::Draw(SPoint at, std::int32_t half, CDrawSurface& feedback) const {
  DrawBoxOutline(feedback, at, half);
}
