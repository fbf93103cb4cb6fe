#pragma once

#include <cstddef>
#include <string>

namespace pugi {
class xml_document;
}  // namespace pugi

// How course files are parsed: CDATA sections and character references, with the line ends
// left as they stand, for the reader folds them as course files have always been read.
// pugi::parse_cdata | pugi::parse_escapes, spelled out so that this header needs no parser.
inline constexpr unsigned kCourseParseOptions = 0x0004 | 0x0010;

// The memory the course parser has taken on this thread since the count was last reset: its
// copy of the text and every page of its tree. The parser allocates through the counting
// functions from the start of the program.
void ResetXmlParserBytes();
std::size_t XmlParserBytes();

// What a parsed document turns into: the holes and marker sets the course reader would make
// from it, and the parser's memory. Markers are not counted: each costs the course less than
// half of what its element costs the parser.
struct SXmlShape {
  std::size_t parserBytes = 0;
  std::size_t holes = 0;
  std::size_t markerSets = 0;
};

// Walks the document as the course reader does, down to the marker sets.
SXmlShape MeasureXml(const pugi::xml_document& doc, std::size_t parserBytes);
// The memory reading a file of this size and shape takes at its height: the file's bytes, the
// parser's copy and tree, and the course built from it.
std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size);

// Why the course must not be built from the document just parsed on this thread (it would take
// more memory than a file of this size may), or empty when it may be.
std::string XmlLimitFault(const pugi::xml_document& doc, std::size_t size);
