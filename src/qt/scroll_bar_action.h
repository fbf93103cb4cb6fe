#pragma once

#include <QAbstractSlider>
#include <cstdint>

#include "platform/scroll_code.h"

// The scroll code of a scroll bar's action; EndScroll for actions that move nothing.
inline std::int32_t ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return LineDown;
    case QAbstractSlider::SliderPageStepSub:
      return PageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return PageDown;
    case QAbstractSlider::SliderToMinimum:
      return ToTop;
    case QAbstractSlider::SliderToMaximum:
      return ToBottom;
    case QAbstractSlider::SliderMove:
      return ThumbTrack;
    default:
      return EndScroll;
  }
}
