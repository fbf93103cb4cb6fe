// Counting what a course would cost, so that a small hostile file cannot demand gigabytes of
// memory, and so that the refusal can say what the whole file holds.
#include "formats/xml_limits.h"

#include <array>
#include <string_view>
#include <vector>

#include "formats/course_file.h"
#include "formats/xml_course_reader.h"

namespace {

// The elements a course is built from, by their depth in the document.
constexpr std::array<std::string_view, 5> kCoursePath = {"course", "hole", "markertype",
                                                          "markerset", "marker"};

}  // namespace

SXmlShape MeasureXml(const char* text, std::size_t size) {
  SXmlShape shape;
  CXmlPullParser parser(text, size);
  // Whether the element open at each depth is on the way down to markers.
  std::array<bool, kCoursePath.size() + 1> onPath{};
  onPath[0] = true;
  for (;;) {
    const XmlToken token = parser.Next();
    if (token == XmlToken::End) return shape;
    if (token == XmlToken::Error) {
      shape.fault = parser.Fault();
      shape.faultOffset = parser.FaultOffset();
      return shape;
    }
    if (token != XmlToken::StartElement) continue;
    const std::size_t depth = parser.Depth();
    if (depth > kCoursePath.size()) continue;
    onPath[depth] = onPath[depth - 1] && parser.Name() == kCoursePath[depth - 1];
    if (!onPath[depth]) continue;
    if (depth == 2) ++shape.holes;
    if (depth == 4) ++shape.markerSets;
    if (depth == 5) ++shape.markers;
  }
}

std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size) {
  return size + shape.holes * XmlHoleCost() + shape.markerSets * XmlSetCost() +
         shape.markers * XmlMarkerCost();
}

std::string XmlLimitFault(const SXmlShape& shape, std::size_t size) {
  const std::size_t cost = XmlReadCost(shape, size);
  if (cost > kMemoryPerFileByte * size + kMemoryAllowance) {
    return "reading it would take " + std::to_string(cost / 1000000 + 1) +
           " MB of memory, more than " + std::to_string(kMemoryPerFileByte) +
           " bytes for each byte of the file (" + std::to_string(shape.holes) + " holes and " +
           std::to_string(shape.markerSets) + " marker sets in " + std::to_string(size) + " bytes)";
  }
  return {};
}
