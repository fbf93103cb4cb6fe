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

// The course view's window, 400 by 300 pixels: counts the redraws asked for and keeps the
// scroll bars shown, which take `barExtent` pixels off the picture's right and bottom edges
// while they show.
class FakeViewWindow : public CViewWindow {
 public:
  int redraws = 0;
  std::vector<ShownBars> bars;
  std::int32_t barExtent = 0;

  void Redraw() override { ++redraws; }
  void ShowScrollBars(bool visible, std::int32_t h, std::int32_t v) override {
    bars.push_back({visible, h, v});
    barsShown = visible;
  }
  SRect ClientRect() const override {
    const std::int32_t bar = barsShown ? barExtent : 0;
    return {0, 0, 400 - bar, 300 - bar};
  }

 private:
  bool barsShown = false;
};
