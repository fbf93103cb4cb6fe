/*
 * Keeps a vertical strip of hole thumbnails with a drop gap above each and one below the last, and
 * handles its layout, scrolling, painting and selection. Rebuild makes the objects, Layout gives
 * them rectangles in client pixels with the scroll position already subtracted, and hit tests and
 * painting work from those rectangles. A change of position therefore needs a Layout(true) after
 * it. Update answers document changes with either a scroll or a full rebuild. Pointers to
 * thumbnails and gaps last until the next rebuild.
 */
#include "holelist/thumbnail_list.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "document/update_hint.h"
#include "model/course.h"
#include "platform/scroll_code.h"
#include "view/draw_layout.h"
#include "view/hole_transform.h"

void SListScrollBar::SetPosition(std::int32_t value) {
  // The minimum is applied last, so a page longer than the range gives the minimum. With 0 to 1000
  // and a page of 300, a request for 900 becomes 701.
  position = std::max(minimum, std::min(value, maximum - page + 1));
}

void CThumbnailList::Rebuild(CCourse& course) {
  // The pictures of holes that stay in the course go with them: a hole unchanged is not drawn
  // again, wherever it went in the list.
  std::unordered_map<const CHole*, std::unique_ptr<CThumbnail>> before;
  for (auto& thumbnail : thumbnails) before.emplace(thumbnail->hole, std::move(thumbnail));
  thumbnails.clear();
  gaps.clear();
  for (std::int32_t i = 0; i < course.GetHoleCount(); ++i) {
    CHole& hole = *course.GetHole(i);
    auto& made = thumbnails.emplace_back(std::make_unique<CThumbnail>(i, hole));
    if (const auto old = before.find(&hole); old != before.end()) {
      // Only the picture and the fit are carried over; the new thumbnail starts unselected.
      made->kept = std::move(old->second->kept);
      made->transform = std::move(old->second->transform);
    }
    gaps.push_back(std::make_unique<CThumbnailGap>(i));
  }
  // Three holes have gaps 0 to 3; a drop at gap 3 appends.
  gaps.push_back(std::make_unique<CThumbnailGap>(course.GetHoleCount()));
}

void CThumbnailList::RebuildAroundCurrentHole(CCourse& course) {
  const std::int32_t position = scrollBar.position;
  Rebuild(course);
  // Unscrolled, because UpdateScrollRange takes the last gap's bottom as the list's full height.
  // That call also zeroes the position, so the old one is put back afterwards, clamped to the new
  // range, and laid out again.
  Layout(false);
  UpdateScrollRange();
  scrollBar.SetPosition(position);
  Layout(true);
  const std::int32_t current = course.ClampCurrentHole();
  if (current < static_cast<std::int32_t>(thumbnails.size())) {
    thumbnails[static_cast<std::size_t>(current)]->selected = true;
  }
  ScrollIntoView(current);
  shownCurrentHole = current;
}

void CThumbnailList::Layout(bool withScrolling) {
  if (gaps.size() <= thumbnails.size()) return;
  const std::int32_t w = client.Width();
  const std::int32_t t = ThumbnailHeight();
  SRect gap{0, 0, w, kGapHeight};
  SRect thumb{0, kGapHeight, w, kGapHeight + t};
  const auto count = static_cast<std::int64_t>(thumbnails.size());
  const std::int64_t listHeight =
      kGapHeight * static_cast<std::int64_t>(gaps.size()) + std::int64_t{t} * count;
  // A list that fits the pane ignores the position and starts at the top.
  if (withScrolling && client.Height() < listHeight) {
    gap.top -= scrollBar.position;
    gap.bottom -= scrollBar.position;
    thumb.top -= scrollBar.position;
    thumb.bottom -= scrollBar.position;
  }
  if (thumbnails.empty()) {
    // With no holes the one gap fills the pane, so a drop anywhere in it inserts at index 0.
    gaps.front()->rectangle = client;
    return;
  }
  for (std::size_t i = 0; i < thumbnails.size(); ++i) {
    gaps[i]->rectangle = gap;
    gap.top += t + kGapHeight;
    gap.bottom += t + kGapHeight;
    thumbnails[i]->rectangle = thumb;
    thumb.top += t + kGapHeight;
    thumb.bottom += t + kGapHeight;
  }
  gaps.back()->rectangle = gap;
}

// Needs a layout made at the present position, as the thumbnail's distance from the pane's edge is
// added to that position.
void CThumbnailList::ScrollIntoView(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(thumbnails.size())) return;
  const SRect& shown = thumbnails[static_cast<std::size_t>(index)]->rectangle;
  const std::int32_t room = client.Height() - kGapHeight;
  std::int32_t next = scrollBar.position;
  if (shown.top < kGapHeight || shown.Height() + 2 * kGapHeight > client.Height()) {
    // Also the case for a thumbnail too tall to fit with both gaps: its top then takes precedence.
    next += shown.top - kGapHeight;
  } else if (shown.bottom > room) {
    // In a pane 400 high with gaps of 10, room is 390: a thumbnail ending at 450 scrolls the list
    // by 60, just enough to show the gap below it.
    next += shown.bottom - room;
  }
  if (next == scrollBar.position) return;
  scrollBar.SetPosition(next);
  Layout(true);
}

void CThumbnailList::UpdateScrollRange() {
  scrollBar.minimum = 0;
  scrollBar.maximum = gaps.empty() ? 0 : gaps.back()->rectangle.bottom;
  scrollBar.page = client.Height();
  scrollBar.position = 0;
}

void CThumbnailList::Attach(CCourse& course) {
  Rebuild(course);
  Layout(true);
  UpdateScrollRange();
  // Noted as shown without scrolling, so a Hole update scrolls just when another hole becomes
  // current.
  shownCurrentHole = course.ClampCurrentHole();
}

bool CThumbnailList::Update(UpdateHint hint, CCourse& course) {
  switch (hint) {
    case UpdateHint::Hole:
    case UpdateHint::ViewEdit:
      // A hole made current by a click, the keys or another pane comes into view; the list
      // stays where it is while the current hole does.
      if (course.ClampCurrentHole() != shownCurrentHole) {
        shownCurrentHole = course.ClampCurrentHole();
        ScrollIntoView(shownCurrentHole);
      }
      return true;
    case UpdateHint::Course:
    case UpdateHint::UndoRedo:
      // The set or order of holes may have changed, which the existing thumbnails and gaps cannot
      // follow.
      RebuildAroundCurrentHole(course);
      return true;
    default:
      return false;
  }
}

void CThumbnailList::Resize(std::int32_t width, std::int32_t height) {
  client = {0, 0, width, height};
  // The list returns to its top at once, so the layout and the range agree.
  scrollBar.position = 0;
  Layout(true);
  UpdateScrollRange();
}

void CThumbnailList::Scroll(std::int32_t code, std::int32_t trackPosition) {
  const std::int32_t range = scrollBar.maximum - scrollBar.minimum;
  const std::int32_t position = scrollBar.position;
  std::int32_t next = position;
  switch (code) {
    case LineUp:
      // Steps are shares of the whole list, not of the pane: a range of 2000 gives 200 a line and
      // 500 a page.
      next = std::max(scrollBar.minimum, position + TruncatePixel(range * -0.1));
      break;
    case LineDown:
      next = std::min(scrollBar.maximum, position + TruncatePixel(range * 0.1));
      break;
    case PageUp:
      next = std::max(scrollBar.minimum, position + TruncatePixel(range * -0.25));
      break;
    case PageDown:
      next = std::min(scrollBar.maximum, position + TruncatePixel(range * 0.25));
      break;
    case ToTop:
      next = scrollBar.minimum;
      break;
    case ToBottom:
      next = scrollBar.maximum;
      break;
    case ThumbPosition:
    case ThumbTrack:
      next = trackPosition;
      break;
    default:
      break;
  }
  scrollBar.SetPosition(next);
  Layout(true);
}

void CThumbnailList::Paint(CDrawSurface& surface, CCourse& course) {
  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
  Paint(surface, course, {-kFar, -kFar, kFar, kFar});
}

void CThumbnailList::Paint(CDrawSurface& surface, CCourse& course, const SRect& area) {
  surface.SelectFont(TenPointBoldFont(surface.PixelsPerInchY()));
  const std::int32_t current = course.ClampCurrentHole();
  for (const auto& thumbnail : thumbnails) {
    // Thumbnails scrolled out of view cost as much as those in it: a big course has tens of
    // thousands of markers in every hole.
    if (thumbnail->rectangle.Intersect(area).IsEmpty()) continue;
    thumbnail->Draw(surface, thumbnail->index == current, underlay);
  }
  if (dragPoint) DrawGaps(surface);
}

void CThumbnailList::DrawGaps(CDrawSurface& surface) const {
  constexpr SRgb kDropGapColour{0, 255, 0};
  constexpr SRgb kWhite{255, 255, 255};
  for (const auto& gap : gaps) {
    const bool hot = dragPoint && gap->rectangle.Contains(*dragPoint);
    // Gaps away from the pointer are painted white, which wipes the colour from the one it has
    // just left.
    surface.SelectPen(hot ? kDropGapColour : kWhite);
    surface.SelectBrush(hot ? kDropGapColour : kWhite);
    surface.Rectangle(gap->rectangle);
  }
}

void CThumbnailList::Press(SPoint p) {
  pressPoint = p;
  dragPending = true;
}

CThumbnail* CThumbnailList::ThumbnailAt(SPoint p) const {
  for (const auto& thumbnail : thumbnails) {
    if (thumbnail->rectangle.Contains(p)) return thumbnail.get();
  }
  return nullptr;
}

CThumbnailGap* CThumbnailList::GapAt(SPoint p) const {
  for (const auto& gap : gaps) {
    if (gap->rectangle.Contains(p)) return gap.get();
  }
  return nullptr;
}

SClickResult CThumbnailList::Click(SPoint p, bool shift, bool ctrl, std::int32_t currentHole) {
  // Cleared before the hit test, so a click beside the thumbnails ends the pending drag too.
  dragPending = false;
  const CThumbnail* clicked = ThumbnailAt(p);
  if (!clicked) return {};
  SClickResult result{true, clicked->index, {}};
  const std::int32_t b = clicked->index;
  const std::int32_t lo = std::min(currentHole, b);
  const std::int32_t hi = std::max(currentHole, b);
  for (const auto& thumbnail : thumbnails) {
    const std::int32_t i = thumbnail->index;
    bool set = false;
    // With hole 2 current and only 3 selected, a shift click on 5 selects and redraws 2, 4 and 5.
    if (shift) {
      // A range from the current hole joins the selection.
      set = lo <= i && i <= hi && !thumbnail->selected;
      if (set) thumbnail->selected = true;
    } else if (ctrl) {
      set = i == b;
      if (set) thumbnail->selected = !thumbnail->selected;
    } else if (i == b || thumbnail->selected) {
      // The clicked one is listed even if it was selected already, as its number changes colour
      // when it becomes current.
      set = true;
      thumbnail->selected = i == b;
    }
    if (set) result.redraw.push_back(i);
  }
  return result;
}

// An index that matches no thumbnail clears the selection; the result tells whether any thumbnail
// changed.
bool CThumbnailList::SelectAlone(std::int32_t index) {
  bool changed = false;
  for (const auto& thumbnail : thumbnails) {
    const bool selected = thumbnail->index == index;
    changed = changed || thumbnail->selected != selected;
    thumbnail->selected = selected;
  }
  return changed;
}

// Only names the action to take. The target is not limited to the course here: Up on hole 0 asks
// for -1.
SKeyAction CThumbnailList::KeyAction(ThumbnailKey key, bool wholeCourse, std::int32_t currentHole) {
  if (wholeCourse) return {SKeyAction::Ignore, 0};
  switch (key) {
    case ThumbnailKey::Up:
      return {SKeyAction::SelectHole, currentHole - 1};
    case ThumbnailKey::Down:
      return {SKeyAction::SelectHole, currentHole + 1};
    case ThumbnailKey::Insert:
      return {SKeyAction::InsertHoles, 0};
    case ThumbnailKey::Delete:
      return {SKeyAction::DeleteHoles, 0};
    case ThumbnailKey::Other:
      break;
  }
  return {SKeyAction::Default, 0};
}
