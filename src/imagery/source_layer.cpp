/*
 * Turns a raster file or tile service into pictures of a view. For each picture the composer plans
 * which pieces the view needs, the loader is asked for them, and the composer draws what the cache
 * holds at that moment. The last picture is kept with its mapping, rectangle and the loader's
 * arrival count; Picture returns it unchanged, scrolls it or draws anew depending on which of
 * these differ. When the loader reports a change, Changed passes it to the callback set by
 * SetOnChange.
 */
#include "imagery/source_layer.h"

#include <algorithm>
#include <cmath>

#include "imagery/piece_cache.h"
#include "imagery/piece_loader.h"
#include "imagery/raster_file.h"
#include "imagery/tile_disk_cache.h"
#include "imagery/tile_service.h"
#include "imagery/view_composer.h"

namespace {

std::unique_ptr<CPieceSource> OpenSource(const SImagerySource& source,
                                         const SImageryOptions& options, std::string& reason) {
  if (IsTileUrlTemplate(source.location)) {
    std::shared_ptr<CTileDiskCache> disk;
    // Without a cache folder disk stays null, and the service is made without a disk cache.
    if (!options.diskCacheFolder.empty()) {
      disk = std::make_shared<CTileDiskCache>(options.diskCacheFolder, options.diskCacheBytes);
    }
    return CTileService::Make({.urlTemplate = source.location,
                               .name = source.name,
                               .attribution = source.attribution,
                               .maxZoom = source.maxZoom},
                              std::move(disk), options.http, reason);
  }
  return CRasterFile::Open(source.location, reason);
}

}  // namespace

std::unique_ptr<CSourceLayer> CSourceLayer::Open(const SImagerySource& source,
                                                 const SImageryOptions& options,
                                                 std::string& reason) {
  std::unique_ptr<CSourceLayer> layer(new CSourceLayer());
  layer->source = OpenSource(source, options, reason);
  if (!layer->source) return nullptr;
  // The composer is made from the source's description, so the source has to be open first; a
  // failure of either leaves its reason to the caller.
  layer->composer = CViewComposer::Make(layer->source->Description(), reason);
  if (!layer->composer) return nullptr;
  if (!source.name.empty()) layer->source->Rename(source.name);
  if (!source.attribution.empty()) layer->source->Credit(source.attribution);
  layer->cache = std::make_unique<CPieceCache>(options.memoryBytes);
  // The callback holds a plain pointer. It stays valid when the unique_ptr is moved to the caller,
  // because the layer itself does not move on the heap.
  CSourceLayer* self = layer.get();
  // The loader comes last, as it is given references to the source and the cache.
  layer->loader = std::make_unique<CPieceLoader>(
      *layer->source, *layer->cache, [self] { self->Changed(); }, options.retryAfter);
  return layer;
}

// Members are destroyed in reverse order of declaration, so left to itself the loader would
// outlive callbackMutex and onChange, which its callback uses.
CSourceLayer::~CSourceLayer() {
  // The readers go first: they still use the source, the cache and the callback.
  loader.reset();
}

const SSourceDescription& CSourceLayer::Description() const {
  return source->Description();
}

void CSourceLayer::SetOnChange(std::function<void()> callback) {
  std::lock_guard lock(callbackMutex);
  onChange = std::move(callback);
}

void CSourceLayer::Changed() {
  // The callback runs under the lock, so once SetOnChange returns the old callback is no longer
  // running. For the same reason a callback must not call SetOnChange itself: it would wait for
  // its own lock.
  std::lock_guard lock(callbackMutex);
  if (onChange) onChange();
}

bool CSourceLayer::ScrollPicture(const SViewMapping& mapping, const SRect& rect) {
  std::int32_t dx = 0, dy = 0;
  const std::int32_t width = rect.Width(), height = rect.Height();
  // Only a complete picture is moved, since gaps would be carried along with it. The rectangle
  // must be the same, and a shift as large as the picture leaves nothing to keep.
  if (!picture.complete || tooCoarse || !(rect == picture.rect) ||
      !mapping.IsWholePixelShiftOf(pictureMapping, dx, dy) || std::abs(dx) >= width ||
      std::abs(dy) >= height) {
    return false;
  }
  // What the last picture showed at (x - dx, y - dy) is at (x, y) now.
  SArgbImage image = SArgbImage::Transparent(width, height);
  const std::int32_t keptWidth = width - std::abs(dx);
  // The bounds serve both directions: with a height of 600, dy = 20 fills rows 20 to 599 and dy =
  // -20 fills rows 0 to 579. Across, with a width of 800 and dx = 30, columns 0 to 769 move to 30
  // to 799.
  for (std::int32_t y = std::max(0, dy); y < std::min(height, height + dy); ++y) {
    const std::uint32_t* from =
        picture.image.pixels.data() + static_cast<std::size_t>(y - dy) * width + std::max(0, -dx);
    std::copy(from, from + keptWidth,
              image.pixels.data() + static_cast<std::size_t>(y) * width + std::max(0, dx));
  }
  // The rows that came into view across the whole width, then the columns beside the rest.
  std::vector<SRect> strips;
  if (dy > 0) strips.push_back({0, 0, width, dy});
  if (dy < 0) strips.push_back({0, height + dy, width, height});
  // The side strips span only the kept rows, so that the corner is not drawn twice. For 800 by 600
  // with dx = 30 and dy = -20, the bottom strip covers rows 580 to 599 and the left one columns 0
  // to 29 of rows 0 to 579.
  const SRect kept{0, std::max(0, dy), width, std::min(height, height + dy)};
  if (dx > 0) strips.push_back({0, kept.top, dx, kept.bottom});
  if (dx < 0) strips.push_back({width + dx, kept.top, width, kept.bottom});
  std::vector<SPieceKey> wanted;
  const PieceLookup lookup = [this](const SPieceKey& key) { return cache->Find(key); };
  bool complete = true;
  for (const SRect& strip : strips) {
    if (strip.IsEmpty()) continue;
    // Strips are counted from the picture's corner, while the plan needs them in the coordinates
    // of rect.
    const SRect shown{rect.left + strip.left, rect.top + strip.top, rect.left + strip.right,
                      rect.top + strip.bottom};
    const SViewPlan plan = composer->Plan(mapping, shown);
    wanted.insert(wanted.end(), plan.pieces.begin(), plan.pieces.end());
    bool whole = false;
    const SArgbImage drawn = composer->Draw(plan, lookup, whole);
    // One strip with a gap makes the whole picture incomplete, so it will not be scrolled further.
    complete = complete && whole && !plan.tooCoarse;
    for (std::int32_t y = 0; y < drawn.height; ++y) {
      const std::uint32_t* from = drawn.pixels.data() + static_cast<std::size_t>(y) * drawn.width;
      std::copy(from, from + drawn.width,
                image.pixels.data() + static_cast<std::size_t>(strip.top + y) * width + strip.left);
    }
  }
  // Only the strips need pieces, as the moved part came from a complete picture.
  loader->Want(wanted);
  picture.image = std::move(image);
  picture.complete = complete;
  pictureMapping = mapping;
  return true;
}

const SImageryPicture& CSourceLayer::Picture(const SViewMapping& mapping, const SRect& rect) {
  // The count is taken before drawing. A piece that arrives while the picture is drawn then makes
  // the count differ at the next call, which draws again instead of keeping a picture without it.
  const std::uint64_t arrivals = loader->Arrivals();
  if (arrivals == pictureArrivals && mapping == pictureMapping && rect == picture.rect) {
    return picture;
  }
  // Scrolling moves what is already drawn; only new pieces call for a new picture.
  if (arrivals == pictureArrivals && ScrollPicture(mapping, rect)) return picture;
  const SViewPlan plan = composer->Plan(mapping, rect);
  tooCoarse = plan.tooCoarse;
  loader->Want(plan.pieces);
  const PieceLookup lookup = [this](const SPieceKey& key) { return cache->Find(key); };
  picture.rect = rect;
  picture.image = composer->Draw(plan, lookup, picture.complete);
  pictureMapping = mapping;
  pictureArrivals = arrivals;
  return picture;
}

// Draws without touching the kept picture, its mapping or tooCoarse, so the next call of Picture
// can still reuse or scroll what it had.
SImageryPicture CSourceLayer::PictureAside(const SViewMapping& mapping, const SRect& rect) {
  const SViewPlan plan = composer->Plan(mapping, rect);
  loader->WantAside(plan.pieces);
  const PieceLookup lookup = [this](const SPieceKey& key) { return cache->Find(key); };
  SImageryPicture aside;
  aside.rect = rect;
  aside.image = composer->Draw(plan, lookup, aside.complete);
  return aside;
}

std::uint64_t CSourceLayer::Arrivals() const {
  return loader->Arrivals();
}

const SImageryPicture& CSourceLayer::CompletePicture(
    const SViewMapping& mapping, const SRect& rect,
    std::chrono::steady_clock::time_point deadline) {
  Picture(mapping, rect);
  // Pieces that fail stay missing: waiting ends when nothing is left to read.
  while (!picture.complete && !tooCoarse && loader->WaitIdle(deadline)) {
    const std::uint64_t before = pictureArrivals;
    Picture(mapping, rect);
    // The same count after the wait means that no piece came in, and drawing again would give the
    // same gaps. The picture returned may therefore be incomplete.
    if (pictureArrivals == before) break;
  }
  return picture;
}

std::string CSourceLayer::Status() const {
  const std::string& name = source->Description().name;
  const std::string failure = loader->LastFailure();
  // A failed read is reported ahead of a scale that is too coarse; an empty text means there is
  // nothing to tell.
  if (!failure.empty()) return name + ": " + failure;
  if (tooCoarse) return name + ": zoom in to see it (the file has no overview for this scale)";
  return {};
}

bool CSourceLayer::Footprint(SGeoPosition& centre, double& halfWidth) const {
  if (!Centre(centre)) return false;
  const SRasterLevel& full = source->Description().levels.front();
  const CMarker middle = CMarker::Unnumbered(centre.latitude, centre.longitude);
  // A local plane around the centre, in which the offsets of the edge points are measured.
  const SLocalFrame plane(middle, EarthRadius(middle.latitude), 0);
  halfWidth = 0;
  // The corners and the middles of the edges: a turned raster reaches farthest at a corner.
  for (const double u : {0.0, 0.5, 1.0}) {
    for (const double v : {0.0, 0.5, 1.0}) {
      double worldX = 0, worldY = 0;
      full.transform.ToWorld(full.width * u, full.height * v, worldX, worldY);
      SGeoPosition edge;
      // A point that has no position is left out, and the others decide the size.
      if (!composer->ToPosition(worldX, worldY, edge)) continue;
      double x = 0, y = 0;
      PlanPosition(plane, CMarker::Unnumbered(edge.latitude, edge.longitude), x, y);
      // The larger offset along either axis counts: a point at x = -3000, y = 5000 gives 5000,
      // half the side of a square around the centre. If no point lies off the centre, the result
      // is false.
      halfWidth = std::max({halfWidth, std::fabs(x), std::fabs(y)});
    }
  }
  return halfWidth > 0;
}

bool CSourceLayer::Centre(SGeoPosition& position) const {
  const SRasterLevel& full = source->Description().levels.front();
  double x = 0, y = 0;
  // Pixel coordinates run along corners, so half the size is the middle; dividing by 2.0 keeps the
  // half pixel, as in 2.5 for a width of 5.
  full.transform.ToWorld(full.width / 2.0, full.height / 2.0, x, y);
  return composer->ToPosition(x, y, position);
}
