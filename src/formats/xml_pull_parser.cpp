// An XML parser over text in place. It holds to the rules course files have always been read
// by: names of letters, digits, '_', ':', '-', '.' and any byte of a multi-byte character;
// attribute values in single or double quotes; text of blanks alone between tags means nothing.
#include "formats/xml_pull_parser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// The values are separate bits, so one table byte can put a character in several classes and a
// single AND tests for one of them.
enum CharClass : std::uint8_t {
  kBlank = 1,
  kNameStart = 2,
  kName = 4,
};

// Digits, '-' and '.' get kName alone, so they can continue a name but not begin one; letters,
// '_', ':' and bytes from 0x80 up get both bits.
constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t', '\r', '\n'}) classes[static_cast<unsigned char>(c)] = kBlank;
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter || c == '_' || c == ':' || c >= 0x80) classes[c] = kNameStart | kName;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') classes[c] = kName;
  }
  return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

// The cast matters where char is signed: a byte such as 0xC3 would otherwise become a negative
// index into the table.
bool Is(char c, CharClass what) {
  return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

// The length is compared first, so memcmp never reads past the end of the text.
bool StartsWith(const char* p, const char* end, std::string_view what) {
  return static_cast<std::size_t>(end - p) >= what.size() &&
         std::memcmp(p, what.data(), what.size()) == 0;
}

// Returns `p` itself when no name character stands there. StartTag and Question test for
// kNameStart beforehand, while EndTag lets an empty name fail its comparison with the open
// element.
const char* SkipName(const char* p, const char* end) {
  while (p != end && Is(*p, kName)) ++p;
  return p;
}

const char* SkipBlanksFrom(const char* p, const char* end) {
  while (p != end && Is(*p, kBlank)) ++p;
  return p;
}

// The code's bits are split into groups of six behind a lead byte that tells the length: 0x20AC
// takes the third branch and gives E2 82 AC. The 0x07 mask keeps the four-byte lead within its
// pattern however large the code is.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The -1 is what ends the digit loop in DecodeReference; letters count as digits only in
// hexadecimal.
int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A character XML lets a reference stand for.
bool IsCharacter(std::uint32_t code) {
  return code != 0 && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

// The character reference at the start of `raw` ("&#...;" with decimal or "x" and hexadecimal
// digits): its length, or 0 when `raw` starts with none, and the code it names. Codes beyond
// U+10FFFF all give one code past it.
std::size_t CharacterReference(std::string_view raw, std::uint32_t& code) {
  if (raw.size() < 3 || raw[0] != '&' || raw[1] != '#') return 0;
  const bool hex = raw[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  code = 0;
  for (int digit; i < raw.size() && (digit = DigitValue(raw[i], hex)) >= 0; ++i) {
    code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                   0x110000);
  }
  if (i == first || i == raw.size() || raw[i] != ';') return 0;
  return i + 1;
}

// The reference at the start of `raw` (which starts with '&') appended to `out`; the number of
// characters it took, or 0 when it is no reference to a character.
std::size_t DecodeReference(std::string_view raw, std::string& out) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {{
      {"&lt;", '<'},
      {"&gt;", '>'},
      {"&amp;", '&'},
      {"&quot;", '"'},
      {"&apos;", '\''},
  }};
  std::uint32_t code = 0;
  if (const std::size_t taken = CharacterReference(raw, code); taken != 0) {
    if (!IsCharacter(code)) return 0;
    AppendUtf8(out, code);
    return taken;
  }
  for (const auto& [entity, c] : kEntities) {
    if (raw.starts_with(entity)) {
      out += c;
      return entity.size();
    }
  }
  return 0;
}

// Tags with up to this many attributes are searched for a repeated name pair by pair.
constexpr std::size_t kPairwiseAttributes = 16;

}  // namespace

// The text is not copied: the parser keeps pointers into it, so it must outlive the parser.
CXmlPullParser::CXmlPullParser(const char* text, std::size_t size)
    : p_(text), tagBegin_(text), begin_(text), end_(text + size) {}

// With duplicate names the first one in the tag wins. The pointer holds only until the next start
// tag, which clears the list.
const SXmlAttribute* CXmlPullParser::Attribute(std::string_view name) const {
  for (const SXmlAttribute& attribute : attributes_) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

const char* CXmlPullParser::FaultWords(XmlFault fault) {
  switch (fault) {
    case XmlFault::None:
      return "none";
    case XmlFault::Element:
      return "parsing element";
    case XmlFault::Attribute:
      return "parsing attribute";
    case XmlFault::Comment:
      return "parsing comment";
    case XmlFault::Cdata:
      return "parsing cdata";
    case XmlFault::Declaration:
      return "parsing declaration";
    case XmlFault::Doctype:
      return "parsing doctype";
    case XmlFault::Markup:
      return "unrecognised markup";
    case XmlFault::Mismatch:
      return "mismatched element";
    case XmlFault::TooDeep:
      return "elements nested too deep";
    case XmlFault::Reference:
      return "reference to no character";
    case XmlFault::RepeatedAttribute:
      return "repeated attribute";
  }
  return "parsing";
}

// Each reference is decoded once and the result is not scanned again: "&amp;lt;" becomes "&lt;",
// not "<".
void CXmlPullParser::AppendDecoded(std::string& out, std::string_view raw) {
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(i));
      return;
    }
    out.append(raw.substr(i, amp - i));
    const std::size_t taken = DecodeReference(raw.substr(amp), out);
    if (taken == 0) out += '&';
    // After a '&' that begins no reference only that one character is passed, so "&x&lt;" still
    // gives "&x<".
    i = amp + (taken == 0 ? 1 : taken);
  }
}

XmlToken CXmlPullParser::Fail(XmlFault fault, const char* where) {
  fault_ = fault;
  faultOffset_ = static_cast<std::size_t>((where < end_ ? where : end_) - begin_);
  return XmlToken::Error;
}

bool CXmlPullParser::Refuse(XmlFault fault, const char* where) {
  Fail(fault, where);
  return false;
}

const char* CXmlPullParser::NextAmpersand(const char* from, const char* to) {
  // Where tags follow each other closely, a look goes somewhat beyond what it was asked for, so
  // that the next tags are answered from what it found; where the reader passes over long
  // stretches itself, it looks no further than asked.
  constexpr std::size_t kLookAhead = std::size_t{4} << 10;
  if (!ampersand_ || from < ampersandFrom_ || from > ampersand_) {
    lookAhead_ = ampersand_ && from >= ampersandFrom_ &&
                         static_cast<std::size_t>(from - ampersandFrom_) <= 2 * kLookAhead
                     ? kLookAhead
                     : 0;
    ampersandFrom_ = ampersand_ = from;
  }
  while (ampersand_ < to && *ampersand_ != '&') {
    const std::size_t ahead = std::min(lookAhead_, static_cast<std::size_t>(end_ - to));
    const void* found =
        std::memchr(ampersand_, '&', static_cast<std::size_t>(to + ahead - ampersand_));
    ampersand_ = found ? static_cast<const char*>(found) : to + ahead;
  }
  return ampersand_;
}

bool CXmlPullParser::CheckReferences(const char* from, const char* to) {
  for (const char* p = from;;) {
    p = NextAmpersand(p, to);
    if (p >= to) return true;
    std::uint32_t code = 0;
    const std::size_t taken =
        CharacterReference(std::string_view(p, static_cast<std::size_t>(to - p)), code);
    if (taken != 0 && !IsCharacter(code)) return Refuse(XmlFault::Reference, p);
    p += taken != 0 ? taken : 1;
  }
}

const char* CXmlPullParser::RepeatedAttribute() {
  const std::size_t count = attributes_.size();
  if (count <= kPairwiseAttributes) {
    for (std::size_t later = 1; later < count; ++later) {
      const std::string_view name = attributes_[later].name;
      for (std::size_t earlier = 0; earlier < later; ++earlier) {
        // Names of a tag mostly differ in their length or first letter.
        const std::string_view other = attributes_[earlier].name;
        if (other.size() == name.size() && other[0] == name[0] && other == name) {
          return name.data();
        }
      }
    }
    return nullptr;
  }
  // Sorted by name and then by place, every attribute but the first of its name repeats one.
  attributeOrder_.resize(count);
  for (std::size_t i = 0; i < count; ++i) attributeOrder_[i] = i;
  const auto byName = [this](std::size_t a, std::size_t b) {
    const std::string_view x = attributes_[a].name;
    const std::string_view y = attributes_[b].name;
    return x != y ? x < y : a < b;
  };
  std::sort(attributeOrder_.begin(), attributeOrder_.end(), byName);
  std::size_t first = count;
  for (std::size_t i = 1; i < count; ++i) {
    if (attributes_[attributeOrder_[i - 1]].name == attributes_[attributeOrder_[i]].name) {
      first = std::min(first, attributeOrder_[i]);
    }
  }
  return first == count ? nullptr : attributes_[first].name.data();
}

void CXmlPullParser::SkipBlanks() {
  p_ = SkipBlanksFrom(p_, end_);
}

// p_ stays where it was when `what` is not found; otherwise it ends just after it.
bool CXmlPullParser::SkipPast(std::string_view what) {
  const std::size_t at = std::string_view(p_, static_cast<std::size_t>(end_ - p_)).find(what);
  if (at == std::string_view::npos) return false;
  p_ += at + what.size();
  return true;
}

XmlToken CXmlPullParser::Next() {
  if (fault_ != XmlFault::None) return XmlToken::Error;
  if (closePending_) {
    closePending_ = false;
    open_.pop_back();
    return XmlToken::EndElement;
  }
  while (p_ != end_) {
    if (*p_ != '<') {
      const char* start = p_;
      SkipBlanks();
      if (p_ == end_ || *p_ == '<') continue;
      const void* tag = std::memchr(p_, '<', static_cast<std::size_t>(end_ - p_));
      p_ = tag ? static_cast<const char*>(tag) : end_;
      // Text outside every element is no part of the document.
      if (open_.empty()) continue;
      if (!CheckReferences(start, p_)) return XmlToken::Error;
      text_ = std::string_view(start, static_cast<std::size_t>(p_ - start));
      cdata_ = false;
      return XmlToken::Text;
    }
    if (end_ - p_ < 2) return Fail(XmlFault::Markup, p_ + 1);
    const char c = p_[1];
    if (Is(c, kNameStart) || c == '/') {
      tagBegin_ = p_;
      return c == '/' ? EndTag() : StartTag();
    }
    if (c == '!') {
      XmlToken token = XmlToken::End;
      if (!Exclamation(token)) return XmlToken::Error;
      if (token == XmlToken::Text) return token;
      continue;
    }
    if (c == '?') {
      if (!Question()) return XmlToken::Error;
      continue;
    }
    return Fail(XmlFault::Markup, p_ + 1);
  }
  if (!open_.empty()) return Fail(XmlFault::Mismatch, end_);
  return XmlToken::End;
}

XmlToken CXmlPullParser::StartTag() {
  const char* nameStart = p_ + 1;
  const char* s = SkipName(nameStart, end_);
  const std::string_view name(nameStart, static_cast<std::size_t>(s - nameStart));
  attributes_.clear();
  bool empty = false;
  // Straight after the name only a blank, '/' or '>' may follow.
  if (s != end_ && !Is(*s, kBlank) && *s != '/' && *s != '>') return Fail(XmlFault::Element, s);
  for (;;) {
    s = SkipBlanksFrom(s, end_);
    if (s == end_) return Fail(XmlFault::Element, s);
    if (*s == '>') {
      ++s;
      break;
    }
    if (*s == '/') {
      ++s;
      if (s == end_ || *s != '>') return Fail(XmlFault::Element, s);
      ++s;
      empty = true;
      break;
    }
    if (!Is(*s, kNameStart)) return Fail(XmlFault::Element, s);
    const char* attributeStart = s;
    s = SkipName(s, end_);
    const std::string_view attributeName(attributeStart,
                                         static_cast<std::size_t>(s - attributeStart));
    s = SkipBlanksFrom(s, end_);
    if (s == end_ || *s != '=') return Fail(XmlFault::Attribute, s);
    s = SkipBlanksFrom(s + 1, end_);
    if (s == end_ || (*s != '"' && *s != '\'')) return Fail(XmlFault::Attribute, s);
    const char quote = *s++;
    const void* close = std::memchr(s, quote, static_cast<std::size_t>(end_ - s));
    if (!close) return Fail(XmlFault::Attribute, s);
    const auto* valueEnd = static_cast<const char*>(close);
    attributes_.push_back(
        {attributeName, std::string_view(s, static_cast<std::size_t>(valueEnd - s))});
    s = valueEnd + 1;
    // Attributes are kept apart by blanks.
    if (s != end_ && Is(*s, kNameStart)) return Fail(XmlFault::Attribute, s);
  }
  // References stand only in values: a tag without an ampersand needs no look at each.
  if (NextAmpersand(p_, s) < s) {
    for (const SXmlAttribute& attribute : attributes_) {
      const char* value = attribute.value.data();
      if (!CheckReferences(value, value + attribute.value.size())) return XmlToken::Error;
    }
  }
  if (const char* repeated = attributes_.size() > 1 ? RepeatedAttribute() : nullptr) {
    return Fail(XmlFault::RepeatedAttribute, repeated);
  }
  if (open_.size() >= kDeepestNesting) return Fail(XmlFault::TooDeep, nameStart);
  open_.push_back(name);
  name_ = name;
  closePending_ = empty;
  p_ = s;
  return XmlToken::StartElement;
}

XmlToken CXmlPullParser::EndTag() {
  const char* nameStart = p_ + 2;
  const char* s = SkipName(nameStart, end_);
  const std::string_view name(nameStart, static_cast<std::size_t>(s - nameStart));
  // Only the innermost open element may be closed, and "</>" fails as well because no start tag
  // has an empty name.
  if (open_.empty() || open_.back() != name) return Fail(XmlFault::Mismatch, s);
  s = SkipBlanksFrom(s, end_);
  if (s == end_ || *s != '>') return Fail(XmlFault::Element, s);
  name_ = open_.back();
  open_.pop_back();
  p_ = s + 1;
  return XmlToken::EndElement;
}

bool CXmlPullParser::Exclamation(XmlToken& token) {
  const char* s = p_ + 2;
  if (s != end_ && *s == '-') {
    if (!StartsWith(s, end_, "--")) return Refuse(XmlFault::Comment, s + 1);
    // The search starts after the opening dashes, so "<!-->" does not close itself.
    p_ = s + 2;
    if (!SkipPast("-->")) return Refuse(XmlFault::Comment, end_);
    return true;
  }
  if (s != end_ && *s == '[') {
    if (!StartsWith(s, end_, "[CDATA[")) return Refuse(XmlFault::Cdata, s);
    const char* start = s + 7;
    p_ = start;
    if (!SkipPast("]]>")) return Refuse(XmlFault::Cdata, end_);
    if (!open_.empty()) {
      // p_ is now just past "]]>", hence the 3. Unlike plain text, a blank or empty section is
      // still handed out.
      text_ = std::string_view(start, static_cast<std::size_t>(p_ - 3 - start));
      cdata_ = true;
      token = XmlToken::Text;
    }
    return true;
  }
  if (StartsWith(s, end_, "DOCTYPE")) {
    if (!open_.empty()) return Refuse(XmlFault::Doctype, s);
    p_ = s + 7;
    return Doctype();
  }
  return Refuse(XmlFault::Markup, s);
}

// Passes over a document type up to its closing '>', with its internal declarations in
// brackets, quoted texts and comments, none of which a course needs.
bool CXmlPullParser::Doctype() {
  // A '>' ends the type only outside brackets: in "<!DOCTYPE course [<!ELEMENT a (b)>]>" the first
  // one is passed with the count at 1. Quoted texts and comments are skipped whole, so brackets,
  // quotes or '>' inside them do not count.
  int brackets = 0;
  while (p_ != end_) {
    const char c = *p_;
    if (c == '"' || c == '\'') {
      const void* close = std::memchr(p_ + 1, c, static_cast<std::size_t>(end_ - p_ - 1));
      if (!close) break;
      p_ = static_cast<const char*>(close) + 1;
      continue;
    }
    if (StartsWith(p_, end_, "<!--")) {
      p_ += 4;
      if (!SkipPast("-->")) break;
      continue;
    }
    if (c == '[') {
      ++brackets;
    } else if (c == ']' && brackets > 0) {
      --brackets;
    } else if (c == '>' && brackets == 0) {
      ++p_;
      return true;
    }
    ++p_;
  }
  return Refuse(XmlFault::Doctype, end_);
}

// A processing instruction, the XML declaration among them: a target name, then anything up to
// "?>". Course files have always been read without minding where a declaration stands.
bool CXmlPullParser::Question() {
  const char* target = p_ + 2;
  if (target == end_ || !Is(*target, kNameStart)) return Refuse(XmlFault::Declaration, target);
  // Passing the name first lets "?>" follow the target directly.
  p_ = SkipName(target, end_);
  if (!SkipPast("?>")) return Refuse(XmlFault::Declaration, end_);
  return true;
}
