// Counting what an XML course file would cost before the XML library reads it, so that a small
// hostile file cannot demand gigabytes of memory or minutes of time.
#include "formats/xml_limits.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "formats/course_file.h"
#include "model/hole.h"

namespace {

// What the allocator adds to each block, and a pointer slot in a growing vector (up to twice
// its size while it grows).
constexpr std::size_t kBlockOverhead = 16;
constexpr std::size_t kSlot = 2 * sizeof(void*);

// As the XML library sees white space between markup.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

class CXmlScan {
 public:
  CXmlScan(const char* text, std::size_t size) : text_(text, size) {}

  SXmlShape Run() {
    while (pos_ < text_.size()) {
      const std::size_t open = text_.find('<', pos_);
      const std::size_t end = open == std::string_view::npos ? text_.size() : open;
      Text(end);
      if (open == std::string_view::npos) break;
      pos_ = open;
      Markup();
    }
    return shape_;
  }

 private:
  // The run up to `end` is a text node when it holds more than white space.
  void Text(std::size_t end) {
    bool any = false;
    for (std::size_t i = pos_; i < end; ++i) {
      if (text_[i] == '\n') ++line_;
      if (!any && !IsSpace(text_[i])) any = true;
    }
    if (any) ++shape_.texts;
    pos_ = end;
  }

  bool StartsWith(std::string_view head) const { return text_.substr(pos_, head.size()) == head; }

  // Moves past the end marker, counting lines.
  void SkipPast(std::string_view endMarker) {
    const std::size_t end = text_.find(endMarker, pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + endMarker.size();
    line_ += static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                 text_.begin() + static_cast<std::ptrdiff_t>(stop),
                                                 '\n'));
    pos_ = stop;
  }

  // The markup at '<', in the order the XML library tells its kinds apart.
  void Markup() {
    if (StartsWith("<?")) {
      ++shape_.otherNodes;
      SkipPast("?>");
    } else if (StartsWith("<!--")) {
      ++shape_.otherNodes;
      SkipPast("-->");
    } else if (StartsWith("<![CDATA[")) {
      ++shape_.texts;
      SkipPast("]]>");
    } else if (StartsWith("<!") || StartsWith("</")) {
      if (text_[pos_ + 1] == '!') ++shape_.otherNodes;
      SkipPast(">");
    } else {
      StartTag();
    }
  }

  void StartTag() {
    ++shape_.elements;
    const std::size_t tagLine = line_;
    std::size_t i = pos_ + 1;
    const std::size_t nameStart = i;
    while (i < text_.size() && !IsSpace(text_[i]) && text_[i] != '/' && text_[i] != '>') ++i;
    const std::string_view name = text_.substr(nameStart, i - nameStart);
    if (name == "hole") ++shape_.holes;
    if (name == "markerset") ++shape_.markerSets;
    if (name == "marker") ++shape_.markers;
    std::size_t attributes = 0;
    char quote = 0;
    for (; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '\n') ++line_;
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        ++attributes;
      } else if (c == '>') {
        ++i;
        break;
      }
    }
    shape_.attributes += attributes;
    if (attributes > shape_.mostAttributes) {
      shape_.mostAttributes = attributes;
      shape_.mostAttributesLine = tagLine;
    }
    pos_ = i;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  SXmlShape shape_;
};

}  // namespace

SXmlShape MeasureXml(const char* text, std::size_t size) {
  return CXmlScan(text, size).Run();
}

std::size_t XmlReadCost(const SXmlShape& shape, std::size_t size) {
  using namespace tinyxml2;
  const std::size_t otherNode =
      std::max({sizeof(XMLComment), sizeof(XMLDeclaration), sizeof(XMLUnknown)});
  // The file's bytes and the library's own copy of them.
  std::size_t cost = 2 * size;
  cost += shape.elements * sizeof(XMLElement) + shape.attributes * sizeof(XMLAttribute) +
          shape.texts * sizeof(XMLText) + shape.otherNodes * otherNode;
  cost += shape.holes * (sizeof(CHole) + kBlockOverhead + kSlot);
  // A set may be the first of its type list, which then makes the list and the hole's table.
  cost += shape.markerSets * (sizeof(CMarkerSet) + sizeof(CMarkerTypeList) +
                              kMarkerTypeCount * sizeof(void*) + 3 * kBlockOverhead + kSlot);
  // Markers sit by value in their set's block, which grows by doubling and is copied while the
  // old block is still held.
  cost += shape.markers * 3 * sizeof(CMarker);
  return cost;
}

std::string XmlLimitFault(const char* text, std::size_t size) {
  const SXmlShape shape = MeasureXml(text, size);
  if (shape.mostAttributes > kMaxXmlAttributes) {
    return "an element at line " + std::to_string(shape.mostAttributesLine) + " has " +
           std::to_string(shape.mostAttributes) + " attributes, more than the " +
           std::to_string(kMaxXmlAttributes) + " a course file may have";
  }
  const std::size_t cost = XmlReadCost(shape, size);
  if (cost > kMemoryPerFileByte * size + kMemoryAllowance) {
    return "reading it would take " + std::to_string(cost / 1000000 + 1) +
           " MB of memory, more than " + std::to_string(kMemoryPerFileByte) +
           " bytes for each byte of the file (" + std::to_string(shape.elements) + " elements in " +
           std::to_string(size) + " bytes)";
  }
  return {};
}
