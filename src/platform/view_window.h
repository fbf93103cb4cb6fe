#pragma once

#include <cstdint>

#include "platform/pixel_geometry.h"

// The window that shows the course view's picture, with its two scroll bars.
class CViewWindow {
 public:
  virtual ~CViewWindow() = default;

  // Asks for the whole picture to be painted again; the paint follows later.
  virtual void Redraw() = 0;
  // Shows both scroll bars with their thumbs at the given positions (0 at the left or top end,
  // 100 at the other), or hides both; the client area shrinks while they are shown.
  virtual void ShowScrollBars(bool visible, std::int32_t horizontal, std::int32_t vertical) = 0;
  // The part of the window the picture takes now, without the scroll bars shown; the next paint
  // fills it.
  virtual SRect ClientRect() const = 0;
};
