#pragma once

#include <string>

#include "document/update_hint.h"

// The windows around the document: its views and the main window showing its title.
class CDocumentHost {
 public:
  virtual ~CDocumentHost() = default;

  // Every view of the document has been told of the change: the windows around follow it (the
  // states of the commands).
  virtual void ViewsUpdated(UpdateHint hint) = 0;
  // The document title changed; the main window's caption shows it.
  virtual void TitleChanged(const std::string& title) = 0;
  // The course gained unsaved changes, or lost them by a save: the caption marks them.
  virtual void ModifiedChanged(bool modified) = 0;
  // A short report of what a command did, in the main window's status bar.
  virtual void ShowStatusMessage(const std::string& text) = 0;
  // Asks the main window to close once the current command is done.
  virtual void PostCloseRequest() = 0;
  // The document's own course was written to its file and has no unsaved changes left.
  virtual void CourseSaved() {}
};
