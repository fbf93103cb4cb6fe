#pragma once

#include <memory>
#include <string>

#include "document/update_hint.h"

class CHole;
class CUndoAction;

// When the picture is painted again after an edit.
enum class EditRepaint {
  // Only when the edit entered the history.
  WhenKept,
  // Also when nothing was kept: what the picture shows changed anyway (the selection emptied, a
  // drag's feedback left on it).
  Always,
};

// What the pointer tools and the marker commands reach of the course view and its document:
// the hole being edited, the one way an edit enters the history, and a fresh picture.
class CMarkerEditHost {
 public:
  virtual ~CMarkerEditHost() = default;

  // The current hole; nullptr when the course has no holes.
  virtual CHole* CurrentHole() = 0;
  // The document shows all holes at once.
  virtual bool IsWholeCourse() const = 0;
  // Pushes the edit as one undo step (the redo stack emptied), tells every view with the hint
  // and paints the picture again, with the marker read-out of the selection as the command left
  // it (a command that empties the selection does so first). An absent action or an empty group
  // is not kept: nobody is told, and the picture is painted again only as `repaint` says. True
  // when kept.
  virtual bool CommitEdit(std::unique_ptr<CUndoAction> action,
                          EditRepaint repaint = EditRepaint::WhenKept,
                          UpdateHint hint = UpdateHint::ViewEdit) = 0;
  // The whole picture is painted again without an edit (the selection changed), and the marker
  // read-out shows the selection; feedback drawn on it so far goes with it.
  virtual void Redraw() = 0;
  // Says in the status bar why a tool or command did nothing.
  virtual void ShowStatusMessage(const std::string& text) = 0;
};
