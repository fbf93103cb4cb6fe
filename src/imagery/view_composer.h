#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imagery/argb_image.h"
#include "imagery/piece_source.h"
#include "imagery/view_mapping.h"
#include "platform/pixel_geometry.h"

class OGRCoordinateTransformation;

// Where the pixels of a view rectangle lie in a source, on a grid of control points, and the
// level and pieces that picture needs.
struct SViewPlan {
  SRect rect;
  // Pixels between control points; the points sit on pixel centres.
  std::int32_t step = 16;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  // Level-0 pixel coordinates of each control point, row by row; not a number where the
  // position has no place in the source's coordinate system.
  std::vector<double> u;
  std::vector<double> v;
  // The level whose pixels match the view's, and whether the view is so far out that even
  // the coarsest level would need far too many pixels read.
  std::int32_t level = 0;
  bool tooCoarse = false;
  // The pieces of the level the picture touches, most central first.
  std::vector<SPieceKey> pieces;
};

// A piece looked up for drawing: null while it is not read yet, an empty image when it holds
// nothing.
using PieceLookup = std::function<std::shared_ptr<const SArgbImage>(const SPieceKey&)>;

// Reprojects a source into view pictures: each pixel of the view is turned into a position
// through the view's mapping, into the source's coordinate system through PROJ, and sampled
// bilinearly from the level that matches the view's scale. Control points are computed exactly
// and the pixels between them interpolated, with the grid refined until the interpolation
// is within a fifth of a source pixel. Used on one thread.
class CViewComposer {
 public:
  // Null with a reason when the source's coordinate system cannot be reached from WGS 84.
  static std::unique_ptr<CViewComposer> Make(const SSourceDescription& source, std::string& reason);
  ~CViewComposer();

  SViewPlan Plan(const SViewMapping& mapping, const SRect& rect) const;
  // Draws the plan from the pieces at hand; a piece not read yet is filled from a coarser
  // level already read, or left transparent. `complete` tells whether anything was missing.
  SArgbImage Draw(const SViewPlan& plan, const PieceLookup& lookup, bool& complete) const;

  // The geographic position of a source coordinate (the centre of the imagery, say).
  bool ToPosition(double x, double y, SGeoPosition& position) const;

 private:
  explicit CViewComposer(const SSourceDescription& source);
  // Level-0 pixel coordinates of view points; false where they have none.
  void ToSource(const SViewMapping& mapping, std::vector<double>& x, std::vector<double>& y) const;
  void FillGrid(const SViewMapping& mapping, SViewPlan& plan) const;
  double GridError(const SViewMapping& mapping, const SViewPlan& plan) const;
  void ChooseLevel(SViewPlan& plan) const;
  void ListPieces(SViewPlan& plan) const;

  const SSourceDescription& source;
  std::unique_ptr<OGRCoordinateTransformation> toSource;
  std::unique_ptr<OGRCoordinateTransformation> fromSource;
};
