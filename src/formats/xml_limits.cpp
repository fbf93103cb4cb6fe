// Counting what a course would cost before it is built from the parsed file, so that a small
// hostile file cannot demand gigabytes of memory.
#include "formats/xml_limits.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <pugixml.hpp>

#include "formats/course_file.h"
#include "model/hole.h"

static_assert(kCourseParseOptions == (pugi::parse_cdata | pugi::parse_escapes));

namespace {

// What the allocator adds to each block, and a pointer slot in a growing vector (up to twice
// its size while it grows).
constexpr std::size_t kBlockOverhead = 16;
constexpr std::size_t kSlot = 2 * sizeof(void*);

thread_local std::size_t parserBytes = 0;

// Through operator new, so that whatever watches the program's heap sees the parser's too.
void* CountedAllocate(std::size_t size) {
  void* block = ::operator new(size, std::nothrow);
  if (block) parserBytes += size + kBlockOverhead;
  return block;
}

void CountedDeallocate(void* block) {
  ::operator delete(block);
}

[[maybe_unused]] const bool kParserCounted = [] {
  pugi::set_memory_management_functions(CountedAllocate, CountedDeallocate);
  return true;
}();

bool IsNamed(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

}  // namespace

void ResetXmlParserBytes() {
  parserBytes = 0;
}

std::size_t XmlParserBytes() {
  return parserBytes;
}

SXmlShape MeasureXml(const pugi::xml_document& doc, std::size_t bytes) {
  SXmlShape shape;
  shape.parserBytes = bytes;
  for (pugi::xml_node course = doc.child("course"); course;
       course = course.next_sibling("course")) {
    for (pugi::xml_node hole = course.child("hole"); hole; hole = hole.next_sibling("hole")) {
      ++shape.holes;
      for (pugi::xml_node list = hole.first_child(); list; list = list.next_sibling()) {
        if (!IsNamed(list, "markertype")) continue;
        for (pugi::xml_node set = list.child("markerset"); set;
             set = set.next_sibling("markerset")) {
          ++shape.markerSets;
        }
      }
    }
  }
  return shape;
}

std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size) {
  // The file's bytes, the parser's copy of them and its tree, and the markers: each has an
  // element of eight pointers in the tree and takes four in its set, up to three times that
  // while the set's block grows; nor can there be more markers than nine-byte "<marker/>"s.
  const std::size_t markers = std::min(shape.parserBytes * 3 / 2, size / 9 * 3 * sizeof(CMarker));
  std::size_t cost = size + shape.parserBytes + markers;
  cost += shape.holes * (sizeof(CHole) + kBlockOverhead + kSlot);
  // A set may be the first of its type list, which then makes the list and the hole's table.
  cost += shape.markerSets * (sizeof(CMarkerSet) + sizeof(CMarkerTypeList) +
                              kMarkerTypeCount * sizeof(void*) + 3 * kBlockOverhead + kSlot);
  return cost;
}

std::string XmlLimitFault(const pugi::xml_document& doc, std::size_t size) {
  const SXmlShape shape = MeasureXml(doc, XmlParserBytes());
  const std::size_t cost = XmlReadCost(shape, size);
  if (cost > kMemoryPerFileByte * size + kMemoryAllowance) {
    return "reading it would take " + std::to_string(cost / 1000000 + 1) +
           " MB of memory, more than " + std::to_string(kMemoryPerFileByte) +
           " bytes for each byte of the file (" + std::to_string(shape.holes) + " holes and " +
           std::to_string(shape.markerSets) + " marker sets in " + std::to_string(size) + " bytes)";
  }
  return {};
}
