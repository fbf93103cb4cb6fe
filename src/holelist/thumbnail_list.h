#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "document/update_hint.h"
#include "holelist/thumbnail.h"
#include "platform/draw_surface.h"
#include "platform/pixel_geometry.h"

class CCourse;
class CPlanUnderlay;

// The hole list's vertical scroll bar: the position never passes maximum - page + 1.
struct SListScrollBar {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t page = 0;
  std::int32_t position = 0;

  void SetPosition(std::int32_t value);
  // Disabled, though still shown, when the whole list fits.
  bool IsEnabled() const { return page <= maximum - minimum; }
};

enum class ThumbnailKey { Up, Down, Insert, Delete, Other };

// What a key press in the hole list asks for.
struct SKeyAction {
  enum Kind {
    // Swallowed: the list ignores keys in whole-course mode.
    Ignore,
    // Left to the default handling.
    Default,
    // Make the hole at index current (SelectHole clamps it into the course).
    SelectHole,
    InsertHoles,
    DeleteHoles,
  };
  Kind kind = Ignore;
  std::int32_t index = 0;
  friend bool operator==(const SKeyAction&, const SKeyAction&) = default;
};

// The outcome of a click: the hole to make current, the thumbnails whose selection state was
// set (to be drawn again at once), or no hit at all.
struct SClickResult {
  bool hit = false;
  std::int32_t hole = 0;
  std::vector<std::int32_t> redraw;
};

// The hole list pane without its window: a column of thumbnails with gaps between them, its
// scrolling, its drawing and its selection.
class CThumbnailList {
 public:
  static constexpr std::int32_t kGapHeight = 15;

  std::vector<std::unique_ptr<CThumbnail>> thumbnails;
  std::vector<std::unique_ptr<CThumbnailGap>> gaps;
  SRect client;
  SPoint pressPoint;
  bool dragPending = false;
  SListScrollBar scrollBar;
  // Above 0 while an automatic scroll step during a drag has to wait for the timer.
  std::int32_t scrollCountdown = 0;
  // The current hole when the list was last told of a change; another one is scrolled to.
  std::int32_t shownCurrentHole = 0;
  // Where the pointer is while holes are dragged over the pane; the gaps then show where a
  // drop would go.
  std::optional<SPoint> dragPoint;
  // Drawn under each thumbnail's markers (the imagery); none by default.
  const CPlanUnderlay* underlay = nullptr;

  // One thumbnail and one gap per hole, plus the gap below the last; the selection is lost.
  void Rebuild(CCourse& course);
  // Rebuilds after the hole list changed: the list keeps its place as far as its new length
  // allows, and the current hole, alone selected, is in view.
  void RebuildAroundCurrentHole(CCourse& course);
  void Layout(bool withScrolling);
  // Back to the top, with the whole list as the range.
  void UpdateScrollRange();

  // The first update after the document is attached.
  void Attach(CCourse& course);
  // Reacts to an update hint of the document; true when the pane must be repainted.
  bool Update(UpdateHint hint, CCourse& course);
  void Resize(std::int32_t width, std::int32_t height);
  // A scroll-bar event by the platform's scroll codes, with the bar's track position.
  void Scroll(std::int32_t code, std::int32_t trackPosition);
  // Scrolls the least that shows the whole thumbnail with the gaps around it, or its top when
  // the pane is too short for it.
  void ScrollIntoView(std::int32_t index);

  // Every thumbnail, and the gaps while something is dragged over the pane.
  void Paint(CDrawSurface& surface, CCourse& course);
  // The same for the thumbnails that reach into the area, such as the part of the pane in
  // view: a thumbnail out of it is neither fitted nor drawn.
  void Paint(CDrawSurface& surface, CCourse& course, const SRect& area);
  // The gap under the drag point green, every other gap white.
  void DrawGaps(CDrawSurface& surface) const;

  void Press(SPoint p);
  SClickResult Click(SPoint p, bool shift, bool ctrl, std::int32_t currentHole);
  // Frames the thumbnail at index alone; true when any thumbnail's frame changed.
  bool SelectAlone(std::int32_t index);
  static SKeyAction KeyAction(ThumbnailKey key, bool wholeCourse, std::int32_t currentHole);

  // The thumbnail under a point: left and top edges inside, right and bottom outside.
  CThumbnail* ThumbnailAt(SPoint p) const;
  CThumbnailGap* GapAt(SPoint p) const;
  std::int32_t ThumbnailHeight() const { return client.Width() * 8 / 5; }
};
