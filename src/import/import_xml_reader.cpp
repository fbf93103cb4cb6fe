// Import files are read where they lie, token by token, keeping no document: the rules below are
// those of the XML library the imports were first read with, so that every file reads as it
// always did.
#include "import/import_xml_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "formats/xml_course_reader.h"
#include "import/xml_import_file.h"

namespace {

constexpr std::string_view kCdataStart = "<![CDATA[";

// A character reference without digits ("&#;", "&#x;") always ended the text or value it is
// in, and an ampersand before a '#' that ends it was always dropped.
std::string_view BeforeEmptyReference(std::string_view raw) {
  for (std::size_t at = raw.find("&#"); at != std::string_view::npos; at = raw.find("&#", at + 2)) {
    const std::string_view rest = raw.substr(at + 2);
    if (rest.starts_with(";") || rest.starts_with("x;")) return raw.substr(0, at);
  }
  return raw;
}

}  // namespace

std::string ImportText(const SChildText& text) {
  std::string out;
  if (text.cdata) {
    AppendFoldingLineEnds(out, text.raw);
    return out;
  }
  // Most texts hold no reference (a long coordinate list among them) and are collapsed straight
  // from the file, word by word.
  const bool plain = text.raw.find('&') == std::string_view::npos;
  const std::string decoded = plain ? std::string() : ImportAttributeText(text.raw);
  const std::string_view from = plain ? text.raw : std::string_view(decoded);
  out.reserve(from.size());
  for (std::size_t i = 0; i < from.size();) {
    const std::size_t blanks = i;
    while (i < from.size() && IsImportWhiteSpace(from[i])) ++i;
    if (i == from.size()) break;
    if (i > blanks && !out.empty()) out += ' ';
    const std::size_t word = i;
    while (i < from.size() && !IsImportWhiteSpace(from[i])) ++i;
    out.append(from.substr(word, i - word));
  }
  return out;
}

std::string ImportAttributeText(std::string_view raw) {
  const std::string_view kept = BeforeEmptyReference(raw);
  std::string out;
  if (kept.size() == raw.size() && kept.ends_with("&#")) {
    CXmlPullParser::AppendDecoded(out, kept.substr(0, kept.size() - 2));
    out += '#';
    return out;
  }
  CXmlPullParser::AppendDecoded(out, kept);
  return out;
}

// Counted in 32 lanes of bytes that the compiler keeps in vector registers, each with the lowest
// byte it saw; a lane can count 255 before it is added up, and a block whose lowest byte is zero
// is looked through again for it.
namespace {

// A name as most files give it, which its ImportItemNameOf leaves as it stands: short enough, no
// reference, and no control character or white space but single blanks between words.
bool PlainName(std::string_view raw) {
  if (raw.empty() || raw.size() > kMaxImportNameBytes || raw.front() == ' ' || raw.back() == ' ') {
    return false;
  }
  char before = 'x';
  for (const char c : raw) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '&' || (c == ' ' && before == ' ')) {
      return false;
    }
    before = c;
  }
  return true;
}

}  // namespace

std::string ImportItemNameOf(const SChildText* text) {
  if (text && !text->cdata && PlainName(text->raw)) {
    // Made as ImportItemName makes it, to the capacity the tree's budget counts.
    std::string name;
    name.reserve(text->raw.size());
    name.append(text->raw);
    return name;
  }
  return ImportItemName(text ? ImportText(*text).c_str() : nullptr);
}

CImportXmlReader::STextSurvey CImportXmlReader::Survey(std::string_view text) {
  constexpr std::size_t kLanes = 32;
  STextSurvey survey{.openings = 0, .firstZero = text.size()};
  const char* p = text.data();
  for (std::size_t left = text.size(); left > 0;) {
    const std::size_t block = std::min<std::size_t>(left, 255 * kLanes);
    std::array<std::uint8_t, kLanes> lanes{};
    std::array<std::uint8_t, kLanes> lowest;
    lowest.fill(0xFF);
    std::size_t i = 0;
    for (; i + kLanes <= block; i += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        const auto byte = static_cast<std::uint8_t>(p[i + k]);
        lanes[k] += byte == '<' ? 1 : 0;
        lowest[k] = std::min(lowest[k], byte);
      }
    }
    std::uint8_t low = 0xFF;
    for (std::size_t k = 0; k < kLanes; ++k) {
      survey.openings += lanes[k];
      low = std::min(low, lowest[k]);
    }
    for (; i < block; ++i) {
      survey.openings += p[i] == '<' ? 1 : 0;
      low = std::min(low, static_cast<std::uint8_t>(p[i]));
    }
    if (low == 0 && survey.firstZero == text.size()) {
      survey.firstZero = static_cast<std::size_t>(
          static_cast<const char*>(std::memchr(p, '\0', block)) - text.data());
    }
    p += block;
    left -= block;
  }
  return survey;
}

CImportXmlReader::CImportXmlReader(std::string_view text)
    : CImportXmlReader(text, Survey(text)) {}

CImportXmlReader::CImportXmlReader(std::string_view text, const STextSurvey& survey)
    : openings_(survey.openings),
      text_(text.substr(0, survey.firstZero)),
      parser_(text_.data(), text_.size()),
      first_(text_.data()) {
  std::size_t start = 0;
  while (start < text_.size() && IsImportWhiteSpace(text_[start])) ++start;
  if (text_.substr(start).starts_with("\xEF\xBB\xBF")) start += 3;
  first_ = text_.data() + start;
}

std::size_t CImportXmlReader::Offset() const {
  const char* cursor = parser_.Cursor();
  return cursor ? static_cast<std::size_t>(cursor - text_.data()) : 0;
}

XmlToken CImportXmlReader::Refuse(std::string fault) {
  fault_ = std::move(fault);
  final_ = XmlToken::Error;
  return XmlToken::Error;
}

XmlToken CImportXmlReader::Malformed(XmlFault fault, const char* where) {
  const auto line = 1 + std::count(text_.data(), where, '\n');
  return Refuse("malformed XML at line " + std::to_string(line) + " (" +
                CXmlPullParser::FaultWords(fault) + ")");
}

bool CImportXmlReader::PassedOverMarkup(const char* from, const char* to, std::size_t depth,
                                        bool atEnd) {
  const std::string_view gap(from, static_cast<std::size_t>(std::max(from, to) - from));
  for (std::size_t p = 0;;) {
    while (p < gap.size() && IsImportWhiteSpace(gap[p])) ++p;
    if (p == gap.size()) return true;
    const std::string_view rest = gap.substr(p);
    const char* at = gap.data() + p;
    // Each construct ends where the imports have always ended it. The parser has passed over
    // them whole, unless it read them as a document type with quotes or brackets, which the
    // imports end at its first '>': then they may run out here, and the documents differ.
    const auto past = [&](std::size_t start, std::string_view end, XmlFault fault) {
      const std::size_t found = gap.find(end, start);
      if (found != std::string_view::npos) {
        p = found + end.size();
        return true;
      }
      Malformed(fault, at);
      return false;
    };
    if (rest.starts_with("<!--")) {
      markupBefore_ = true;
      begun_ = begun_ || depth == 0;
      if (!past(p + 4, "-->", XmlFault::Comment)) return false;
    } else if (rest.starts_with("<?")) {
      // Declarations and instructions come before everything else of the document.
      if (depth > 0 || begun_) {
        Malformed(XmlFault::Declaration, at);
        return false;
      }
      if (!past(p + 2, "?>", XmlFault::Declaration)) return false;
    } else if (rest.starts_with(kCdataStart)) {
      begun_ = true;
      if (!past(p + kCdataStart.size(), "]]>", XmlFault::Cdata)) return false;
    } else if (rest.size() > 1 && rest[0] == '<' && rest[1] != '!') {
      // A tag inside what the parser passed over as a document type.
      Malformed(XmlFault::Doctype, at);
      return false;
    } else if (rest.starts_with("<")) {
      // A document type, or any other declaration, ends at its first '>'; what follows up to the
      // next markup is text.
      begun_ = true;
      if (!past(p + 1, ">", XmlFault::Doctype)) return false;
    } else {
      // Text outside every element, which must be followed by markup.
      begun_ = true;
      p = gap.find('<', p);
      if (p == std::string_view::npos) {
        if (!atEnd) return true;
        Malformed(XmlFault::Markup, text_.data() + text_.size());
        return false;
      }
    }
  }
}

XmlToken CImportXmlReader::Next() {
  if (final_) return *final_;
  const char* before = parser_.Cursor();
  if (!started_) {
    started_ = true;
    if (openings_ > kMaxImportMarkup) {
      return Refuse("the document holds more than " + std::to_string(kMaxImportMarkup) + " tags");
    }
    if (first_ == text_.data() + text_.size()) return Refuse("the document is empty");
    before = first_;
  }
  const XmlToken token = parser_.Next();
  markupBefore_ = false;
  empty_ = false;
  bool passed = true;
  switch (token) {
    case XmlToken::StartElement:
      passed = PassedOver(before, parser_.TagBegin(), parser_.Depth() - 1, false);
      begun_ = true;
      empty_ = parser_.Cursor() == nullptr;
      if (passed && !empty_ && parser_.Depth() > kDeepestElementWithContent) {
        return Malformed(XmlFault::TooDeep, parser_.TagBegin());
      }
      break;
    case XmlToken::EndElement:
      passed = PassedOver(before, parser_.TagBegin(), parser_.Depth() + 1, false);
      break;
    case XmlToken::Text: {
      const char* start = parser_.Text().data() - (parser_.IsCdata() ? kCdataStart.size() : 0);
      passed = PassedOver(before, start, parser_.Depth(), false);
      break;
    }
    case XmlToken::End:
      passed = PassedOver(before, text_.data() + text_.size(), 0, true);
      if (passed) final_ = XmlToken::End;
      break;
    case XmlToken::Error:
      return Malformed(parser_.Fault(), text_.data() + parser_.FaultOffset());
  }
  return passed ? token : XmlToken::Error;
}

CChildTextLookup::CChildTextLookup(const CImportXmlReader& reader,
                                   std::span<const std::string_view> path, ChildText which)
    : reader_(reader), path_(path), from_(reader.Parser().Depth()), which_(which) {
  if (reader.EmptyElement()) step_ = Step::Decided;
}

bool CChildTextLookup::TakeUndecided(XmlToken token) {
  const CXmlPullParser& parser = reader_.Parser();
  switch (step_) {
    case Step::Decided:
      return false;
    case Step::FirstChild:
      if (token == XmlToken::Text &&
          (!reader_.MarkupBefore() || which_ == ChildText::PastComments)) {
        const std::string_view text = parser.Text();
        // White space before the first child is no child of its own.
        if (!parser.IsCdata() && std::all_of(text.begin(), text.end(), IsImportWhiteSpace)) return true;
        found_ = SChildText{text, parser.IsCdata()};
      }
      step_ = Step::Decided;
      return false;
    case Step::Seeking:
      break;
  }
  const std::size_t at = from_ + taken_;
  switch (token) {
    case XmlToken::StartElement:
      if (parser.Depth() == at + 1 && parser.Name() == path_[taken_]) {
        ++taken_;
        if (taken_ == path_.size()) step_ = Step::FirstChild;
        if (reader_.EmptyElement()) step_ = Step::Decided;
      }
      break;
    case XmlToken::EndElement:
      // The element stepped into ends without the next step: the first of that name was it.
      if (parser.Depth() < at) step_ = Step::Decided;
      break;
    case XmlToken::Text:
      break;
    case XmlToken::End:
    case XmlToken::Error:
      step_ = Step::Decided;
      break;
  }
  return step_ != Step::Decided;
}
