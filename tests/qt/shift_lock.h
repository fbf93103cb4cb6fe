#pragma once

// Keeps Shift down on the X display for every program on it while it lives, as a user holding
// the key would. Xlib's names stay inside its source file: they clash with Qt's and gtest's.
class ShiftHeld {
 public:
  ShiftHeld();
  ~ShiftHeld();
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;
};
