#include "formats/xml_course_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "formats/xml_holes_ahead.h"
#include "model/hole.h"

namespace {

// What the allocator adds to each block, and a pointer slot in a growing vector (up to twice
// its size while it grows).
constexpr std::size_t kBlockOverhead = 16;
constexpr std::size_t kSlot = 2 * sizeof(void*);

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

// How many decimal digits start the text, eight at a time where eight bytes can be read; a
// count of 20 or more means "too many to add up without care". `end` bounds what may be read,
// and the text holds something else than a digit before it.
std::size_t CountDigits(const char* p, const char* end) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kThree = 0x3030303030303030;
    while (n < 20 && end - (p + n) >= 8) {
      std::uint64_t v;
      std::memcpy(&v, p + n, sizeof v);
      // A byte is no digit when its high half is not 3 or it is above '9'. A carry out of a
      // byte above 0xF9 only reaches bytes after one already found to be no digit.
      const std::uint64_t other = ((v & kHigh) ^ kThree) | (((v + 0x0606060606060606) & kHigh) ^ kThree);
      if (other != 0) return n + static_cast<std::size_t>(std::countr_zero(other)) / 8;
      n += 8;
    }
  }
  while (n < 20 && p + n < end && IsDigit(p[n])) ++n;
  return n;
}

// The signed value of a run of up to 19 digits, which cannot overflow before it is limited.
std::int64_t ShortInteger(const char* p, std::size_t digits, bool negative) {
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  std::uint64_t magnitude = 0;
  std::size_t i = 0;
  for (; i + 8 <= digits; i += 8) magnitude = magnitude * 100000000 + EightDigits(p + i);
  for (; i < digits; ++i) magnitude = magnitude * 10 + static_cast<std::uint64_t>(p[i] - '0');
  magnitude = std::min(magnitude, limit);
  if (!negative) return static_cast<std::int64_t>(magnitude);
  return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                            : -static_cast<std::int64_t>(magnitude);
}

// LeadingInteger, and where it stopped.
std::int64_t LeadingIntegerUpTo(const char* text, const char* end, const char*& stop) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  const std::size_t digits = CountDigits(p, end);
  std::uint64_t magnitude = 0;
  // Every coordinate of a file comes through here: runs of up to 19 digits are taken eight at
  // a time.
  if (digits < 20) {
    stop = p + digits;
    return ShortInteger(p, digits, negative);
  } else {
    for (; IsDigit(*p); ++p) {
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

// A value as the writer prints a coordinate, from just after its opening quote: an optional
// minus and up to 19 digits, then the closing quote, which `p` is left after. False, with `p`
// anywhere, for any other value.
bool PlainCoordinate(const char*& p, const char* end, std::int64_t& value) {
  const bool negative = p != end && *p == '-';
  const char* digits = p + (negative ? 1 : 0);
  const std::size_t n = CountDigits(digits, end);
  if (n == 0 || n > 19 || end - digits <= static_cast<std::ptrdiff_t>(n) || digits[n] != '"') {
    return false;
  }
  value = ShortInteger(digits, n, negative);
  p = digits + n + 1;
  return true;
}

// Steps over `literal` when the text goes on with it.
bool Literal(const char*& p, const char* end, std::string_view literal) {
  if (static_cast<std::size_t>(end - p) < literal.size() ||
      std::memcmp(p, literal.data(), literal.size()) != 0) {
    return false;
  }
  p += literal.size();
  return true;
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

CXmlCourseReader::~CXmlCourseReader() = default;

void CXmlCourseReader::ReadHolesAhead() {
  if (aheadParts_ < 2 || ahead_) return;
  const std::size_t size = static_cast<std::size_t>(parser_.TextEnd() - parser_.TextBegin());
  ahead_ = std::make_unique<CXmlHolesAhead>(parser_.TextBegin(), size, budget_, bitPatternFloats,
                                            aheadParts_);
}

bool CXmlCourseReader::TakeHolesReadAhead(std::vector<std::unique_ptr<CHole>>& holes) {
  if (!ahead_) return false;
  SXmlHoleRun* run = ahead_->Take(parser_.TagBegin(), bitPatternFloats);
  if (!run) return false;
  Spend(run->spent);
  holes.reserve(holes.size() + run->holes.size());
  for (auto& hole : run->holes) {
    NumberAsRead(*hole);
    holes.push_back(std::move(hole));
  }
  run->holes.clear();
  // The hole whose start tag was just read is the run's first, and ended with it.
  parser_.ResumeAt(run->resume, parser_.Depth() - 1);
  ++runsTaken_;
  return true;
}

void CXmlCourseReader::StopReadingAhead() {
  if (ahead_) ahead_->Stop();
}

std::size_t CXmlCourseReader::RunsReadAhead() const {
  return ahead_ ? ahead_->RunCount() : 0;
}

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

bool CXmlCourseReader::ReadPlainMarker(double& lat, double& lon, double& alt) {
  const char* p = parser_.Cursor();
  if (!p || !bitPatternFloats || parser_.Depth() >= CXmlPullParser::kDeepestNesting) return false;
  const char* end = parser_.TextEnd();
  while (p != end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
  std::int64_t values[3];
  if (!Literal(p, end, "<marker lat=\"") || !PlainCoordinate(p, end, values[0]) ||
      !Literal(p, end, " long=\"") || !PlainCoordinate(p, end, values[1]) ||
      !Literal(p, end, " alt=\"") || !PlainCoordinate(p, end, values[2]) ||
      !Literal(p, end, "/>")) {
    return false;
  }
  lat = std::bit_cast<double>(values[0]);
  lon = std::bit_cast<double>(values[1]);
  alt = std::bit_cast<double>(values[2]);
  parser_.ResumeAt(p, parser_.Depth());
  return true;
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
