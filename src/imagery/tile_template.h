#pragma once

#include <string>

// True when the text is a tile URL template, with {z}, {x} and {y} (or {-y}), rather than a
// file or a description GDAL opens.
bool IsTileUrlTemplate(const std::string& text);
