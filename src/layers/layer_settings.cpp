/*
 * Tells services from files by the form of the location alone, and finds a name to show for a
 * layer.
 */
#include "layers/layer_settings.h"

#include <filesystem>

#include "imagery/tile_service.h"

bool IsServiceLocation(const std::string& location) {
  return IsTileUrlTemplate(location) || location.find("://") != std::string::npos ||
         location.starts_with("WMTS:") || location.starts_with("WMS:");
}

std::string LayerName(const SImagerySource& source) {
  if (!source.name.empty()) return source.name;
  if (IsServiceLocation(source.location)) return source.location;
  const std::string file = std::filesystem::path(source.location).filename().string();
  // A path ending in a separator, such as "maps/", has no file name and is shown whole.
  return file.empty() ? source.location : file;
}
