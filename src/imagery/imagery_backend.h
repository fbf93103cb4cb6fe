#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "imagery/elevation_model.h"
#include "imagery/imagery_layer.h"

// What the imagery module hands a program that loads it: the makers of imagery layers and
// elevation models, whose code reads rasters through GDAL and fetches tiles through libcurl.
// The module and the programs are built together from these sources; the size and the
// version tell a module of another build.
struct SImageryBackend {
  std::size_t size = sizeof(SImageryBackend);
  const char* version = "";
  std::unique_ptr<CImageryLayer> (*openLayer)(const SImagerySource& source,
                                              const SImageryOptions& options,
                                              std::string& reason) = nullptr;
  std::unique_ptr<CElevationModel> (*openElevation)(const std::string& path,
                                                    std::string& reason) = nullptr;
};

// The name of the module's one entry, a C function taking nothing and giving the backend.
inline constexpr char kImageryBackendEntry[] = "HolmarkImageryBackend";
using ImageryBackendEntry = const SImageryBackend* (*)();
