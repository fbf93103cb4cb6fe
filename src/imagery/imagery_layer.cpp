/*
 * Opens a tile service or a raster file as a layer and draws view rectangles from the pieces held
 * in memory. For a new view the composer turns mapping and rectangle into a list of pieces, the
 * loader is asked for them, and the composer draws what the cache holds. Worker threads fill the
 * cache meanwhile and report through Changed; the next Picture then sees a higher arrival count
 * and draws again. The last picture and the tooCoarse flag are kept without a lock, so Picture,
 * CompletePicture and Status belong on one thread.
 */
#include "imagery/imagery_layer.h"

#include <algorithm>
#include <cmath>

#include "imagery/piece_cache.h"
#include "imagery/piece_loader.h"
#include "imagery/raster_file.h"
#include "imagery/tile_disk_cache.h"
#include "imagery/tile_service.h"
#include "imagery/view_composer.h"

SImageryOptions SImageryOptions::Defaults() {
  SImageryOptions options;
  options.diskCacheFolder = DefaultImageryCacheFolder();
  return options;
}

namespace {

std::unique_ptr<CPieceSource> OpenSource(const SImagerySource& source,
                                         const SImageryOptions& options, std::string& reason) {
  if (IsTileUrlTemplate(source.location)) {
    std::shared_ptr<CTileDiskCache> disk;
    // With no folder the pointer stays null and the service is made without a disk cache.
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

std::unique_ptr<CImageryLayer> CImageryLayer::Open(const SImagerySource& source,
                                                   const SImageryOptions& options,
                                                   std::string& reason) {
  std::unique_ptr<CImageryLayer> layer(new CImageryLayer());
  layer->source = OpenSource(source, options, reason);
  if (!layer->source) return nullptr;
  layer->composer = CViewComposer::Make(layer->source->Description(), reason);
  if (!layer->composer) return nullptr;
  // An empty name or credit leaves what the source came with. This is done before the loader
  // starts its threads, as the description has no lock.
  if (!source.name.empty()) layer->source->Rename(source.name);
  if (!source.attribution.empty()) layer->source->Credit(source.attribution);
  layer->cache = std::make_unique<CPieceCache>(options.memoryBytes);
  // The bare pointer stays good when the unique_ptr is moved, since the layer itself does not
  // move, and the destructor joins the readers before the layer goes.
  CImageryLayer* self = layer.get();
  layer->loader = std::make_unique<CPieceLoader>(
      *layer->source, *layer->cache, [self] { self->Changed(); }, options.retryAfter);
  return layer;
}

CImageryLayer::~CImageryLayer() {
  // The readers go first: they still use the source, the cache and the callback.
  loader.reset();
}

const SSourceDescription& CImageryLayer::Description() const {
  return source->Description();
}

void CImageryLayer::SetOnChange(std::function<void()> callback) {
  std::lock_guard lock(callbackMutex);
  onChange = std::move(callback);
}

void CImageryLayer::Changed() {
  std::lock_guard lock(callbackMutex);
  // Called with the lock held, so once SetOnChange returns the former callback is no longer
  // running; a slow callback makes SetOnChange wait.
  if (onChange) onChange();
}

const SImageryPicture& CImageryLayer::Picture(const SViewMapping& mapping, const SRect& rect) {
  // Read before drawing: if the count is 7 here and a piece lands during the drawing, 7 is
  // recorded, the next call sees 8 and draws again. Read afterwards, that piece could be missed.
  const std::uint64_t arrivals = loader->Arrivals();
  if (arrivals == pictureArrivals && mapping == pictureMapping && rect == picture.rect) {
    return picture;
  }
  const SViewPlan plan = composer->Plan(mapping, rect);
  tooCoarse = plan.tooCoarse;
  // Want comes before Draw because it arms the notification, so a piece landing during the drawing
  // is still announced.
  loader->Want(plan.pieces);
  const PieceLookup lookup = [this](const SPieceKey& key) { return cache->Find(key); };
  picture.rect = rect;
  picture.image = composer->Draw(plan, lookup, picture.complete);
  pictureMapping = mapping;
  pictureArrivals = arrivals;
  return picture;
}

const SImageryPicture& CImageryLayer::CompletePicture(
    const SViewMapping& mapping, const SRect& rect,
    std::chrono::steady_clock::time_point deadline) {
  Picture(mapping, rect);
  // Pieces that fail stay missing: waiting ends when nothing is left to read.
  while (!picture.complete && !tooCoarse && loader->WaitIdle(deadline)) {
    const std::uint64_t before = pictureArrivals;
    Picture(mapping, rect);
    // No arrivals since the last drawing means another round would bring nothing. Of 12 pieces
    // with 2 failing, the first round draws 10; in the second the failed ones are not queued again
    // yet, the count stays at 10 and the loop ends.
    if (pictureArrivals == before) break;
  }
  return picture;
}

std::string CImageryLayer::Status() const {
  const std::string& name = source->Description().name;
  const std::string failure = loader->LastFailure();
  // A failed read goes before the hint about the scale when both apply.
  if (!failure.empty()) return name + ": " + failure;
  if (tooCoarse) return name + ": zoom in to see it (the file has no overview for this scale)";
  return {};
}

bool CImageryLayer::Footprint(SGeoPosition& centre, double& halfWidth) const {
  if (!Centre(centre)) return false;
  const SRasterLevel& full = source->Description().levels.front();
  const CMarker middle = CMarker::Unnumbered(centre.latitude, centre.longitude);
  const SLocalFrame plane(middle, EarthRadius(middle.latitude), 0);
  // Half the side of a square around the centre: the larger of the east-west and north-south
  // distances, not the diagonal.
  halfWidth = 0;
  // The corners and the middles of the edges: a turned raster reaches farthest at a corner.
  for (const double u : {0.0, 0.5, 1.0}) {
    for (const double v : {0.0, 0.5, 1.0}) {
      double worldX = 0, worldY = 0;
      full.transform.ToWorld(full.width * u, full.height * v, worldX, worldY);
      SGeoPosition edge;
      // A point that cannot be placed is left out; the result is false when no point lies away
      // from the centre.
      if (!composer->ToPosition(worldX, worldY, edge)) continue;
      double x = 0, y = 0;
      PlanPosition(plane, CMarker::Unnumbered(edge.latitude, edge.longitude), x, y);
      halfWidth = std::max({halfWidth, std::fabs(x), std::fabs(y)});
    }
  }
  return halfWidth > 0;
}

bool CImageryLayer::Centre(SGeoPosition& position) const {
  const SRasterLevel& full = source->Description().levels.front();
  double x = 0, y = 0;
  // Divided as doubles: a width of 4001 gives 2000.5, where whole numbers would lose half a pixel.
  full.transform.ToWorld(full.width / 2.0, full.height / 2.0, x, y);
  return composer->ToPosition(x, y, position);
}
