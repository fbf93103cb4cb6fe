#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/xml_pull_parser.h"

// White space as import texts have always been collapsed: the C library's, vertical tab and form
// feed included.
inline bool IsImportWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first child of an element as an import reads it: a text as it stands in the file, or a
// CDATA section.
struct SChildText {
  std::string_view raw;
  bool cdata = false;
};

// The text a name or coordinate list holds, as the imports have always read it: a text with its
// references decoded, trimmed and every run of white space turned into one blank; a CDATA section
// as it stands, with its line ends turned into LF.
std::string ImportText(const SChildText& text);
// An attribute value as the imports have always read it: its references decoded.
std::string ImportAttributeText(std::string_view raw);
// The name of a tree item from the text found for it, or from none: ImportItemName of its
// ImportText.
std::string ImportItemNameOf(const SChildText* text);

// Goes through the XML of an import file, where it lies, by the rules import files have always
// been read by: a zero byte ends the text; a text of more than kMaxImportMarkup tags, an empty
// one, one whose elements with content nest 99 deep, one with a declaration or instruction
// anywhere but before everything else, and one that ends in text are refused. Besides each token
// it tells whether a comment came between it and the last one, which makes that comment the
// first child of an element.
class CImportXmlReader {
 public:
  // Elements with content may nest this deep, and no deeper.
  static constexpr std::size_t kDeepestElementWithContent = 98;

  explicit CImportXmlReader(std::string_view text);

  // The next token; after End or Error only that again.
  XmlToken Next();
  const CXmlPullParser& Parser() const { return parser_; }
  // Whether a comment came between the last token and this one.
  bool MarkupBefore() const { return markupBefore_; }
  // Whether the element whose start tag was just handed out is written empty ("<a/>").
  bool EmptyElement() const { return empty_; }
  // Where the last token ends in the text: after a tag's '>'.
  std::size_t Offset() const;
  // Why the text was refused, after Error.
  const std::string& Fault() const { return fault_; }

 private:
  // What the reader must know of the whole text before its first token, found in one pass over
  // it: how many '<' it holds (after a zero byte too) and where its first zero byte is.
  struct STextSurvey {
    std::size_t openings = 0;
    std::size_t firstZero = 0;
  };
  static STextSurvey Survey(std::string_view text);
  CImportXmlReader(std::string_view text, const STextSurvey& survey);
  XmlToken Refuse(std::string fault);
  XmlToken Malformed(XmlFault fault, const char* where);
  // Goes through what the parser passed over before a token (or before the end of the text) at
  // the given depth: comments, instructions and, outside every element, document types and
  // text. False, with the fault kept, when it holds what the text may not. Mostly that is white
  // space between tags, passed over here; anything else goes to PassedOverMarkup.
  bool PassedOver(const char* from, const char* to, std::size_t depth, bool atEnd) {
    if (!from) return true;
    while (from < to && IsImportWhiteSpace(*from)) ++from;
    return from >= to || PassedOverMarkup(from, to, depth, atEnd);
  }
  bool PassedOverMarkup(const char* from, const char* to, std::size_t depth, bool atEnd);

  // How many '<' the whole text holds, and the text up to its first zero byte.
  std::size_t openings_;
  std::string_view text_;
  CXmlPullParser parser_;
  // Where what the parser passes over before the first token starts: after leading white space
  // and a byte-order mark.
  const char* first_;
  // Whether the document holds anything but declarations yet.
  bool begun_ = false;
  bool markupBefore_ = false;
  bool empty_ = false;
  bool started_ = false;
  std::optional<XmlToken> final_;
  std::string fault_;
};

// Which child of the element a path leads to is its text.
enum class ChildText : std::uint8_t {
  FirstChild,    // the first child, when that is a text (names, coordinates)
  PastComments,  // the first child that is no comment, when that is a text (GPX elevations)
};

// Follows an element path from one element as the reader goes through it, the way the imports
// have always looked up a text: the first child element named path[0], in it the first named
// path[1], and so on; then the text of the last one.
class CChildTextLookup {
 public:
  // From the element whose start tag the reader just handed out. The path, of one name or more,
  // must outlive the lookup.
  CChildTextLookup(const CImportXmlReader& reader, std::span<const std::string_view> path,
                   ChildText which = ChildText::FirstChild);

  // Takes the token the reader handed out next; false once the lookup is decided, which it
  // mostly is long before its element ends.
  bool Take(XmlToken token) { return step_ != Step::Decided && TakeUndecided(token); }
  // The text found; null while undecided, when the path leads to no element, or when the
  // element's first child is no text.
  const SChildText* Found() const { return found_ ? &*found_ : nullptr; }

 private:
  enum class Step : std::uint8_t {
    Seeking,     // stepping down the path
    FirstChild,  // at the last element, waiting for its first child
    Decided,
  };

  bool TakeUndecided(XmlToken token);

  const CImportXmlReader& reader_;
  std::span<const std::string_view> path_;
  // The depth of the element the lookup started from, and how many steps it has taken.
  std::size_t from_;
  std::size_t taken_ = 0;
  ChildText which_;
  Step step_ = Step::Seeking;
  std::optional<SChildText> found_;
};
