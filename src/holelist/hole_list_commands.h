#pragma once

#include <cstdint>

#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "platform/pixel_geometry.h"
#include "platform/pointer_keys.h"

class CFileDialogs;
class CHolmarkDoc;
class CSettingsBackend;
class CThumbnailList;

// What the hole list reaches besides its own window.
struct SHoleListServices {
  CHolmarkDoc& document;
  CClipboard& clipboard;
  CDragSource& dragSource;
  CFileDialogs& dialogs;
  CSettingsBackend& settings;
};

// The edits on whole holes that the hole list offers: insert, delete, copy, paste, export, and
// moving or copying holes by drag and drop, also between two running editors. Every edit goes
// through the course's hole operations and leaves one entry on the document's history.
class CHoleListCommands {
 public:
  // The strips at the top and bottom of the pane where a drag scrolls the list.
  static constexpr std::int32_t kScrollZone = 20;
  // How far the pointer may wander from the press before the press becomes a drag.
  static constexpr std::int32_t kDragThreshold = 3;

  CHoleListCommands(const SHoleListServices& services, CThumbnailList& list);

  // An empty hole in the current hole's place; it becomes current.
  void InsertHole();
  // The holes of every selected thumbnail, as one entry on the history.
  void DeleteSelectedHoles();

  // The current hole can go to the clipboard once it has a reference marker.
  bool CanCopy() const;
  void Copy();
  bool CanPaste() const;
  // The current hole takes the copied hole's name, markers and target; it keeps its comment and
  // its offset becomes zero.
  void Paste();
  bool CanExport() const;
  // Asks for a file and writes the selected holes there as a course of their own.
  void ExportSelectedHoles();

  // A pointer move with the button down: when it has gone far enough from the press and is on
  // a thumbnail, drags the selected holes and returns true once the drag is over.
  bool DragFrom(SPoint p);

  // Drop target. The answer says what a drop here would do.
  DropEffect DragOver(SPoint p, SPointerKeys keys, const CTransferData& data);
  // Repeats the last drag over while the pointer rests, so that the list keeps scrolling.
  void RepeatDragOver();
  void DragLeave();
  // Inserts the dragged holes at the gap under the pointer; the effect answered for the last
  // drag over, or None when the drop was refused.
  DropEffect Drop(SPoint p, const CTransferData& data);

 private:
  bool IsDragStart(SPoint p) const;
  // One automatic scroll step towards the zone the pointer is in; false when there was none.
  bool ScrollForDrag(SPoint p);
  DropEffect AnswerDragOver(SPoint p);

  SHoleListServices services;
  CThumbnailList& list;
  // The last drag over: its keys, whether its data offered the drag format, and the answer.
  SPointerKeys dragKeys;
  bool dragOffered = false;
  DropEffect lastEffect = DropEffect::None;
};
