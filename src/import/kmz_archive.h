#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "import/marker_source.h"

// A KMZ file is a zip archive whose first ".kml" entry (normally doc.kml) is the document.
// Declared sizes are not trusted: the entry is inflated with a bound, and refused when it
// grows beyond maxBytes or maxRatio times its compressed size.
struct SKmzLimits {
  std::uint64_t maxBytes = std::uint64_t{512} << 20;
  std::uint64_t maxRatio = 200;
};

// Whether the bytes start like a zip archive.
bool LooksLikeZip(std::span<const std::uint8_t> bytes);

// The text of the archive's first ".kml" entry, from the archive's bytes or from its file (which
// is then read only as far as the entry needs).
SLoadResult ReadFirstKmlEntry(std::span<const std::uint8_t> archive,
                              FileBytes& text, const SKmzLimits& limits = {});
SLoadResult ReadFirstKmlEntryOfFile(const std::string& path, FileBytes& text,
                                    const SKmzLimits& limits = {});
