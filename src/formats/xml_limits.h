#pragma once

#include <cstddef>
#include <string>

#include "formats/xml_pull_parser.h"

// What a file holds of a course, counted over the whole text: the holes, marker sets and
// markers the course reader would make from it, or the fault that makes it no XML at all.
struct SXmlShape {
  std::size_t holes = 0;
  std::size_t markerSets = 0;
  std::size_t markers = 0;
  XmlFault fault = XmlFault::None;
  std::size_t faultOffset = 0;
};

// Walks the text as the course reader does, counting instead of building.
SXmlShape MeasureXml(const char* text, std::size_t size);
// The memory reading a file of this size and shape takes at its height: the file's bytes and
// the course built from them.
std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size);
// Why a course of this shape must not be built (it would take more memory than a file of this
// size may), or empty when it may be.
std::string XmlLimitFault(const SXmlShape& shape, std::size_t size);
