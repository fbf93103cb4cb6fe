// Reading the XML course file: one element per course, hole, marker type, marker set, marker and
// offset. Floating values are the decimal form of their 64-bit patterns when the course says so
// ("lbfd"), plain decimals otherwise.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "formats/binary_encoding.h"
#include "model/course.h"

using pugi::xml_attribute;
using pugi::xml_document;
using pugi::xml_node;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Eight decimal digits at once: the bytes are known to be digits.
std::uint64_t EightDigits(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  v -= 0x3030303030303030;
  v = v * 10 + (v >> 8);
  return (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
          (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
         32;
}

// A decimal integer at the start of the text, read as the C library reads one: leading blanks,
// an optional sign, then digits. Text without a number gives 0; values beyond the range saturate.
// Every coordinate of a file goes through here, so runs of up to 19 digits (which cannot
// overflow) are taken eight at a time.
std::int64_t LeadingInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  std::size_t digits = 0;
  while (digits < 20 && IsDigit(p[digits])) ++digits;
  std::uint64_t magnitude = 0;
  if (digits < 20) {
    std::size_t i = 0;
    for (; i + 8 <= digits; i += 8) magnitude = magnitude * 100000000 + EightDigits(p + i);
    for (; i < digits; ++i) magnitude = magnitude * 10 + static_cast<std::uint64_t>(p[i] - '0');
    magnitude = std::min(magnitude, limit);
  } else {
    for (; IsDigit(*p); ++p) {
      const auto digit = static_cast<std::uint64_t>(*p - '0');
      magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
  }
  if (!negative) return static_cast<std::int64_t>(magnitude);
  return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(magnitude);
}

std::int32_t IntAttribute(xml_node element, const char* name, std::int32_t missing) {
  const xml_attribute attribute = element.attribute(name);
  if (!attribute) return missing;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      LeadingInteger(attribute.value()), std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

bool BoolAttribute(xml_node element, const char* name) {
  return IntAttribute(element, name, 0) != 0;
}

double FloatValue(const char* text, bool bitPatternFloats) {
  if (bitPatternFloats) return std::bit_cast<double>(LeadingInteger(text));
  return ParseDecimal(text);
}

bool IsMarkerName(const char* n) {
  return n[0] == 'm' && n[1] == 'a' && n[2] == 'r' && n[3] == 'k' && n[4] == 'e' && n[5] == 'r' &&
         n[6] == '\0';
}

// 0, 1 and 2 for "lat", "long" and "alt", -1 for any other name.
int CoordinateIndex(const char* n) {
  if (n[0] == 'l') {
    if (n[1] == 'a' && n[2] == 't' && n[3] == '\0') return 0;
    if (n[1] == 'o' && n[2] == 'n' && n[3] == 'g' && n[4] == '\0') return 1;
  } else if (n[0] == 'a' && n[1] == 'l' && n[2] == 't' && n[3] == '\0') {
    return 2;
  }
  return -1;
}

// The lat, long and alt attributes of a marker or offset, in one pass over the attributes; the
// first of a repeated name counts, and a missing one gives 0.
void ReadFloatTriple(xml_node element, bool bitPatternFloats, double& lat, double& lon,
                     double& alt) {
  const char* text[3] = {};
  for (xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const int which = CoordinateIndex(a.name());
    if (which >= 0 && !text[which]) text[which] = a.value();
  }
  lat = text[0] ? FloatValue(text[0], bitPatternFloats) : 0;
  lon = text[1] ? FloatValue(text[1], bitPatternFloats) : 0;
  alt = text[2] ? FloatValue(text[2], bitPatternFloats) : 0;
}

// Line ends as the course files have always been read: CR LF, LF CR and a lone CR each become
// one LF, paired from left to right. The parser leaves them as they are in the file.
void AppendFoldingLineEnds(std::string& out, const char* text) {
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += '\n';
    const char pair = c == '\r' ? '\n' : '\r';
    if (p[1] == pair) ++p;
  }
}

std::string TextValue(const char* text) {
  std::string out;
  AppendFoldingLineEnds(out, text);
  return out;
}

// Joins every text and CDATA child; false when the element has none.
bool JoinedText(xml_node element, std::string& out) {
  out.clear();
  bool any = false;
  for (xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      AppendFoldingLineEnds(out, child.value());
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

bool IsNamed(xml_node element, const char* name) {
  return std::strcmp(element.name(), name) == 0;
}

// The attributes of one course element; false when its signature or version is wrong.
bool ReadCourseAttributes(CCourse& course, xml_node element, const std::string& defaultName,
                          bool& bitPatternFloats) {
  const xml_attribute guid = element.attribute("guid");
  bool ok = guid && std::strcmp(guid.value(), binary::kSignatureText) == 0;
  bitPatternFloats = BoolAttribute(element, "lbfd");
  course.version = static_cast<std::uint32_t>(IntAttribute(element, "version", -1));
  if (course.version > binary::kCurrentVersion) ok = false;
  const xml_attribute name = element.attribute("name");
  course.name = name && *name.value() ? TextValue(name.value()) : defaultName;
  const std::int32_t time = IntAttribute(element, "modificationtime", -1);
  course.modificationTime = time == -1 ? CurrentModificationTime() : time;
  return ok;
}

void ReadCourseChildren(CCourse& course, xml_node element, bool bitPatternFloats) {
  std::string text;
  for (xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (IsNamed(child, "comment")) {
      if (JoinedText(child, text)) course.comment = text;
    } else if (IsNamed(child, "hole")) {
      course.holes.push_back(std::make_unique<CHole>());
      course.holes.back()->ReadXml(child, bitPatternFloats);
    } else if (IsNamed(child, "offset")) {
      course.offset.ReadXml(child, bitPatternFloats);
      course.offset.ClearModified();
    }
  }
}

}  // namespace

void COffsetHistory::ReadXml(xml_node element, bool bitPatternFloats) {
  ReadFloatTriple(element, bitPatternFloats, latitude, longitude, altitude);
}

void CMarkerSet::ReadXml(xml_node element, bool bitPatternFloats) {
  displayMode = IntAttribute(element, "type", Individual);
  closed = BoolAttribute(element, "closed");
  // A set may hold a million markers: the names are told apart without a library call each.
  double lat = 0, lon = 0, alt = 0;
  for (xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (!IsMarkerName(child.name())) continue;
    ReadFloatTriple(child, bitPatternFloats, lat, lon, alt);
    markers.emplace_back(lat, lon, alt);
  }
}

void CMarkerTypeList::ReadXml(xml_node element, bool bitPatternFloats) {
  for (xml_node child = element.child("markerset"); child;
       child = child.next_sibling("markerset")) {
    CreateSet(Individual)->ReadXml(child, bitPatternFloats);
  }
}

void CHole::ReadXml(xml_node element, bool bitPatternFloats) {
  Clear();
  comment.clear();
  name = TextValue(element.attribute("name").value());
  targetSet = BoolAttribute(element, "targetset");
  std::size_t typeIndex = 0;
  std::string joined;
  for (xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (IsNamed(child, "comment")) {
      JoinedText(child, joined);
      comment = LfToCrLf(joined);
    } else if (IsNamed(child, "markertype")) {
      // The type is given by position only; lists beyond the known types are ignored, and a
      // list without sets is not made.
      if (typeIndex < typeLists.size() && child.child("markerset")) {
        typeLists[typeIndex].ReadXml(child, bitPatternFloats);
      }
      ++typeIndex;
    } else if (IsNamed(child, "offset")) {
      offset.ReadXml(child, bitPatternFloats);
    }
  }
}

bool CCourse::ReadXml(const xml_document& doc, const std::string& defaultName) {
  Clear();
  // A document without any course element carries no signature and is no course file.
  bool result = !doc.child("course").empty();
  bool bitPatternFloats = false;
  for (xml_node element = doc.child("course"); element; element = element.next_sibling("course")) {
    if (!ReadCourseAttributes(*this, element, defaultName, bitPatternFloats)) result = false;
    ReadCourseChildren(*this, element, bitPatternFloats);
  }
  if (!result) ResetToDefault();
  return result;
}
