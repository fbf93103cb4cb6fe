#pragma once

#include <memory>

#include "platform/document_host.h"

class CHole;
class CUndoAction;

// What the pointer tools and the marker commands reach of the course view and its document:
// the hole being edited, the one way an edit enters the history, and a fresh picture.
class CMarkerEditHost {
 public:
  virtual ~CMarkerEditHost() = default;

  // The current hole; nullptr when the course has no holes.
  virtual CHole* CurrentHole() = 0;
  virtual bool IsWholeCourse() const = 0;
  // Pushes the edit as one undo step (the redo stack emptied) and tells every view with the
  // hint; false, and nothing told, when the action is absent or an empty group.
  virtual bool Commit(std::unique_ptr<CUndoAction> action, UpdateHint hint = HintViewEdit) = 0;
  // The whole picture is painted again; feedback drawn on it so far goes with it.
  virtual void Redraw() = 0;
};
