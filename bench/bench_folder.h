#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A folder of the benchmark run's own under the system's temporary folder, made at its first use
// and removed with everything in it when the program ends.
inline const std::filesystem::path& BenchFolder() {
  static const struct SFolder {
    std::filesystem::path path;
    SFolder() {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "holmark-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~SFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}
