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
  // The middle of the bottom layer that can say where it lies, and how far it reaches (at most
  // kFramedHalfWidth: a tile service covers the world).
  std::optional<SGroundArea> GroundToFrame() const override;

  // The most of a layer's reach an empty hole is framed with, in metres.
  static constexpr double kFramedHalfWidth = 1000;

 private:
  std::vector<SShownLayer> layers;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  mutable std::mutex turns;
};

// The imagery's mapping of a fitted view: the transform's own pixel map.
SViewMapping ImageryMappingOf(const CHoleTransform& transform);
