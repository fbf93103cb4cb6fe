#pragma once

#include "model/marker_type_list.h"

class CHole;

// The target of a hole as an edit found it: whether the user placed it, and the target markers
// themselves with their identities. Undo puts it back as it was instead of placing the
// automatic target again, which would land elsewhere when the greens' order changed meanwhile.
class CTargetState {
 public:
  explicit CTargetState(const CHole& hole);
  CTargetState(const CTargetState&) = delete;
  CTargetState& operator=(const CTargetState&) = delete;

  bool targetSet = false;
  CMarkerTypeList targets;
};
