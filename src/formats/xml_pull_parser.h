#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the parser hands out, one at a time, as it goes through the text.
enum class XmlToken : std::uint8_t {
  StartElement,  // an element's start tag, with its attributes
  EndElement,    // its end tag; an empty element gives both
  Text,          // text or a CDATA section inside an element; text of blanks alone is skipped
  End,           // the text is over and every element closed
  Error,         // the text is not well-formed XML
};

// Why a text is not well-formed XML.
enum class XmlFault : std::uint8_t {
  None,
  Element,      // a start or end tag that does not close as it should
  Attribute,    // an attribute without its = or its quotes
  Comment,      // <!-- without -->
  Cdata,        // <![CDATA[ without ]]>
  Declaration,  // <? without a name or without ?>
  Doctype,      // a document type that does not end, or one inside an element
  Markup,       // < followed by something that starts no tag
  Mismatch,     // an end tag that is not the open element's, or elements still open at the end
  TooDeep,      // elements nested deeper than any course file needs
  Reference,    // a character reference to no character: zero, a surrogate or beyond U+10FFFF
  RepeatedAttribute,  // a start tag that gives one attribute twice
};

struct SXmlAttribute {
  std::string_view name;
  // As it stands between its quotes: character and entity references are not yet decoded.
  std::string_view value;
};

// An XML parser that reads the text where it lies, without copying it or building a tree: each
// Next() hands out the next start tag, end tag or piece of text, which the caller builds its own
// things from. Names, attributes and texts point into the text and hold until the next call.
// Comments, processing instructions and the document type are checked and passed over.
class CXmlPullParser {
 public:
  // A course file has six levels; a text may nest this many before it is refused, which bounds
  // what the open elements take.
  static constexpr std::size_t kDeepestNesting = 1024;

  CXmlPullParser(const char* text, std::size_t size);

  XmlToken Next();

  // The element of a start or end tag.
  std::string_view Name() const { return name_; }
  const std::vector<SXmlAttribute>& Attributes() const { return attributes_; }
  // The first attribute of that name, or null.
  const SXmlAttribute* Attribute(std::string_view name) const;
  // A text as it stands: text with its references not yet decoded, a CDATA section as it is.
  std::string_view Text() const { return text_; }
  bool IsCdata() const { return cdata_; }
  // The elements open after the token: a top-level element's start tag gives 1, its end tag 0.
  std::size_t Depth() const { return open_.size(); }
  // Where the text begins and ends: every name, value and text handed out lies between.
  const char* TextBegin() const { return begin_; }
  const char* TextEnd() const { return end_; }
  // Where the next token is looked for; null while an empty element's end is still to come or
  // after a fault. A caller that reads a tag itself goes on with ResumeAt.
  const char* Cursor() const { return closePending_ || fault_ != XmlFault::None ? nullptr : p_; }
  // Goes on from `at`, a place between tags further on inside the same open element, past what
  // the caller read itself from the cursor (ReadPlainMarker).
  void ResumeAt(const char* at) { p_ = at; }
  // Where the last start or end tag began: its '<' (an empty element's end, its start tag's).
  const char* TagBegin() const { return tagBegin_; }

  XmlFault Fault() const { return fault_; }
  // Where the fault was noticed, as a byte offset; at most the size of the text.
  std::size_t FaultOffset() const { return faultOffset_; }
  static const char* FaultWords(XmlFault fault);

  // Appends an attribute value or text with its references decoded (&lt; &gt; &amp; &quot;
  // &apos; and character references); a reference that is not one of those stays as written,
  // as does a character reference to no character, which the parser refuses.
  static void AppendDecoded(std::string& out, std::string_view raw);

 private:
  XmlToken Fail(XmlFault fault, const char* where);
  bool Refuse(XmlFault fault, const char* where);
  // Refuses a character reference to no character in [from, to); true when there is none.
  bool CheckReferences(const char* from, const char* to);
  // The first ampersand at or after `from` when one lies before `to`, else a place at or after
  // `to`. A stretch of text without one is looked through once, not again for every tag in it.
  const char* NextAmpersand(const char* from, const char* to);
  // The name of the first attribute of the tag that repeats an earlier one, or null.
  const char* RepeatedAttribute();
  XmlToken StartTag();
  XmlToken EndTag();
  // <! and <? constructs: true when passed over, false on a fault (already recorded).
  bool Exclamation(XmlToken& token);
  bool Question();
  bool Doctype();
  // Finds `what` at or after p_ and steps over it; false when the text ends first.
  bool SkipPast(std::string_view what);
  void SkipBlanks();

  const char* p_;
  const char* tagBegin_;
  const char* const begin_;
  const char* const end_;
  // The names of the open elements, outermost first.
  std::vector<std::string_view> open_;
  std::vector<SXmlAttribute> attributes_;
  // The attributes of a long tag in name order, to find a repeated one.
  std::vector<std::size_t> attributeOrder_;
  // From where the last look went, and where it stopped: at an ampersand, or where the text
  // between is known to hold none.
  const char* ampersand_ = nullptr;
  const char* ampersandFrom_ = nullptr;
  // How far beyond what it is asked for a look goes.
  std::size_t lookAhead_ = 0;
  std::string_view name_;
  std::string_view text_;
  bool cdata_ = false;
  bool closePending_ = false;
  XmlFault fault_ = XmlFault::None;
  std::size_t faultOffset_ = 0;
};
