#pragma once

#include "document/update_hint.h"

// What shows the document and is told of every change (the panes' logic, the check panel,
// autosave), as the document's list of views has it.
class CDocumentView {
 public:
  virtual ~CDocumentView() = default;
  // The document changed as the hint says.
  virtual void OnUpdate(UpdateHint hint) = 0;
};
