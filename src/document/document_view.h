#pragma once

#include "document/update_hint.h"

// A pane that shows the document and is told of every change.
class CDocumentView {
 public:
  virtual ~CDocumentView() = default;
  virtual void OnUpdate(UpdateHint hint) = 0;
};
