#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

// Writes to a temporary file beside the target and renames it over the target only when the
// whole write succeeded, so a failed save never destroys the previous file.
bool WriteFileSafely(const std::filesystem::path& path, const std::vector<std::uint8_t>& data);
