#pragma once

#include <optional>

#include "view/plan_underlay.h"

// Imagery as a plan asks it for the ground it covers; it draws nothing.
class FakeGroundUnderlay : public CPlanUnderlay {
 public:
  explicit FakeGroundUnderlay(std::optional<SGroundArea> ground) : ground(ground) {}
  void DrawUnder(CDrawSurface&, const CHoleTransform&, const SRect&) const override {}
  std::optional<SGroundArea> GroundToFrame() const override { return ground; }

  std::optional<SGroundArea> ground;
};
