#pragma once

#include <cstdint>
#include <vector>

#include "platform/view_window.h"

// The scroll bars as the course view last showed them.
struct ShownBars {
  bool visible;
  std::int32_t horizontal;
  std::int32_t vertical;
  friend bool operator==(const ShownBars&, const ShownBars&) = default;
};

// The course view's window: counts the redraws asked for and keeps the scroll bars shown.
class FakeViewWindow : public CViewWindow {
 public:
  int redraws = 0;
  std::vector<ShownBars> bars;

  void Redraw() override { ++redraws; }
  void ShowScrollBars(bool visible, std::int32_t h, std::int32_t v) override {
    bars.push_back({visible, h, v});
  }
};
