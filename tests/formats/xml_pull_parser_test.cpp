/*
 * Runs the pull parser over small texts and compares what it hands out with expected strings. Most
 * cases go through Trace, which calls Next until End or Error and writes the tokens as one line,
 * so a single comparison covers order, names, values, depth and fault offset. The nesting and
 * pointer tests drive a parser directly, because they look at its state between calls. The parser
 * works on the caller's buffer, so the text handed to it has to outlive it. AppendDecoded is
 * tested apart, since the parser itself leaves references undecoded.
 */
#include "formats/xml_pull_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "xml_trace.h"

namespace {

// One row of a table test: the label printed on failure, the input, and the expected line in the
// notation of TraceRest, including its single space between tokens.
struct STraceCase {
  const char* what;
  std::string text;
  std::string trace;
};

// The depth in a trace is the one after the token took effect: a lone empty element gives S at 1
// and then E at 0, so both tokens come from one tag. Blank text yields no token, but the blanks of
// a text that also holds other characters stay in it.
TEST(XmlPullParser, WellFormedTextsGiveTheirTokensInOrder) {
  const STraceCase cases[] = {
      {"nothing", "", "END"},
      {"declaration and comment only", "<?xml version=\"1.0\"?>\n<!-- c -->\n", "END"},
      {"empty element", "<a/>", "S:a@1 E:a@0 END"},
      {"nesting and depth", "<a><b></b><c/></a>", "S:a@1 S:b@2 E:b@1 S:c@2 E:c@1 E:a@0 END"},
      {"attributes in either quotes, blanks about the =", "<a x=\"1\" y = '2'\tz=\"it's\"/>",
       "S:a[x=1 y=2 z=it's]@1 E:a@0 END"},
      {"values as written, references and markup characters kept", "<a v=\"&lt;b&gt; x>y\"></a>",
       "S:a[v=&lt;b&gt; x>y]@1 E:a@0 END"},
      {"text of blanks alone is skipped, other text kept whole", "<a>\n  <b/>  x &amp; y\n</a>",
       "S:a@1 S:b@2 E:b@1 T:  x &amp; y\n E:a@0 END"},
      {"CDATA as it stands, markup and all", "<a><![CDATA[<b>]]x]]></a>",
       "S:a@1 C:<b>]]x E:a@0 END"},
      {"comments, instructions and a document type passed over",
       "<!DOCTYPE a [<!ELEMENT a (#PCDATA)> <!-- ] > -->]>\n<a><!-- <b> --><?pi data?>t</a>",
       "S:a@1 T:t E:a@0 END"},
      {"text and CDATA outside every element are no part of the document", "x<a/>y<![CDATA[z]]>",
       "S:a@1 E:a@0 END"},
      {"several top-level elements", "<a/><b/>", "S:a@1 E:a@0 S:b@1 E:b@0 END"},
      {"instructions anywhere, whatever follows their name",
       "<?xml\"1.0\"?><a><?xml version=\"1.0\"?><?pi?></a>", "S:a@1 E:a@0 END"},
      {"blanks before the end tag's >", "<a></a \n>", "S:a@1 E:a@0 END"},
      {"names of any multi-byte character, digits, dots and dashes", "<\xC3\xA9l-1.x:y/>",
       "S:\xC3\xA9l-1.x:y@1 E:\xC3\xA9l-1.x:y@0 END"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.trace) << c.what;
}

// Offsets are bytes counted from 0. In the second case the two start tags and the newline fill
// bytes 0 to 6 and the end tag 7 to 10; the fault is at 10, just after the name. A bad reference
// is reported at its ampersand, a repeated attribute at its second name. Tokens before the fault
// stay in the trace, but the tag or text that holds it is not handed out.
TEST(XmlPullParser, MalformedTextsSayWhatAndWhere) {
  const STraceCase cases[] = {
      {"element open at the end", "<a><b></b>", "S:a@1 S:b@2 E:b@1 ERR:mismatched element@10"},
      {"end tag of another element", "<a>\n<b></a>", "S:a@1 S:b@2 ERR:mismatched element@10"},
      {"end tag with nothing open", "</a>", "ERR:mismatched element@3"},
      {"end tag with more than blanks", "<a></a x>", "S:a@1 ERR:parsing element@7"},
      {"start tag cut short", "<a", "ERR:parsing element@2"},
      {"name run into a quote", "<a\"b\">", "ERR:parsing element@2"},
      {"slash not closing the tag", "<a/ >", "ERR:parsing element@3"},
      {"attribute without =", "<a b>", "ERR:parsing attribute@4"},
      {"attribute without quotes", "<a b=1>", "ERR:parsing attribute@5"},
      {"attributes not kept apart", "<a b=\"1\"c=\"2\">", "ERR:parsing attribute@8"},
      {"value without its closing quote", "<a b=\"1/>", "ERR:parsing attribute@6"},
      {"name cut inside a tag", "<a\nb", "ERR:parsing attribute@4"},
      {"stray character after a value", "<a b=\"1\"\"/>", "ERR:parsing element@8"},
      {"< before no name", "<1/>", "ERR:unrecognised markup@1"},
      {"< at the very end", "<a/><", "S:a@1 E:a@0 ERR:unrecognised markup@5"},
      {"unknown <! construct", "<!ENTITY x>", "ERR:unrecognised markup@2"},
      {"comment opened with one dash", "<!-x-->", "ERR:parsing comment@3"},
      {"comment without its end", "<a><!-- x", "S:a@1 ERR:parsing comment@9"},
      {"CDATA misspelt", "<a><![CDAT[x]]></a>", "S:a@1 ERR:parsing cdata@5"},
      {"CDATA without its end", "<a><![CDATA[x]]", "S:a@1 ERR:parsing cdata@15"},
      {"instruction without a target", "<? x?>", "ERR:parsing declaration@2"},
      {"instruction without its end", "<?xml version=\"1.0\"", "ERR:parsing declaration@19"},
      {"document type inside an element", "<a><!DOCTYPE a></a>", "S:a@1 ERR:parsing doctype@5"},
      {"document type without its end", "<!DOCTYPE a [ <!ELEMENT a ANY>", "ERR:parsing doctype@30"},
      {"reference to zero in a text", "<a>x&#0;y</a>", "S:a@1 ERR:reference to no character@4"},
      {"reference to zero in a value, in hexadecimal", "<a b=\"x\" c='&#x00;'/>",
       "ERR:reference to no character@12"},
      {"reference to a surrogate", "<a>&#xD800;</a>", "S:a@1 ERR:reference to no character@3"},
      {"reference to the last surrogate", "<a>&#57343;</a>",
       "S:a@1 ERR:reference to no character@3"},
      {"reference beyond the last character", "<a>&#x110000;</a>",
       "S:a@1 ERR:reference to no character@3"},
      {"reference that a 32-bit count would wrap to a letter", "<a>&#4294967361;</a>",
       "S:a@1 ERR:reference to no character@3"},
      {"reference after references that stay as written", "<a>&#; &#x1 &amp; &#0;</a>",
       "S:a@1 ERR:reference to no character@18"},
      {"reference in an element nobody reads, after a good one",
       "<a><b>&#65;</b><c d=\"&#0;\"/></a>",
       "S:a@1 S:b@2 T:&#65; E:b@1 ERR:reference to no character@21"},
      {"attribute given twice", "<a targetset=\"0\" targetset=\"1\"/>",
       "ERR:repeated attribute@17"},
      {"attribute given twice with others between", "<a x='1' y='2' x='3' y='4'/>",
       "ERR:repeated attribute@15"},
  };
  // The reference 4294967361 is 2^32 + 65, so a count kept in 32 bits would wrap to 65, the letter
  // A, and the fault would go unnoticed. 57343 is 0xDFFF, the upper end of the surrogates.
  for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.trace) << c.what;
}

// The accepting side of the limits tested above: D7FF and E000 are the neighbours of the surrogate
// range and 10FFFF is the highest code point. Without its semicolon or digits an ampersand starts
// no reference, so even a zero or a surrogate after it is no fault.
TEST(XmlPullParser, ReferencesToEveryCharacterAndDistinctAttributesAreWellFormed) {
  const STraceCase cases[] = {
      {"the characters about the surrogates and the last one",
       "<a b='&#xD7FF;&#xE000;'>&#x10FFFF;&#1;</a>",
       "S:a[b=&#xD7FF;&#xE000;]@1 T:&#x10FFFF;&#1; E:a@0 END"},
      {"unknown entities and references cut short stay as text", "<a>&nbsp; &#0 &#x; &#xD800</a>",
       "S:a@1 T:&nbsp; &#0 &#x; &#xD800 E:a@0 END"},
      {"no references inside CDATA", "<a><![CDATA[&#0;]]></a>", "S:a@1 C:&#0; E:a@0 END"},
      {"names that only share a start or differ in case", "<a b='1' bb='2' B='3' b:b='4'/>",
       "S:a[b=1 bb=2 B=3 b:b=4]@1 E:a@0 END"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.trace) << c.what;
}

TEST(XmlPullParser, RepeatedAttributesAreFoundInLongTagsToo) {
  // Long tags are searched in name order; the fault is still at the first repeat in the tag.
  for (const std::size_t count : {17u, 40u, 5000u}) {
    // The tag is left open so that the same string can first be closed as a valid one and then be
    // given its repeats.
    std::string tag = "<a";
    for (std::size_t i = 0; i < count; ++i) tag += " n" + std::to_string(i) + "=''";
    EXPECT_TRUE(Trace(tag + "/>").ends_with("END")) << count << " distinct attributes";
    // The next piece starts with a blank at tag.size(), so its name is one byte further. With 17
    // attributes the tag has 2 + 10 * 6 + 7 * 7 = 111 bytes and the repeated name stands at 112.
    const std::size_t firstRepeat = tag.size() + 1;
    // The n7 repeat comes first in the tag although n3 sorts before it, so a search that reported
    // the first repeat in name order would give the wrong offset.
    tag += " n7='' n3='' n7=''";
    EXPECT_EQ(Trace(tag + "/>"), "ERR:repeated attribute@" + std::to_string(firstRepeat)) << count;
  }
}

TEST(XmlPullParser, ReferencesAreFoundFarIntoTheTextAndBetweenManyTags) {
  // The parser looks for ampersands ahead of where it stands: a reference to no character must
  // still be found wherever it lies, after good references and after long stretches without any.
  std::string tags = "<a>";
  // The one good reference sits halfway, with about 1500 tags free of ampersands on either side of
  // it. The element a stays open here; the bad part of each case closes it.
  for (int i = 0; i < 3000; ++i) tags += i == 1500 ? "<b c='&amp;'/>" : "<b c='1'/>";
  const std::string text = "<a>" + std::string(9000, 'x') + "&amp;" + std::string(9000, 'y');
  const struct {
    const char* what;
    std::string start;
    std::string bad;
  } cases[] = {
      {"in a value after many tags", tags, "<b c='&#0;'/></a>"},
      {"in a text after many tags", tags, "&#xD800;</a>"},
      {"in a long text", text, "&#0;</a>"},
      {"in a value after a long text", text + "</a><z v='", "&#x110000;'/>"},
  };
  for (const auto& c : cases) {
    // The trace lists thousands of tokens before the fault, so just its end is compared.
    const std::string trace = Trace(c.start + c.bad);
    const std::size_t at = c.start.size() + c.bad.find('&');
    EXPECT_TRUE(trace.ends_with("ERR:reference to no character@" + std::to_string(at))) << c.what;
    std::string good = c.bad;
    // Swaps the bytes from the ampersand up to and including the semicolon for a reference to A.
    // In the first case they are bytes 6 to 9, a length of 9 + 1 - 6 = 4. The same text then has
    // to parse to its end, which shows that the reference alone caused the fault.
    good.replace(good.find('&'), good.find(';') + 1 - good.find('&'), "&#65;");
    EXPECT_TRUE(Trace(c.start + good).ends_with("END")) << c.what << " with a good reference";
  }
}

TEST(XmlPullParser, NestingIsBoundedAndTheBoundHoldsExactly) {
  const std::size_t deepest = CXmlPullParser::kDeepestNesting;
  std::string allowed;
  for (std::size_t i = 0; i < deepest; ++i) allowed += "<a>";
  for (std::size_t i = 0; i < deepest; ++i) allowed += "</a>";
  EXPECT_TRUE(Trace(allowed).ends_with("END"));

  std::string tooDeep;
  // The <= opens one element more than the limit allows.
  for (std::size_t i = 0; i <= deepest; ++i) tooDeep += "<a>";
  CXmlPullParser parser(tooDeep.data(), tooDeep.size());
  XmlToken token = XmlToken::End;
  // Stops at the first token that is not a start tag, which also ends the loop should the limit
  // fail to hold and the text run out.
  while ((token = parser.Next()) == XmlToken::StartElement) {
  }
  EXPECT_EQ(token, XmlToken::Error);
  EXPECT_EQ(parser.Fault(), XmlFault::TooDeep);
  // The refused element is not counted in the depth. The allowed tags take 3 bytes each, so the
  // refused one opens at 3 * deepest and its name follows one byte later.
  EXPECT_EQ(parser.Depth(), deepest);
  EXPECT_EQ(parser.FaultOffset(), 3 * deepest + 1) << "at the name of the element too many";
  EXPECT_EQ(parser.Next(), XmlToken::Error) << "a fault is final";
}

// Decoding is a single pass that does not look at its own output again, and whatever is not a
// complete, valid reference is copied as it stands.
TEST(XmlPullParser, ReferencesDecodeAndOtherAmpersandsStay) {
  const struct {
    std::string raw;
    std::string decoded;
  } cases[] = {
      {"a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;", "a <b> & \"c\" 'd'"},
      {"&#72;&#x49;&#x4a;", "HIJ"},
      {"&#233; &#x20AC; &#x1F600;", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"&nbsp; & &amp &#; &#x; &#12 &#xG;", "&nbsp; & &amp &#; &#x; &#12 &#xG;"},
      {"&&amp;&", "&&&"},
      // References to no character, which the parser refuses, are not decoded into wrong bytes.
      {"&#0;x &#xD800; &#x110000; &#4294967361;", "&#0;x &#xD800; &#x110000; &#4294967361;"},
  };
  for (const auto& c : cases) {
    // The leading character shows that decoding appends to the string and keeps what it already
    // holds.
    std::string out = "<";
    CXmlPullParser::AppendDecoded(out, c.raw);
    EXPECT_EQ(out, "<" + c.decoded) << c.raw;
  }
}

TEST(XmlPullParser, TokensPointIntoTheTextWithoutCopying) {
  const std::string text = "<course name=\"Links\">x</course>";
  CXmlPullParser parser(text.data(), text.size());
  ASSERT_EQ(parser.Next(), XmlToken::StartElement);
  const SXmlAttribute* name = parser.Attribute("name");
  ASSERT_NE(name, nullptr);
  // Comparing addresses rather than contents proves that the value is a view of the input: the
  // opening quote is byte 13, so the value starts at 14. The text after the tag starts at 21 in
  // the same way.
  EXPECT_EQ(name->value.data(), text.data() + 14);
  EXPECT_EQ(parser.Attribute("missing"), nullptr);
  ASSERT_EQ(parser.Next(), XmlToken::Text);
  EXPECT_EQ(parser.Text().data(), text.data() + 21);
}

}  // namespace
