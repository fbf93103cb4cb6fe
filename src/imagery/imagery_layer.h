#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "imagery/argb_image.h"
#include "imagery/http_client.h"
#include "imagery/view_mapping.h"
#include "platform/pixel_geometry.h"

class CPieceCache;
class CPieceLoader;
class CPieceSource;
class CTileDiskCache;
class CViewComposer;
struct SSourceDescription;

// Where a layer comes from: a raster file or a description GDAL opens (GeoTIFF, JPEG or PNG
// with a world file, MBTiles, GeoPackage, VRT, WMTS, a TMS description), or a tile URL
// template with {z}, {x} and {y}.
struct SImagerySource {
  std::string location{};
  // Shown in the layer list; the file name or the template when empty.
  std::string name{};
  std::string attribution{};
  // The finest zoom level a tile service has.
  int maxZoom = 19;
  friend bool operator==(const SImagerySource&, const SImagerySource&) = default;
};

struct SImageryOptions {
  // Decoded pieces kept in memory.
  std::size_t memoryBytes = 256u << 20;
  // Tiles of services kept on disk, in this folder; none kept when it is empty.
  std::filesystem::path diskCacheFolder;
  std::uint64_t diskCacheBytes = 1024ull << 20;
  SHttpLimits http;
  // A piece that failed is tried again after this long.
  std::chrono::milliseconds retryAfter{30000};

  // The user's cache folder and the usual limits.
  static SImageryOptions Defaults();
};

// What a layer shows for a rectangle of the view, as it stands.
struct SImageryPicture {
  SRect rect;
  // The pixels of the rectangle, its top-left pixel first.
  SArgbImage image;
  // Every piece of the matching level was at hand; otherwise parts are coarser or missing
  // and fill in as they arrive.
  bool complete = false;
};

// One imagery layer: a source, the pieces read so far and the threads that read more. The
// painting thread asks for the picture of a view rectangle at every paint and never waits:
// it gets what has arrived, and the change callback says when more came.
class CImageryLayer {
 public:
  // Null with a one-line reason when the source cannot be read or placed on the ground.
  static std::unique_ptr<CImageryLayer> Open(const SImagerySource& source,
                                             const SImageryOptions& options, std::string& reason);
  ~CImageryLayer();
  CImageryLayer(const CImageryLayer&) = delete;
  CImageryLayer& operator=(const CImageryLayer&) = delete;

  const SSourceDescription& Description() const;
  // Called on a reading thread when pieces arrived or the status changed: ask for a repaint.
  void SetOnChange(std::function<void()> callback);
  // The picture of the rectangle of a view with that mapping, from what is at hand now; the
  // rest is asked for. The same mapping and rectangle with nothing new cost nothing.
  const SImageryPicture& Picture(const SViewMapping& mapping, const SRect& rect);
  // A small picture beside the view's (a thumbnail of the hole list), from what is at hand; its
  // missing pieces are read after the view's and stay wished for when the view moves on.
  SImageryPicture PictureAside(const SViewMapping& mapping, const SRect& rect);
  // How many pieces have come in since the layer opened: a picture drawn before the count
  // changed is still the best there is.
  std::uint64_t Arrivals() const;
  // Waits for the whole picture, up to the deadline (for pictures on paper and on disk).
  const SImageryPicture& CompletePicture(const SViewMapping& mapping, const SRect& rect,
                                         std::chrono::steady_clock::time_point deadline);
  // One line for the status bar when something is wrong with the layer, else empty.
  std::string Status() const;
  // The geographic position of the middle of the imagery.
  bool Centre(SGeoPosition& position) const;
  // The middle of the imagery and the farthest its edges reach from there, east-west or
  // north-south, in metres.
  bool Footprint(SGeoPosition& centre, double& halfWidth) const;

 private:
  CImageryLayer() = default;
  void Changed();
  // A whole picture scrolled by whole pixels: the part still in view moved, the strips that came
  // into view drawn; false when the last picture cannot be reused so.
  bool ScrollPicture(const SViewMapping& mapping, const SRect& rect);

  std::unique_ptr<CPieceSource> source;
  std::unique_ptr<CViewComposer> composer;
  std::unique_ptr<CPieceCache> cache;
  std::unique_ptr<CPieceLoader> loader;
  std::mutex callbackMutex;
  std::function<void()> onChange;
  SImageryPicture picture;
  SViewMapping pictureMapping;
  std::uint64_t pictureArrivals = ~0ull;
  bool tooCoarse = false;
};
