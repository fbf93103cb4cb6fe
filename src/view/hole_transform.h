#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/marker.h"
#include "model/marker_type.h"
#include "platform/pixel_geometry.h"
#include "view/hole_plan.h"

class CHole;

// Truncates toward zero like a plain cast, but saturates at the ends of the 32-bit range and
// gives 0 for a value that is not a number, so far-off or damaged positions stay harmless.
inline std::int32_t TruncatePixel(double value) {
  if (!(value == value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Markers to pixels as the transform maps them, taken once for drawing a whole hole: the same
// answers as ToPixel without its checks for every marker.
struct SPixelMap {
  SLocalFrame frame;
  double scaleX = 1;
  double offsetX = 0;
  double scaleY = 1;
  double offsetY = 0;
  bool valid = false;

  SPoint operator()(const CMarker& marker) const {
    if (!valid) return {};
    double x = 0, y = 0;
    PlanPosition(frame, marker, x, y);
    return {TruncatePixel(x * scaleX + offsetX), TruncatePixel(y * scaleY + offsetY)};
  }
};

// A point of the plane a hole is drawn in: metres east and north of the origin's reference,
// turned by the view's rotation.
struct SPlanePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const SPlanePoint&, const SPlanePoint&) = default;
};

// The fit's plane on the pixels of a rectangle, in doubles: pixel x = plane x * scaleX + offsetX,
// and y likewise, before any truncation to whole pixels.
struct SPlaneMapping {
  double scaleX = 1;
  double offsetX = 0;
  double scaleY = 1;
  double offsetY = 0;

  double PixelX(double x) const { return x * scaleX + offsetX; }
  double PixelY(double y) const { return y * scaleY + offsetY; }
  double PlaneX(double pixelX) const { return (pixelX - offsetX) / scaleX; }
  double PlaneY(double pixelY) const { return (pixelY - offsetY) / scaleY; }
};

// The turn of a hole shown on its own: the line from its reference to its target points up. 0
// without a reference or a target.
double HoleViewRotation(const CHole& hole);

// Where a plan is seen from when its first hole has no reference marker of its own: the
// origin of the plane (radians, metres), the rotation clockwise from north, and an area of that
// plane, in metres, shown beside the holes' own markers (all 0: the markers alone).
struct SStandInFrame {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;
  double rotation = 0;
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
};

// How much room a fit leaves around the outermost markers.
enum class FitMargin {
  // Ten metres, however few pixels they are: a thumbnail or a page gives the hole all its room.
  Metres,
  // Ten metres, and at least the room of a selected marker's box: the course view, where
  // markers are picked and shown.
  BoxRoom,
};

// Fits one hole, or a list of holes, into a pixel rectangle and maps between markers and
// pixels. The origin is the reference marker of the first hole fitted, or a stand-in frame's.
class CHoleTransform {
 public:
  CHoleTransform() = default;

  void Reset();
  // Leaves the transform invalid when the first hole has no reference marker or the rectangle
  // has no area.
  void Fit(const std::vector<const CHole*>& holes, const SRect& rect);
  void FitHole(const CHole& hole, const SRect& rect) { Fit({&hole}, rect); }
  // Fits the hole as FitHole does, with the ground up to the reach (metres) from its reference
  // each way in view as well.
  void FitHoleWithReach(const CHole& hole, double reach, const SRect& rect);
  // Fits the holes seen from the frame instead of the first hole's reference, as the holes'
  // markers and the frame's area need; the first hole's markers are the places, as in Fit.
  void FitStandIn(const std::vector<const CHole*>& holes, const SStandInFrame& frame,
                  const SRect& rect);

  // The pixel of the marker, projected from the origin's reference as it is now.
  SPoint ToPixel(const CMarker& marker) const { return PixelMap()(marker); }
  // The mapping of ToPixel while the origin's reference stays where it is.
  SPixelMap PixelMap() const;
  // The plane on the pixels as this fit lies.
  SPlaneMapping Mapping() const { return {scaleX, offsetX, scaleY, offsetY}; }
  // How the same holes fitted into another rectangle would lie on its pixels, as the next paint
  // fits them after a zoom or a scroll; only meaningful while valid.
  SPlaneMapping MappingFor(const SRect& rect) const;
  // Moves the position under the pixel, keeping its altitude.
  void ToPosition(std::int32_t x, std::int32_t y, CMarker& position) const;
  // Moves the position to the point of the plane (metres from the origin, turned as the view
  // turns), keeping its altitude.
  void PlaneToPosition(double x, double y, CMarker& position) const;
  // Moves the position by a distance given in pixels on the screen, keeping its altitude and
  // the part of its place that lies between pixels.
  void MoveByPixels(CMarker& position, std::int32_t dx, std::int32_t dy) const;
  // Moves the position by metres of the plane, keeping its altitude.
  void MoveInPlane(CMarker& position, double dx, double dy) const;
  // The identity of the nearest marker of the origin hole closer than 5 pixels, or 0; the
  // first of equals in walking order wins.
  std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
  // The origin hole's markers in walking order (types 0 to 9, sets and markers in order), as
  // the hole is now: kept from the fit while the hole is unchanged, and brought up to date from
  // what changed. The drawing and the hit tests read these, so the model's markers are only
  // read once per change.
  const std::vector<SPlaced>& Places() const;
  // Where the markers of the type begin among the places.
  std::size_t FirstPlaceOfType(MarkerType type) const;
  SPoint PixelOf(const SPlaced& place) const {
    return {TruncatePixel(place.x * scaleX + offsetX), TruncatePixel(place.y * scaleY + offsetY)};
  }
  // The exact pixel of a place, between the whole pixels PixelOf truncates to.
  double PixelX(const SPlaced& place) const { return place.x * scaleX + offsetX; }
  double PixelY(const SPlaced& place) const { return place.y * scaleY + offsetY; }
  // Drops the places, to be worked out afresh from the hole when next needed: the origin hole
  // changed without telling.
  void ForgetPlaces() { plan.Clear(); }
  // Whether the fits keep the places of the origin hole's markers (they do by default): a
  // transform that only maps (a thumbnail, drawn once per change from the markers themselves)
  // measures the hole without keeping them, and works them out only when asked.
  void KeepPlaces(bool keep) { keepsPlaces = keep; }
  // How much room the fits leave around the outermost markers; it outlasts Reset.
  void SetFitMargin(FitMargin margin) { fitMargin = margin; }
  // Changes whenever the places or their pixels may have changed, so that what is built on them
  // (the snap index) knows to follow.
  std::uint64_t PlacesVersion() const {
    Places();
    return fits + plan.Version();
  }

  std::int32_t PixelsForHeight(double metres) const;
  double HeightForPixels(std::int32_t pixels) const;
  double HeightRange(bool useTen) const;
  std::int32_t SymbolSize() const { return valid ? symbolSize : 1; }
  double PixelsPerMetre() const;
  double BaseAltitude() const { return baseAltitude; }
  double Rotation() const { return rotation; }
  bool IsValid() const { return valid; }
  const CHole* OriginHole() const { return originHole; }
  // The marker every projection starts from: the origin hole's reference as it is now, or the
  // stand-in frame's origin. Only while valid.
  const CMarker& OriginMarker() const;
  // The last fit was seen from a stand-in frame.
  bool IsStandIn() const { return standIn; }
  // Every later fit of the origin hole alone also shows the area this fit shows, until Reset: a
  // hole begun in a borrowed frame stays put while its first markers go in.
  void KeepFittedAreaInView();
  // The hole's fits keep an area in view.
  bool KeepsAreaInViewFor(const CHole& hole) const { return keptFor == &hole; }
  // Later fits show the hole's own ground alone; this fit stays as it is until then.
  void ForgetKeptArea() { keptFor = nullptr; }

  double MinX() const { return minX; }
  double MaxX() const { return maxX; }
  double MinY() const { return minY; }
  double MaxY() const { return maxY; }
  double MinHeight() const { return minHeight; }
  double MaxHeight() const { return maxHeight; }

 private:
  // The fit from the first hole's reference, with the area of its plane also in view (none:
  // the markers alone).
  void FitFromReference(const std::vector<const CHole*>& holes, const SRect& rect,
                        const SStandInFrame* area);
  // The fit from the origin on, once the origin hole is known.
  void FitFrom(const std::vector<const CHole*>& holes, const SRect& rect,
               const SStandInFrame* area);
  void MeasureMarkers(const std::vector<const CHole*>& holes, const CMarker& ref);
  // Widens the box, margins and all, to the area kept in view, seen from the origin.
  void WidenToKeptArea(const CMarker& origin);
  void AddMarginsAndMinimumSize(double margin);
  // The space in metres to leave around the measured box when it is fitted into a rectangle of
  // these pixels: ten metres, or more where ten metres would not hold a marker's box.
  double FitMarginFor(double widthPixels, double heightPixels) const;
  // Widens the fitted area in X or in Y to the shape of the pixel rectangle.
  static void MatchAspect(double& lowX, double& highX, double& lowY, double& highY,
                          double widthPixels, double heightPixels);
  // The height range of the fitted markers, or 10 m when they are all level.
  double HeightScaleRange() const;
  // The projection from the reference with the rotation, kept while neither changes.
  const SLocalFrame& FrameOf(const CMarker& ref) const;


  const CHole* originHole = nullptr;
  double maxX = 0;
  double maxY = 0;
  double maxHeight = 0;
  double minX = 0;
  double minY = 0;
  double minHeight = 0;
  double baseAltitude = 0;
  double scaleX = 1;
  double offsetX = 0;
  double scaleY = 1;
  double offsetY = 0;
  double rotation = 0;
  // The fitted area before it took the rectangle's shape.
  double areaMinX = 0;
  double areaMaxX = 0;
  double areaMinY = 0;
  double areaMaxY = 0;
  std::int32_t symbolSize = 1;
  bool valid = false;
  bool standIn = false;
  CMarker standInOrigin = CMarker::Unnumbered();
  const CHole* keptFor = nullptr;
  SStandInFrame kept;
  // Where the origin hole's markers lie; it outlasts Reset, for the hole may be fitted again.
  mutable CHolePlan plan;
  // Fits and resets so far, which move the places' pixels.
  std::uint64_t fits = 0;
  bool keepsPlaces = true;
  FitMargin fitMargin = FitMargin::Metres;
  mutable SLocalFrame frame;
  mutable double frameRotation = 0;
  mutable bool frameSet = false;
};
