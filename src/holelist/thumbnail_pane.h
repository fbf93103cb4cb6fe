#pragma once

#include <cstdint>
#include <vector>

#include "app/command_target.h"
#include "document/document_view.h"
#include "document/update_hint.h"
#include "holelist/hole_list_commands.h"
#include "holelist/thumbnail_list.h"
#include "platform/pointer_keys.h"

class CDrawSurface;
class CHoleListWindow;

// The hole list pane without its window: the thumbnail column reacting to the document's
// hints, the pointer, the keys, the timer and drops, and the commands on whole holes. The
// document tells it every change, and it shows the window again when the list changed; the
// window turns its events into these calls and repaints after each of them.
class CThumbnailPane : public CDocumentView, public CCommandTarget {
 public:
  // The timer that paces automatic scrolling during a drag.
  static constexpr std::int32_t kTimerMs = 100;

  CThumbnailPane(const SHoleListServices& services, CHoleListWindow& window);

  CThumbnailList& List() { return list; }
  CHoleListCommands& Commands() { return commands; }

  // The first update once the document is attached.
  void OnInitialUpdate();
  // The list follows the change; the window shows it again when the list changed.
  void OnUpdate(UpdateHint hint) override;
  void OnSize(std::int32_t width, std::int32_t height);
  void OnVScroll(std::int32_t code, std::int32_t trackPosition);
  void OnPaint(CDrawSurface& surface);
  // Paints the thumbnails that reach into the area.
  void OnPaint(CDrawSurface& surface, const SRect& area);

  // The left button went down at p: the press waits for a drag or a click.
  void PointerPress(SPoint p);
  // The pointer moved to p. May run a whole drag of the selected holes before it returns. A move
  // without the left button means its release went unseen: no press is pending any more.
  void PointerMove(SPoint p, bool leftButtonDown);
  // The left button came up at p: a click, selecting by the keys held and making the clicked
  // hole current.
  void PointerRelease(SPoint p, SPointerKeys keys);
  // False when the key is left to the default handling.
  bool OnKeyDown(ThumbnailKey key);
  // Every kTimerMs.
  void OnTimer();

  DropEffect OnDragOver(SPoint p, SPointerKeys keys, const CTransferData& data);
  void OnDragLeave();
  DropEffect OnDrop(SPoint p, const CTransferData& data);

  // Copy, Paste and Export selected holes, and Paste height, which goes with Paste and has no
  // holes to work on; the window passes them on only while the hole list is the active pane.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, SCommandState& state) override;
  std::vector<int> CommandIds() const override;

 private:
  // Makes the hole current and records the change on the history.
  void SelectHole(std::int32_t index);

  SHoleListServices services;
  CHoleListWindow& window;
  CThumbnailList list;
  CHoleListCommands commands;
};
