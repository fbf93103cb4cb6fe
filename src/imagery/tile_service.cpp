/*
 * Serves the tiles of a web map as pieces of a raster pyramid. Make checks the template and lays
 * out one level per zoom, the finest first; ReadPiece turns a piece's level back into a zoom as
 * maxZoom minus level. It looks in the disk cache, then asks the server, and both ways lead
 * through Decode, where GDAL reads the bytes as a file in memory.
 */
#include "imagery/tile_service.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <atomic>
#include <cmath>

#include "imagery/band_reader.h"
#include "imagery/gdal_environment.h"

namespace {

// Half the width of the Web Mercator square, in metres.
constexpr double kMercatorHalf = 20037508.342789244;
// An authority code rather than WKT; the view composer hands it to SetFromUserInput, which takes
// either.
constexpr char kWebMercatorWkt[] = "EPSG:3857";

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement is not scanned again.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// A host's reply in words a status line can carry.
std::string StatusReason(long status) {
  return "the server answered " + std::to_string(status) +
         (status == 429   ? " (too many requests)"
          : status >= 500 ? " (server error)"
                          : "");
}

}  // namespace

std::unique_ptr<CTileService> CTileService::Make(const STileServiceSpec& spec,
                                                 std::shared_ptr<CTileDiskCache> cache,
                                                 const SHttpLimits& limits, std::string& reason) {
  EnsureGdal();
  if (!IsTileUrlTemplate(spec.urlTemplate)) {
    reason = "not a tile address: it needs {z}, {x} and {y} (or {-y})";
    return nullptr;
  }
  if (spec.maxZoom < 0 || spec.maxZoom > 24) {
    reason = "a zoom level outside 0 to 24";
    return nullptr;
  }
  std::unique_ptr<CTileService> service(new CTileService());
  service->spec = spec;
  // TileUrl takes a remainder by the number of subdomains, which must not be zero.
  if (service->spec.subdomains.empty()) service->spec.subdomains.push_back('a');
  service->cache = std::move(cache);
  service->limits = limits;
  SSourceDescription& d = service->description;
  d.name = spec.name.empty() ? spec.urlTemplate : spec.name;
  d.attribution = spec.attribution;
  d.coordinateSystem = kWebMercatorWkt;
  // Index 0 must be maxZoom, since ReadPiece counts back from it. Zoom 0 is 256 pixels wide, about
  // 156543 metres a pixel, and zoom 1 is 512 pixels at half that.
  for (int z = spec.maxZoom; z >= 0; --z) {
    const std::int32_t size = kPieceSize << z;
    const double pixel = 2 * kMercatorHalf / size;
    d.levels.push_back({size, size, {-kMercatorHalf, pixel, 0, kMercatorHalf, 0, -pixel}});
  }
  return service;
}

std::string CTileService::TileUrl(int z, int x, int y) const {
  std::string url = spec.urlTemplate;
  ReplaceAll(url, "{z}", std::to_string(z));
  ReplaceAll(url, "{x}", std::to_string(x));
  ReplaceAll(url, "{y}", std::to_string(y));
  // Rows counted from the south: at zoom 3, y 2 becomes 8 - 1 - 2 = 5.
  ReplaceAll(url, "{-y}", std::to_string((1 << z) - 1 - y));
  // A tile keeps its host from call to call: with "abc", x 5 and y 3 give 8 % 3 = 2, which is c.
  const std::size_t pick = static_cast<std::size_t>(x + y) % spec.subdomains.size();
  ReplaceAll(url, "{s}", std::string(1, spec.subdomains[pick]));
  return url;
}

SPieceResult CTileService::Decode(const std::vector<std::uint8_t>& bytes) const {
  // Several readers may decode at once, so each call takes a /vsimem name of its own.
  static std::atomic<unsigned> serial{0};
  const std::string name = "/vsimem/holmark-tile-" + std::to_string(serial++);
  CGdalErrorCapture errors;
  // FALSE leaves the buffer with the caller, so the bytes must stay in place until VSIUnlink.
  VSILFILE* file = VSIFileFromMemBuffer(name.c_str(), const_cast<GByte*>(bytes.data()),
                                        static_cast<vsi_l_offset>(bytes.size()), FALSE);
  if (!file) return SPieceResult::Failure("a tile cannot be decoded");
  VSIFCloseL(file);
  const char* const drivers[] = {"PNG", "JPEG", "WEBP", "GTiff", nullptr};
  GDALDataset* dataset = GDALDataset::FromHandle(
      GDALOpenEx(name.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  // Also the answer when the dataset opens but its bands cannot be read.
  SPieceResult result = SPieceResult::Failure("the server sent something that is not an image");
  if (dataset) {
    CBandReader reader;
    SArgbImage image;
    const int w = dataset->GetRasterXSize();
    const int h = dataset->GetRasterYSize();
    if (w != kPieceSize || h != kPieceSize) {
      result = SPieceResult::Failure("the server sent tiles that are not 256 pixels square");
    } else if (reader.Learn(*dataset) && reader.Read(*dataset, 0, 0, 0, w, h, image)) {
      result = SPieceResult::Of(std::move(image));
    }
    // The dataset reads from the memory file, so it is closed before the file is unlinked.
    GDALClose(GDALDataset::ToHandle(dataset));
  }
  VSIUnlink(name.c_str());
  return result;
}

SPieceResult CTileService::ReadPiece(const SPieceKey& key, const std::atomic<bool>& cancelled) {
  const int z = spec.maxZoom - key.level;
  if (cache) {
    if (auto kept = cache->Load(spec.urlTemplate, z, key.column, key.row)) {
      // A kept tile that fails to decode is fetched again below and stored anew if the answer
      // decodes.
      SPieceResult decoded = Decode(*kept);
      if (decoded.outcome != PieceOutcome::Failed) return decoded;
    }
  }
  const SHttpAnswer answer = HttpGet(TileUrl(z, key.column, key.row), limits, cancelled);
  if (answer.outcome == HttpOutcome::Cancelled) return {PieceOutcome::Cancelled, {}, {}};
  if (answer.outcome == HttpOutcome::Failed) return SPieceResult::Failure(answer.reason);
  // Services answer these for tiles they do not have (the sea, beyond their area).
  if (answer.status == 404 || answer.status == 204) return SPieceResult::Nothing();
  if (answer.status != 200) return SPieceResult::Failure(StatusReason(answer.status));
  SPieceResult decoded = Decode(answer.body);
  // The bytes are kept as received, and only once they have decoded; failures and absent tiles are
  // asked for again next time.
  if (decoded.outcome != PieceOutcome::Failed && cache) {
    cache->Store(spec.urlTemplate, z, key.column, key.row, answer.body);
  }
  return decoded;
}
