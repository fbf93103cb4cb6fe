#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "imagery/imagery_layer.h"

class CPieceCache;
class CPieceLoader;
class CPieceSource;
class CViewComposer;

// An imagery layer over a raster file or a tile service: the source, a cache of its decoded
// pieces, the threads that read them and the composer that turns them into view pictures.
class CSourceLayer final : public CImageryLayer {
 public:
  // Null with a one-line reason when the source cannot be read or placed on the ground.
  static std::unique_ptr<CSourceLayer> Open(const SImagerySource& source,
                                            const SImageryOptions& options, std::string& reason);
  ~CSourceLayer() override;

  const SSourceDescription& Description() const override;
  void SetOnChange(std::function<void()> callback) override;
  const SImageryPicture& Picture(const SViewMapping& mapping, const SRect& rect) override;
  SImageryPicture PictureAside(const SViewMapping& mapping, const SRect& rect) override;
  std::uint64_t Arrivals() const override;
  const SImageryPicture& CompletePicture(const SViewMapping& mapping, const SRect& rect,
                                         std::chrono::steady_clock::time_point deadline) override;
  std::string Status() const override;
  bool Centre(SGeoPosition& position) const override;
  bool Footprint(SGeoPosition& centre, double& halfWidth) const override;

 private:
  CSourceLayer() = default;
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
