#pragma once

// The modifier keys held during a pointer event or a drag: in the course view they choose how a
// click selects, in the hole list also whether a drop copies or moves.
struct SPointerKeys {
  bool shift = false;
  bool ctrl = false;
  // Space is held: the left button drags the view instead of working through the tool.
  bool space = false;

  // Ctrl held lets the pointer go where it is, caught by no marker, for as long as it is held.
  bool SnapsToMarkers() const { return !ctrl; }
};
