// Imagery and elevation models come from a module of their own, loaded when the first of them
// is opened: GDAL and its hundred-odd libraries cost every program that links them a start of
// tens of milliseconds, and most runs never show imagery.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "imagery/imagery_backend.h"
#include "imagery/tile_disk_cache.h"

namespace {

namespace fs = std::filesystem;

// The loaded module's backend, or why there is none.
struct SLoadedModule {
  const SImageryBackend* backend = nullptr;
  std::string reason;
};

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path inner = fs::weakly_canonical(path, error);
  const fs::path outer = fs::weakly_canonical(folder, error);
  if (error || outer.empty()) return false;
  const auto [mismatch, end] = std::mismatch(outer.begin(), outer.end(), inner.begin());
  return mismatch == outer.end();
}

// Installed, the module lies in the library folder beside the program's; a program of the
// build tree takes the module built with it.
fs::path ModulePath() {
  const fs::path folder = ProgramFolder();
  const fs::path installed = folder / HOLMARK_INSTALLED_MODULE_DIR / HOLMARK_MODULE_FILE;
  std::error_code error;
  if (!fs::exists(installed, error) && IsWithin(folder, HOLMARK_BUILD_DIR)) {
    return HOLMARK_BUILD_MODULE;
  }
  return installed.lexically_normal();
}

SLoadedModule Load() {
  const fs::path path = ModulePath();
  const auto fault = [&path](const std::string& why) {
    return SLoadedModule{nullptr, "the imagery module " + path.string() + " " + why};
  };
  // Kept for the rest of the run: its layers and models may live until the end.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    return fault(std::string("cannot be loaded: ") + (why ? why : "unknown reason"));
  }
  const auto entry = reinterpret_cast<ImageryBackendEntry>(::dlsym(handle, kImageryBackendEntry));
  const SImageryBackend* backend = entry ? entry() : nullptr;
  if (!backend || backend->size != sizeof(SImageryBackend) ||
      std::strcmp(backend->version, HOLMARK_VERSION) != 0) {
    return fault("is not the one this program was built with");
  }
  return {backend, {}};
}

const SLoadedModule& Module() {
  static const SLoadedModule loaded = Load();
  return loaded;
}

}  // namespace

SImageryOptions SImageryOptions::Defaults() {
  SImageryOptions options;
  options.diskCacheFolder = DefaultImageryCacheFolder();
  return options;
}

std::unique_ptr<CImageryLayer> CImageryLayer::Open(const SImagerySource& source,
                                                   const SImageryOptions& options,
                                                   std::string& reason) {
  const SLoadedModule& module = Module();
  if (!module.backend) {
    reason = module.reason;
    return nullptr;
  }
  return module.backend->openLayer(source, options, reason);
}

std::unique_ptr<CElevationModel> CElevationModel::Open(const std::string& path,
                                                       std::string& reason) {
  const SLoadedModule& module = Module();
  if (!module.backend) {
    reason = module.reason;
    return nullptr;
  }
  return module.backend->openElevation(path, reason);
}
