#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imagery/http_client.h"
#include "imagery/piece_source.h"
#include "imagery/tile_disk_cache.h"
#include "imagery/tile_template.h"

// A tile service as its URL template gives it: {z}, {x} and {y} (or {-y} for the TMS row
// order, counted from the south), and {s} for one of the subdomains.
struct STileServiceSpec {
  std::string urlTemplate{};
  std::string name{};
  std::string attribution{};
  std::string subdomains = "abc";
  int maxZoom = 19;
};

// The tiles of an XYZ or TMS service in Web Mercator: each zoom level is a level of the
// source (the finest first) and each 256-pixel tile a piece. Tiles come from the disk cache
// when kept there, else from the server, and are decoded by GDAL.
class CTileService : public CPieceSource {
 public:
  // Null with a reason when the template lacks {z}, {x} or {y}.
  static std::unique_ptr<CTileService> Make(const STileServiceSpec& spec,
                                            std::shared_ptr<CTileDiskCache> cache,
                                            const SHttpLimits& limits, std::string& reason);

  SPieceResult ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) override;
  int ReadersWanted() const override { return 4; }
  // The URL of a tile of a zoom level.
  std::string TileUrl(int z, int x, int y) const;

 private:
  CTileService() = default;
  SPieceResult Decode(const std::vector<std::uint8_t>& bytes) const;

  STileServiceSpec spec;
  std::shared_ptr<CTileDiskCache> cache;
  SHttpLimits limits;
};
