// The one entry of the imagery module: everything else in it stays hidden.
#include "imagery/imagery_backend.h"
#include "imagery/raster_elevation.h"
#include "imagery/source_layer.h"

// The backend is a local static, built at the first call and owned by the module, so callers must
// not free the pointer. Size and version come from this build, for the loading program to compare
// with its own before calling either maker.
extern "C" [[gnu::visibility("default")]] const SImageryBackend* HolmarkImageryBackend() {
  static const SImageryBackend backend{
      .size = sizeof(SImageryBackend),
      .version = HOLMARK_VERSION,
      .openLayer = [](const SImagerySource& source, const SImageryOptions& options,
                      std::string& reason) -> std::unique_ptr<CImageryLayer> {
        return CSourceLayer::Open(source, options, reason);
      },
      .openElevation = [](const std::string& path,
                          std::string& reason) -> std::unique_ptr<CElevationModel> {
        return CRasterElevation::Open(path, reason);
      },
  };
  return &backend;
}
