/*
 * Recognises a tile URL template by its placeholders, in any order; {s} is optional.
 */
#include "imagery/tile_template.h"

bool IsTileUrlTemplate(const std::string& text) {
  const auto holds = [&text](const char* part) { return text.find(part) != std::string::npos; };
  return holds("{z}") && holds("{x}") && (holds("{y}") || holds("{-y}"));
}
