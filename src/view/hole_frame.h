#pragma once

#include <optional>
#include <string>

#include "platform/pixel_geometry.h"
#include "view/draw_layout.h"
#include "view/hole_transform.h"

class CCourse;
class CHole;
class CPlanUnderlay;

// Why a tool or a paste put nothing into a hole that has no reference marker.
inline constexpr const char* kNoReferenceYet =
    "This hole has no reference marker yet: import or paste one, or place it with the Reference "
    "tool over imagery";

// How a plan of one hole is framed.
enum class HoleFrameKind {
  // From the hole's own reference marker, turned so that its target is up.
  Reference,
  // The hole has markers but no reference: north up around the middle of its markers.
  MarkersCentre,
  // An empty hole in the frame of the nearest hole, in course order, that has a reference:
  // around that hole's markers, north up, from its reference.
  NearbyHole,
  // An empty hole, no hole with a reference: north up over the middle of the imagery.
  Imagery,
  // Nothing shows where the hole lies, so nothing is fitted.
  None,
};

// The frame a plan of a hole was fitted in.
struct SHoleFrame {
  HoleFrameKind kind = HoleFrameKind::None;
  // The hole whose frame an empty hole borrowed, counted from 0; -1 for the other kinds.
  int borrowedHole = -1;
  friend bool operator==(const SHoleFrame&, const SHoleFrame&) = default;
};

// How far from its reference a hole begun over imagery shows the ground, in metres each way:
// the green of the longest holes lies within it.
inline constexpr double kBegunHoleReach = 550;

// Fits the hole into the rectangle as a plan shows it: from its reference (over imagery, a hole
// without a target yet with the ground within kBegunHoleReach of the reference); without one,
// north up around the middle of its markers. An empty hole, when framing borrows, in the frame
// of the nearest hole of the course that has a reference (ties go to the hole before it; over
// imagery with the ground within kBegunHoleReach around that hole), else over the ground the
// underlay names (the imagery's middle). A borrowed frame stays in view for the hole's later
// fits (CHoleTransform::KeepFittedAreaInView). Course and underlay may be absent; without a
// frame the transform is reset.
SHoleFrame FitHoleFrame(CHoleTransform& transform, const CHole& hole, const CCourse* course,
                        const CPlanUnderlay* underlay, EmptyHoleFraming framing,
                        const SRect& rect);

// The frame north up around the middle of the hole's markers (their mean, longitudes taken
// the short way round), at their mean altitude; nothing when the hole has no marker.
std::optional<SStandInFrame> MarkersCentreFrame(const CHole& hole);

// The line at the top of a plan framed otherwise than from the hole's own reference, saying
// so; "This hole has no data yet." without a frame; empty for a hole with a reference.
std::string HoleFrameNote(const SHoleFrame& frame);
