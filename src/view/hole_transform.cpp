#include "view/hole_transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "imagery/view_mapping.h"
#include "model/hole.h"

namespace {
// Space left around the outermost markers, and the smallest area shown, in metres.
constexpr double kFitMargin = 10;
// The least space around the outermost markers with FitMargin::BoxRoom, in pixels: over a long
// hole or a far-off marker ten metres are less than a pixel, and the edge would cut the
// marker's box in half.
constexpr double kFitMarginPixels = 6;
// Compared with the extent after both margins are added, so it matters for markers spanning less
// than 5 m.
constexpr double kMinimumFitSize = 25;
// A marker is hit when the pointer is closer than this, in pixels.
constexpr double kHitDistance = 5;
// The whole height range spans this many symbol sizes of height line.
constexpr double kHeightScaleSymbols = 30;

template <typename Visit>
void ForEachMarker(const CHole& hole, Visit visit) {
  // Read only: painting and hit testing never change the model.
  for (const auto& list : hole.typeLists) {
    for (const auto& set : list.sets) {
      for (const auto& marker : set->markers) visit(marker);
    }
  }
}

}  // namespace

double HoleViewRotation(const CHole& hole) {
  if (!hole.HasReference() || !hole.HasTarget()) return 0;
  return hole.GetReferenceMarker().BearingTo(hole.GetTargetMarker());
}

void CHoleTransform::Reset() {
  CHolePlan kept = std::move(plan);
  const std::uint64_t fitted = fits;
  const bool keeping = keepsPlaces;
  const FitMargin margin = fitMargin;
  *this = CHoleTransform();
  plan = std::move(kept);
  fits = fitted + 1;
  keepsPlaces = keeping;
  fitMargin = margin;
}

void CHoleTransform::Fit(const std::vector<const CHole*>& holes, const SRect& rect) {
  FitFromReference(holes, rect, nullptr);
}

void CHoleTransform::FitHoleWithReach(const CHole& hole, double reach, const SRect& rect) {
  const SStandInFrame around{.minX = -reach, .maxX = reach, .minY = -reach, .maxY = reach};
  FitFromReference({&hole}, rect, &around);
}

void CHoleTransform::FitFromReference(const std::vector<const CHole*>& holes, const SRect& rect,
                                      const SStandInFrame* area) {
  valid = false;
  ++fits;
  standIn = false;
  if (holes.empty()) return;
  originHole = holes.front();
  if (!originHole->HasReference()) return;
  rotation = holes.size() == 1 ? HoleViewRotation(*originHole) : 0;
  FitFrom(holes, rect, area);
}

void CHoleTransform::FitStandIn(const std::vector<const CHole*>& holes, const SStandInFrame& frame,
                                const SRect& rect) {
  valid = false;
  ++fits;
  standIn = false;
  if (holes.empty()) return;
  originHole = holes.front();
  standIn = true;
  standInOrigin = CMarker::Unnumbered(frame.latitude, frame.longitude, frame.altitude);
  rotation = frame.rotation;
  FitFrom(holes, rect, &frame);
}

void CHoleTransform::FitFrom(const std::vector<const CHole*>& holes, const SRect& rect,
                             const SStandInFrame* area) {
  const double widthPixels = static_cast<double>(rect.right) - rect.left;
  const double heightPixels = static_cast<double>(rect.bottom) - rect.top;
  // A collapsed pane has nothing to map into; every scale would be zero or not a number.
  if (widthPixels <= 0 || heightPixels <= 0) return;

  MeasureMarkers(holes, OriginMarker());
  if (area) {
    minX = std::min(minX, area->minX);
    maxX = std::max(maxX, area->maxX);
    minY = std::min(minY, area->minY);
    maxY = std::max(maxY, area->maxY);
  }
  AddMarginsAndMinimumSize(FitMarginFor(widthPixels, heightPixels));
  if (keptFor && keptFor == originHole && holes.size() == 1) WidenToKeptArea(OriginMarker());
  areaMinX = minX;
  areaMaxX = maxX;
  areaMinY = minY;
  areaMaxY = maxY;
  MatchAspect(minX, maxX, minY, maxY, widthPixels, heightPixels);

  scaleX = widthPixels / (maxX - minX);
  offsetX = rect.left - scaleX * minX;
  scaleY = (static_cast<double>(rect.top) - rect.bottom) / (maxY - minY);
  offsetY = rect.bottom - scaleY * minY;
  symbolSize = std::max(1, TruncatePixel(std::fabs(scaleX) * 0.5 + 0.5));
  valid = true;
}

void CHoleTransform::KeepFittedAreaInView() {
  if (!valid) return;
  keptFor = originHole;
  const CMarker& origin = OriginMarker();
  kept = {.latitude = origin.latitude,
          .longitude = origin.longitude,
          .altitude = origin.altitude,
          .rotation = rotation,
          .minX = minX,
          .maxX = maxX,
          .minY = minY,
          .maxY = maxY};
}

void CHoleTransform::WidenToKeptArea(const CMarker& origin) {
  const CMarker keptOrigin = CMarker::Unnumbered(kept.latitude, kept.longitude, kept.altitude);
  const SLocalFrame from(keptOrigin, EarthRadius(keptOrigin.latitude), kept.rotation);
  const SLocalFrame& to = FrameOf(origin);
  const double corners[4][2] = {{kept.minX, kept.minY},
                                {kept.maxX, kept.minY},
                                {kept.maxX, kept.maxY},
                                {kept.minX, kept.maxY}};
  for (const auto& corner : corners) {
    const SGeoPosition ground = ::PlaneToPosition(from, corner[0], corner[1]);
    double x = 0, y = 0;
    PlanPosition(to, CMarker::Unnumbered(ground.latitude, ground.longitude), x, y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
}

const CMarker& CHoleTransform::OriginMarker() const {
  return standIn ? standInOrigin : originHole->GetReferenceMarker();
}

void CHoleTransform::MeasureMarkers(const std::vector<const CHole*>& holes, const CMarker& ref) {
  baseAltitude = ref.altitude;
  const SLocalFrame& projection = FrameOf(ref);
  // The origin hole's plan is the view's own record of where its markers are drawn, with their
  // extent; the other holes are only measured.
  plan.Update(*holes.front(), projection, rotation,
              keepsPlaces ? CHolePlan::Need::Places : CHolePlan::Need::Extent);
  const SPlanExtent& extent = plan.Extent();
  minX = extent.minX;
  maxX = extent.maxX;
  minY = extent.minY;
  maxY = extent.maxY;
  minHeight = extent.minHeight;
  maxHeight = extent.maxHeight;
  // Without places (a first hole of no markers seen from a stand-in frame) the first marker of
  // the other holes starts the box.
  bool first = plan.Count() == 0;
  const auto widen = [&](double x, double y, double h) {
    maxHeight = std::max(maxHeight, h);
    minHeight = std::min(minHeight, h);
    if (first) {
      minX = maxX = x;
      minY = maxY = y;
      first = false;
    } else {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  };
  for (std::size_t i = 1; i < holes.size(); ++i) {
    ForEachMarker(*holes[i], [&](const CMarker& marker) {
      double x = 0, y = 0;
      PlanPosition(projection, marker, x, y);
      widen(x, y, marker.altitude - baseAltitude);
    });
  }
}

double CHoleTransform::FitMarginFor(double widthPixels, double heightPixels) const {
  // The scale at which the box fills the rectangle less the pixels of margin on each side; a
  // box of no width or height leaves the other side to decide.
  if (fitMargin == FitMargin::Metres) return kFitMargin;
  const double scale = std::min((widthPixels - 2 * kFitMarginPixels) / (maxX - minX),
                                (heightPixels - 2 * kFitMarginPixels) / (maxY - minY));
  if (!(scale > 0)) return kFitMargin;
  return std::max(kFitMargin, kFitMarginPixels / scale);
}

void CHoleTransform::AddMarginsAndMinimumSize(double margin) {
  maxX += margin;
  minX -= margin;
  maxY += margin;
  minY -= margin;
  const double w = maxX - minX;
  if (w < kMinimumFitSize) {
    maxX += (kMinimumFitSize - w) / 2;
    minX -= (kMinimumFitSize - w) / 2;
  }
  // A short hole grows upward only, so the reference stays near the bottom edge.
  const double h = maxY - minY;
  if (h < kMinimumFitSize) maxY += kMinimumFitSize - h;
}

void CHoleTransform::MatchAspect(double& lowX, double& highX, double& lowY, double& highY,
                                 double widthPixels, double heightPixels) {
  const double w = highX - lowX;
  const double h = highY - lowY;
  if (h / w > heightPixels / widthPixels) {
    const double d = (h * widthPixels / heightPixels - w) / 2;
    highX += d;
    lowX -= d;
  } else {
    const double d = (w * heightPixels / widthPixels - h) / 2;
    highY += d;
    lowY -= d;
  }
}

SPlaneMapping CHoleTransform::MappingFor(const SRect& rect) const {
  const double widthPixels = static_cast<double>(rect.right) - rect.left;
  const double heightPixels = static_cast<double>(rect.bottom) - rect.top;
  if (!valid || widthPixels <= 0 || heightPixels <= 0) return {};
  double x0 = areaMinX, x1 = areaMaxX, y0 = areaMinY, y1 = areaMaxY;
  MatchAspect(x0, x1, y0, y1, widthPixels, heightPixels);
  SPlaneMapping mapping;
  mapping.scaleX = widthPixels / (x1 - x0);
  mapping.offsetX = rect.left - mapping.scaleX * x0;
  mapping.scaleY = (static_cast<double>(rect.top) - rect.bottom) / (y1 - y0);
  mapping.offsetY = rect.bottom - mapping.scaleY * y0;
  return mapping;
}

SPixelMap CHoleTransform::PixelMap() const {
  if (!valid) return {};
  return {FrameOf(OriginMarker()), scaleX, offsetX, scaleY, offsetY, true};
}

void CHoleTransform::ToPosition(std::int32_t x, std::int32_t y, CMarker& position) const {
  if (!valid) {
    position.Reset();
    return;
  }
  PlaneToPosition((x - offsetX) / scaleX, (y - offsetY) / scaleY, position);
}

void CHoleTransform::PlaneToPosition(double x, double y, CMarker& position) const {
  if (!valid) return;
  const CMarker& ref = OriginMarker();
  SLocalPoint local = position.ProjectFrom(ref, rotation);
  local.x = x;
  local.y = y;
  position.PlaceFromLocal(ref, rotation, local);
}

void CHoleTransform::MoveByPixels(CMarker& position, std::int32_t dx, std::int32_t dy) const {
  if (!valid) return;
  MoveInPlane(position, dx / scaleX, dy / scaleY);
}

void CHoleTransform::MoveInPlane(CMarker& position, double dx, double dy) const {
  if (!valid) return;
  const CMarker& ref = OriginMarker();
  SLocalPoint local = position.ProjectFrom(ref, rotation);
  local.x += dx;
  local.y += dy;
  // Going through the reference's altitude and back may change the last digit.
  const double altitude = position.altitude;
  position.PlaceFromLocal(ref, rotation, local);
  position.altitude = altitude;
}

// Returns a reference to the cached member, which a later call with another reference position or
// rotation overwrites. The frameSet flag forces the first build even if the values happen to equal
// the defaults.
const SLocalFrame& CHoleTransform::FrameOf(const CMarker& ref) const {
  // The reference may have moved since the last fit; the frame follows it.
  if (ref.latitude != frame.latitude || ref.longitude != frame.longitude ||
      ref.altitude != frame.altitude || rotation != frameRotation || !frameSet) {
    frame = SLocalFrame(ref, EarthRadius(ref.latitude), rotation);
    frameRotation = rotation;
    frameSet = true;
  }
  return frame;
}

const std::vector<SPlaced>& CHoleTransform::Places() const {
  static const std::vector<SPlaced> none;
  if (!valid) return none;
  plan.Update(*originHole, FrameOf(OriginMarker()), rotation, CHolePlan::Need::Places);
  return plan.Places();
}

std::size_t CHoleTransform::FirstPlaceOfType(MarkerType type) const {
  return Places().empty() ? 0 : plan.FirstOfType(type);
}

std::int32_t CHoleTransform::HitTest(std::int32_t x, std::int32_t y) const {
  if (!valid) return 0;
  std::int32_t candidate = 0;
  // Starts as the limit and shrinks with each hit. An offset of 3, 4 passes the quick test but is
  // exactly 5 away, so it is no hit.
  double nearest = kHitDistance;
  for (const SPlaced& place : Places()) {
    const SPoint p = PixelOf(place);
    const double dx = static_cast<double>(p.x) - x;
    const double dy = static_cast<double>(p.y) - y;
    // Far pixels are passed over without the square root.
    if (std::fabs(dx) >= nearest || std::fabs(dy) >= nearest) continue;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < nearest) {
      candidate = place.markerId;
      nearest = d;
    }
  }
  return candidate;
}

// Used as a divisor, hence never 0.
double CHoleTransform::HeightScaleRange() const {
  const double range = maxHeight - minHeight;
  return range > 0 ? range : 10;
}

// With symbol size 3 and a range of 12 m, 4 m give 3 * 30 * 4 / 12 = 30 pixels. HeightForPixels is
// the inverse, apart from the truncation.
std::int32_t CHoleTransform::PixelsForHeight(double metres) const {
  if (!valid) return 0;
  return TruncatePixel(symbolSize * kHeightScaleSymbols * metres / HeightScaleRange());
}

double CHoleTransform::HeightForPixels(std::int32_t pixels) const {
  if (!valid) return 0;
  return HeightScaleRange() * pixels / (symbolSize * kHeightScaleSymbols);
}

// Without useTen a caller can tell level markers by the 0.
double CHoleTransform::HeightRange(bool useTen) const {
  const double range = maxHeight - minHeight;
  if (range > 0) return range;
  return useTen ? 10 : 0;
}

double CHoleTransform::PixelsPerMetre() const {
  return valid ? std::fabs(scaleX) : 1;
}
