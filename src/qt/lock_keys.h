#pragma once

#include <optional>

struct SLockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The Caps, Num and Scroll Lock states where the window system tells them (X11 through XKB);
// nothing on platforms that do not (offscreen, Wayland).
std::optional<SLockKeys> ReadLockKeys();
