#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "view/plan_underlay.h"

class CImageryLayer;
struct SViewMapping;

// Imagery layers drawn under a plan, the first at the bottom. On the screen each layer gives
// what it has at once and fills in later; a picture for paper or a file waits for the whole
// picture, up to a deadline. Bands of one picture drawn on several threads take turns.
class CImageryUnderlay : public CPlanUnderlay {
 public:
  struct SShownLayer {
    CImageryLayer* layer = nullptr;
    double opacity = 1;
  };

  explicit CImageryUnderlay(std::vector<SShownLayer> layers) : layers(std::move(layers)) {}
  // Waits for every layer's whole picture until the deadline.
  CImageryUnderlay(std::vector<SShownLayer> layers, std::chrono::steady_clock::time_point deadline)
      : layers(std::move(layers)), deadline(deadline) {}

  void DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                 const SRect& client) const override;

 private:
  std::vector<SShownLayer> layers;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  mutable std::mutex turns;
};

// The imagery's mapping of a fitted view: the transform's own pixel map.
SViewMapping ImageryMappingOf(const CHoleTransform& transform);
