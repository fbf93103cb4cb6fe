#pragma once

#include <cstdint>

// The events of a scroll bar, as the platform numbers them. Up means left on a horizontal bar.
enum ScrollCode : std::int32_t {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  ToTop = 6,
  ToBottom = 7,
  EndScroll = 8,
};
