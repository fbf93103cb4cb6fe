#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the XML library and the course model would make of a text, counted from the text alone
// before anything is built: the library's nodes and attributes, the course objects they turn
// into, and the largest number of attributes on one element.
struct SXmlShape {
  std::size_t elements = 0;
  std::size_t attributes = 0;
  std::size_t texts = 0;
  // Comments, declarations and other markup the library keeps as nodes.
  std::size_t otherNodes = 0;
  std::size_t holes = 0;
  std::size_t markerSets = 0;
  std::size_t markers = 0;
  std::size_t mostAttributes = 0;
  // The line of the element with the most attributes.
  std::size_t mostAttributesLine = 0;
};

SXmlShape MeasureXml(const char* text, std::size_t size);

// A course file element never has more than six attributes. The XML library checks each new
// attribute against all before it, so thousands on one element would take quadratic time.
inline constexpr std::size_t kMaxXmlAttributes = 64;
// The memory reading a text of this shape would take: the text, the library's tree and the
// course built from it.
std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size);

// Why the text must not be handed to the XML library, or empty when it may be.
std::string XmlLimitFault(const char* text, std::size_t size);
