#include "formats/xml_course_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "formats/decimal_digits.h"
#include "model/hole.h"

namespace {

// What the allocator adds to each block, and a pointer slot in a growing vector (up to twice
// its size while it grows).
constexpr std::size_t kBlockOverhead = 16;
constexpr std::size_t kSlot = 2 * sizeof(void*);

// LeadingInteger, and where it stopped.
std::int64_t LeadingIntegerUpTo(const char* text, const char* end, const char*& stop) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  const std::size_t digits = decimal::CountDigits(p, end);
  std::uint64_t magnitude = 0;
  // Every coordinate the parser reads comes through here: runs of up to 19 digits are taken eight at
  // a time.
  if (digits < 20) {
    stop = p + digits;
    return decimal::ShortInteger(p, digits, negative);
  } else {
    for (; decimal::IsDigit(*p); ++p) {
      const auto digit = static_cast<std::uint64_t>(*p - '0');
      magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
  }
  stop = p;
  if (!negative) return static_cast<std::int64_t>(magnitude);
  return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(magnitude);
}

std::string Decoded(std::string_view raw) {
  std::string out;
  CXmlPullParser::AppendDecoded(out, raw);
  return out;
}

// An attribute's integer. The value is read where it lies, up to its closing quote; only a
// value whose number runs into a reference is decoded first.
std::int64_t IntegerValue(std::string_view raw, const char* textEnd) {
  const char* stop = nullptr;
  const std::int64_t value = LeadingIntegerUpTo(raw.data(), textEnd, stop);
  if (*stop != '&') return value;
  return LeadingInteger(Decoded(raw).c_str());
}

double FloatValue(std::string_view raw, const char* textEnd, bool bitPatternFloats) {
  if (bitPatternFloats) return std::bit_cast<double>(IntegerValue(raw, textEnd));
  if (raw.find('&') == std::string_view::npos) return ParseDecimal(raw);
  return ParseDecimal(Decoded(raw));
}

// 0, 1 and 2 for "lat", "long" and "alt", -1 for any other name.
int CoordinateIndex(std::string_view n) {
  if (n.size() == 3) {
    if (n[0] == 'l' && n[1] == 'a' && n[2] == 't') return 0;
    if (n[0] == 'a' && n[1] == 'l' && n[2] == 't') return 2;
  } else if (n.size() == 4 && n[0] == 'l' && n[1] == 'o' && n[2] == 'n' && n[3] == 'g') {
    return 1;
  }
  return -1;
}

}  // namespace

void AppendFoldingLineEnds(std::string& out, std::string_view text) {
  const std::size_t end = std::min(text.size(), text.find('\0'));
  for (std::size_t i = 0; i < end; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += '\n';
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < end && text[i + 1] == pair) ++i;
  }
}

std::int64_t LeadingInteger(const char* text) {
  const char* stop = nullptr;
  // The terminating NUL may be read as well.
  return LeadingIntegerUpTo(text, text + std::strlen(text) + 1, stop);
}

std::size_t XmlHoleCost() {
  return sizeof(CHole) + kBlockOverhead + kSlot;
}

std::size_t XmlSetCost() {
  // A set may be the first of its type list, which then makes the list and the hole's table.
  return sizeof(CMarkerSet) + sizeof(CMarkerTypeList) + kMarkerTypeCount * sizeof(void*) +
         3 * kBlockOverhead + kSlot;
}

std::size_t XmlMarkerCost() {
  // A marker is gathered, then moved into its set's block; the gathering block holds up to
  // three times the largest set while it grows.
  return 3 * sizeof(CMarker) + sizeof(CMarker);
}

CXmlCourseReader::CXmlCourseReader(CXmlPullParser& parser, std::size_t fileSize,
                                   std::size_t budget)
    : parser_(parser), spent_(fileSize), budget_(budget) {}

bool CXmlCourseReader::NextChild(std::size_t depth) {
  for (;;) {
    switch (parser_.Next()) {
      case XmlToken::StartElement:
        return true;
      case XmlToken::Text:
        continue;
      case XmlToken::EndElement:
        if (parser_.Depth() < depth) return false;
        continue;
      case XmlToken::End:
      case XmlToken::Error:
        return false;
    }
  }
}

void CXmlCourseReader::SkipElement() {
  const std::size_t depth = parser_.Depth();
  for (;;) {
    switch (parser_.Next()) {
      case XmlToken::EndElement:
        if (parser_.Depth() < depth) return;
        continue;
      case XmlToken::End:
      case XmlToken::Error:
        return;
      default:
        continue;
    }
  }
}

std::int32_t CXmlCourseReader::IntAttribute(std::string_view name, std::int32_t missing) const {
  const SXmlAttribute* attribute = parser_.Attribute(name);
  if (!attribute) return missing;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      IntegerValue(attribute->value, parser_.TextEnd()), std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

std::string CXmlCourseReader::TextAttribute(std::string_view name) const {
  const SXmlAttribute* attribute = parser_.Attribute(name);
  if (!attribute) return {};
  std::string out;
  AppendFoldingLineEnds(out, Decoded(attribute->value));
  return out;
}

void CXmlCourseReader::ReadFloatTriple(double& lat, double& lon, double& alt) const {
  // One pass over the attributes, whose names the parser lets through only once each.
  const std::string_view* text[3] = {};
  for (const SXmlAttribute& attribute : parser_.Attributes()) {
    const int which = CoordinateIndex(attribute.name);
    if (which >= 0 && !text[which]) text[which] = &attribute.value;
  }
  const char* end = parser_.TextEnd();
  lat = text[0] ? FloatValue(*text[0], end, bitPatternFloats) : 0;
  lon = text[1] ? FloatValue(*text[1], end, bitPatternFloats) : 0;
  alt = text[2] ? FloatValue(*text[2], end, bitPatternFloats) : 0;
}

bool CXmlCourseReader::ReadText(std::string& out) {
  out.clear();
  const std::size_t depth = parser_.Depth();
  bool any = false;
  std::string decoded;
  for (;;) {
    switch (parser_.Next()) {
      case XmlToken::Text:
        any = true;
        if (parser_.IsCdata()) {
          AppendFoldingLineEnds(out, parser_.Text());
        } else {
          decoded.clear();
          CXmlPullParser::AppendDecoded(decoded, parser_.Text());
          AppendFoldingLineEnds(out, decoded);
        }
        continue;
      case XmlToken::StartElement:
        // Text inside a child element is not the element's own.
        SkipElement();
        continue;
      case XmlToken::EndElement:
        if (parser_.Depth() < depth) return any;
        continue;
      case XmlToken::End:
      case XmlToken::Error:
        return any;
    }
  }
}

void CXmlCourseReader::AddHole() {
  Spend(XmlHoleCost());
}

void CXmlCourseReader::AddSet() {
  Spend(XmlSetCost());
}

void CXmlCourseReader::AddMarker() {
  Spend(XmlMarkerCost());
}

void CXmlCourseReader::Spend(std::size_t bytes) {
  spent_ += bytes;
  if (spent_ > budget_) throw SXmlCourseTooBig{};
}
