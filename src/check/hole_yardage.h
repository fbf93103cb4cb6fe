#pragma once

#include <optional>

class CHole;
class CMarker;

// The distances a golfer's device shows for a hole, in metres, measured in the plane from the
// reference as the measure tool measures them.
struct SHoleYardage {
  // Counted from 1.
  int hole = 0;
  // From the reference to the target.
  double length = 0;
  // Where the line from the reference through the target enters the green, crosses its middle
  // (half-way between entering and leaving) and leaves it. None when the hole has no green
  // area or the line misses it.
  std::optional<double> greenFront = std::nullopt;
  std::optional<double> greenCentre = std::nullopt;
  std::optional<double> greenBack = std::nullopt;
  // The green measured to: its place among the hole's green sets, or -1.
  int greenSet = -1;
  // The hole has no target marker yet; the target is where the editor places the automatic
  // one, at the centre of the greens.
  bool automaticTarget = false;
};

// The hole's target: its first target marker, or without one the centre of its green markers,
// where the automatic target goes. False when it has neither. Takes no marker identity.
bool FindHoleTarget(const CHole& hole, CMarker& target, bool& automatic);

// The yardage of a hole with a reference and a target; of several green areas, the one
// nearest the target is measured.
std::optional<SHoleYardage> MeasureHoleYardage(const CHole& hole, int holeNumber);
