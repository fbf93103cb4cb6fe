#pragma once

#include "model/hole.h"
#include "model/offset_history.h"

// A hole as an edit found it: its content with the markers' identities, and its offset values.
// The snapshot actions put it back with CHole::RestoreContent.
class CHoleSnapshot {
 public:
  explicit CHoleSnapshot(const CHole& hole) : content(hole), offset(hole.offset) {}
  CHoleSnapshot(const CHoleSnapshot&) = delete;
  CHoleSnapshot& operator=(const CHoleSnapshot&) = delete;

  const CHole content;
  const COffsetHistory offset;
};
