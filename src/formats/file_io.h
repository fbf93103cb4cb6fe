#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

// Where a safe write stopped: the file could not be created beside the target, or writing or
// replacing the target failed.
enum class FileWriteFailure { None, Create, Write };

// Writes to a temporary file beside the target and renames it over the target only when the
// whole write succeeded, so a failed save never destroys the previous file. The temporary file
// is removed again after a failure.
bool WriteFileSafely(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                     FileWriteFailure* failure = nullptr);
