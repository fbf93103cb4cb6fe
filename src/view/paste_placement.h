#pragma once

#include <optional>

#include "view/hole_transform.h"

class CHole;
class CMarker;

// The centre of the markers of the hole as the view shows them: the middle of the smallest
// upright rectangle around them in the plane seen from `origin` turned by `rotation`. The middle
// of the rectangle rather than the mean, so that a line with many corners on one side is not
// pulled off its middle. Nothing without markers.
std::optional<SPlanePoint> CentreInPlane(const CHole& hole, const CMarker& origin, double rotation);

// Moves every marker of the hole by the same step in that plane, keeping its height: the shape
// stays as the view draws it, where a step of latitude and longitude would stretch it by the
// parallels.
void ShiftInPlane(CHole& hole, const CMarker& origin, double rotation, SPlanePoint step);
