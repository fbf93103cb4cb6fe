#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "imagery/argb_image.h"
#include "imagery/http_client.h"
#include "imagery/view_mapping.h"
#include "platform/pixel_geometry.h"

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
// it gets what has arrived, and the change callback says when more came. The layers are made
// by the imagery module, loaded with the first of them.
class CImageryLayer {
 public:
  // Null with a one-line reason when the source cannot be read or placed on the ground, or the
  // imagery module cannot be loaded.
  static std::unique_ptr<CImageryLayer> Open(const SImagerySource& source,
                                             const SImageryOptions& options, std::string& reason);
  virtual ~CImageryLayer() = default;
  CImageryLayer(const CImageryLayer&) = delete;
  CImageryLayer& operator=(const CImageryLayer&) = delete;

  virtual const SSourceDescription& Description() const = 0;
  // Called on a reading thread when pieces arrived or the status changed: ask for a repaint.
  virtual void SetOnChange(std::function<void()> callback) = 0;
  // The picture of the rectangle of a view with that mapping, from what is at hand now; the
  // rest is asked for. The same mapping and rectangle with nothing new cost nothing.
  virtual const SImageryPicture& Picture(const SViewMapping& mapping, const SRect& rect) = 0;
  // A small picture beside the view's (a thumbnail of the hole list), from what is at hand; its
  // missing pieces are read after the view's and stay wished for when the view moves on.
  virtual SImageryPicture PictureAside(const SViewMapping& mapping, const SRect& rect) = 0;
  // How many pieces have come in since the layer opened: a picture drawn before the count
  // changed is still the best there is.
  virtual std::uint64_t Arrivals() const = 0;
  // Waits for the whole picture, up to the deadline (for pictures on paper and on disk).
  virtual const SImageryPicture& CompletePicture(
      const SViewMapping& mapping, const SRect& rect,
      std::chrono::steady_clock::time_point deadline) = 0;
  // One line for the status bar when something is wrong with the layer, else empty.
  virtual std::string Status() const = 0;
  // The geographic position of the middle of the imagery.
  virtual bool Centre(SGeoPosition& position) const = 0;
  // The middle of the imagery and the farthest its edges reach from there, east-west or
  // north-south, in metres.
  virtual bool Footprint(SGeoPosition& centre, double& halfWidth) const = 0;

 protected:
  CImageryLayer() = default;
};
