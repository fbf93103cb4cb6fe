#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/marker_source.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The bounds every XML file read for import lives within: such files are untrusted.
inline constexpr std::size_t kMaxImportFileBytes = std::size_t{512} << 20;
// Each element costs the XML reader a few hundred bytes; this bounds that memory.
inline constexpr std::size_t kMaxImportMarkup = 2'000'000;
// Longer names are cut for the tree.
inline constexpr std::size_t kMaxImportNameBytes = 1024;
inline constexpr const char* kUnknownImportName = "Unknown";

// Reads the whole file in one go; a file larger than the limit is refused unread.
SLoadResult ReadBoundedFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes);

// Parses untrusted markup: at most kMaxImportMarkup tags, nesting bounded by the reader's depth
// limit, text trimmed with every run of white space turned into one blank. The document is
// none unless the result is a success.
SLoadResult ParseImportXml(const char* text, std::size_t size,
                           std::unique_ptr<tinyxml2::XMLDocument>& document);

// A name for the tree, without control characters: "Unknown" when missing or empty, cut at a
// character boundary when long.
std::string ImportItemName(const char* text);

// The text an element path leads to: from the element, step to the first child element of each
// name of the "|"-separated path; the value of the last one's first child when that is text.
// Nothing when a step finds no element or the last one does not start with text.
const char* LookUpText(const tinyxml2::XMLElement& element, std::string_view path);
