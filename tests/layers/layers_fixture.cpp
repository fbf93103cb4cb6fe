/*
 * Writes small raster files into the fixture's own folder and runs the stack's background work to
 * an end. A test makes a file, adds its path to the stack and calls SettleOpening before it looks
 * at a layer, since an opening only ends when the posted work is run here. What the stack reports
 * meanwhile gathers in changes, in order.
 */
#include "layers_fixture.h"

#include <fstream>

namespace {

SImageryOptions TestOptions(const std::filesystem::path& folder) {
  SImageryOptions options;
  options.diskCacheFolder = folder / "cache";
  return options;
}

}  // namespace

// The stack takes the work queue and the folder's path, so both members must stay declared ahead
// of it.
LayersFixture::LayersFixture() : stack(work, TestOptions(folder.path)) {
  stack.Listen([this](ImageryChange change) { changes.push_back(change); });
}

std::string LayersFixture::Raster(const std::string& name, const SMark& centre,
                                  std::vector<SMark> marks) {
  DatasetPtr raster =
      MakeMarkedRaster({"EPSG:32631", centre.latitude, centre.longitude, 0.5, 1024, 1024}, marks);
  const std::filesystem::path path = folder.path / name;
  // A failed write gives an empty path instead of a failure here.
  return WriteRaster(*raster, path, "GTiff", {"TILED=YES"}, 2) ? path.string() : std::string();
}

std::string LayersFixture::UnplacedImage(const std::string& name) {
  std::vector<SMark> none;
  DatasetPtr raster = MakeMarkedRaster({"EPSG:32631", 0.9, 0.1, 0.5, 64, 64}, none);
  const std::vector<std::uint8_t> png = EncodeRaster(*raster, "PNG");
  const std::filesystem::path path = folder.path / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return path.string();
}

bool LayersFixture::SettleOpening() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    work.RunPosted();
    const auto& layers = stack.Layers();
    // Posted work runs before this look, so finished openings count at once. A stack without
    // layers settles on the first turn.
    if (std::none_of(layers.begin(), layers.end(),
                     [](const SStackedLayer& l) { return l.state == LayerState::Opening; })) {
      return true;
    }
    work.WaitAndRunPosted(std::chrono::milliseconds(100));
  }
  return false;
}

std::vector<std::string> LayersFixture::Locations() const {
  std::vector<std::string> locations;
  for (const SStackedLayer& l : stack.Layers()) locations.push_back(l.settings.source.location);
  return locations;
}
