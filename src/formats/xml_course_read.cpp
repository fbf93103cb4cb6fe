// Reading the XML course file: one element per course, hole, marker type, marker set, marker and
// offset. Floating values are the decimal form of their 64-bit patterns when the course says so
// ("lbfd"), plain decimals otherwise.
#include <tinyxml2.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "formats/binary_encoding.h"
#include "model/course.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;
using tinyxml2::XMLText;

namespace {

// A decimal integer at the start of the text, read as the C library reads one: leading blanks,
// an optional sign, then digits. Text without a number gives 0; values beyond the range saturate.
std::int64_t LeadingInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  for (; *p >= '0' && *p <= '9'; ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  if (!negative) return static_cast<std::int64_t>(magnitude);
  return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(magnitude);
}

std::int32_t IntAttribute(const XMLElement& element, const char* name, std::int32_t missing) {
  const char* text = element.Attribute(name);
  if (!text) return missing;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(LeadingInteger(text), std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

bool BoolAttribute(const XMLElement& element, const char* name) {
  return IntAttribute(element, name, 0) != 0;
}

double FloatValue(const char* text, bool bitPatternFloats) {
  if (bitPatternFloats) return std::bit_cast<double>(LeadingInteger(text));
  return ParseDecimal(text);
}

// The lat, long and alt attributes of a marker or offset, in one pass over the attributes; the
// first of a repeated name counts, and a missing one gives 0.
void ReadFloatTriple(const XMLElement& element, bool bitPatternFloats, double& lat, double& lon,
                     double& alt) {
  const char* text[3] = {};
  for (const XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
    const char* name = a->Name();
    const int which = std::strcmp(name, "lat") == 0    ? 0
                      : std::strcmp(name, "long") == 0 ? 1
                      : std::strcmp(name, "alt") == 0  ? 2
                                                       : -1;
    if (which >= 0 && !text[which]) text[which] = a->Value();
  }
  lat = text[0] ? FloatValue(text[0], bitPatternFloats) : 0;
  lon = text[1] ? FloatValue(text[1], bitPatternFloats) : 0;
  alt = text[2] ? FloatValue(text[2], bitPatternFloats) : 0;
}

// Joins every text and CDATA child; false when the element has none.
bool JoinedText(const XMLElement& element, std::string& out) {
  out.clear();
  bool any = false;
  for (const XMLNode* child = element.FirstChild(); child; child = child->NextSibling()) {
    if (const XMLText* text = child->ToText()) {
      out += text->Value();
      any = true;
    }
  }
  return any;
}

std::string LfToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool IsNamed(const XMLElement& element, const char* name) {
  return std::strcmp(element.Name(), name) == 0;
}

// The attributes of one course element; false when its signature or version is wrong.
bool ReadCourseAttributes(CCourse& course, const XMLElement& element,
                          const std::string& defaultName, bool& bitPatternFloats) {
  const char* guid = element.Attribute("guid");
  bool ok = guid && std::strcmp(guid, binary::kSignatureText) == 0;
  bitPatternFloats = BoolAttribute(element, "lbfd");
  course.version = static_cast<std::uint32_t>(IntAttribute(element, "version", -1));
  if (course.version > binary::kCurrentVersion) ok = false;
  const char* name = element.Attribute("name");
  course.name = name && *name ? name : defaultName;
  const std::int32_t time = IntAttribute(element, "modificationtime", -1);
  course.modificationTime = time == -1 ? CurrentModificationTime() : time;
  return ok;
}

void ReadCourseChildren(CCourse& course, const XMLElement& element, bool bitPatternFloats) {
  std::string text;
  for (const XMLElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (IsNamed(*child, "comment")) {
      if (JoinedText(*child, text)) course.comment = text;
    } else if (IsNamed(*child, "hole")) {
      course.holes.push_back(std::make_unique<CHole>());
      course.holes.back()->ReadXml(*child, bitPatternFloats);
    } else if (IsNamed(*child, "offset")) {
      course.offset.ReadXml(*child, bitPatternFloats);
      course.offset.ClearModified();
    }
  }
}

}  // namespace

void CMarker::ReadXml(const XMLElement& element, bool bitPatternFloats) {
  ReadFloatTriple(element, bitPatternFloats, latitude, longitude, altitude);
}

void COffsetHistory::ReadXml(const XMLElement& element, bool bitPatternFloats) {
  ReadFloatTriple(element, bitPatternFloats, latitude, longitude, altitude);
}

void CMarkerSet::ReadXml(const XMLElement& element, bool bitPatternFloats) {
  displayMode = IntAttribute(element, "type", Individual);
  closed = BoolAttribute(element, "closed");
  for (const XMLElement* child = element.FirstChildElement("marker"); child;
       child = child->NextSiblingElement("marker")) {
    markers.emplace_back().ReadXml(*child, bitPatternFloats);
  }
}

void CMarkerTypeList::ReadXml(const XMLElement& element, bool bitPatternFloats) {
  for (const XMLElement* child = element.FirstChildElement("markerset"); child;
       child = child->NextSiblingElement("markerset")) {
    CreateSet(Individual)->ReadXml(*child, bitPatternFloats);
  }
}

void CHole::ReadXml(const XMLElement& element, bool bitPatternFloats) {
  Clear();
  comment.clear();
  const char* text = element.Attribute("name");
  name = text ? text : "";
  targetSet = BoolAttribute(element, "targetset");
  std::size_t typeIndex = 0;
  std::string joined;
  for (const XMLElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (IsNamed(*child, "comment")) {
      JoinedText(*child, joined);
      comment = LfToCrLf(joined);
    } else if (IsNamed(*child, "markertype")) {
      // The type is given by position only; lists beyond the known types are ignored, and a
      // list without sets is not made.
      if (typeIndex < typeLists.size() && child->FirstChildElement("markerset")) {
        typeLists[typeIndex].ReadXml(*child, bitPatternFloats);
      }
      ++typeIndex;
    } else if (IsNamed(*child, "offset")) {
      offset.ReadXml(*child, bitPatternFloats);
    }
  }
}

bool CCourse::ReadXml(const XMLDocument& doc, const std::string& defaultName) {
  Clear();
  // A document without any course element carries no signature and is no course file.
  bool result = doc.FirstChildElement("course") != nullptr;
  bool bitPatternFloats = false;
  for (const XMLElement* element = doc.FirstChildElement("course"); element;
       element = element->NextSiblingElement("course")) {
    if (!ReadCourseAttributes(*this, *element, defaultName, bitPatternFloats)) result = false;
    ReadCourseChildren(*this, *element, bitPatternFloats);
  }
  if (!result) ResetToDefault();
  return result;
}
