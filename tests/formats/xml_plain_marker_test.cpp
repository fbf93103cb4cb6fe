/*
 * Checks that ReadPlainMarker, a shortcut for markers in one fixed layout, gives what the general
 * pull parser would give. One group of tests feeds small texts to the shortcut until it declines,
 * then traces the parser's remaining tokens, so the trace shows which of the two read a marker and
 * that declining consumed nothing. The other group builds a whole course, damages or alters its
 * text, and reads it with XmlMarkerPath::Plain and XmlMarkerPath::Parser. Those two reads must
 * agree on result, message, course, identity order and memory count.
 */
#include "formats/xml_plain_marker.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "formats/xml_course_reader.h"
#include "formats/xml_pull_parser.h"
#include "model/course.h"
#include "model_compare.h"
#include "xml_trace.h"

namespace {

// The text from its first markerset start tag on: markers read by ReadPlainMarker for as long
// as it reads them (M:lat,lon,alt as bit patterns), then the parser's own tokens.
std::string PlainThenParsed(const std::string& text) {
  CXmlPullParser parser(text.data(), text.size());
  // Stops at the first token that isn't a start tag, so a text given here must have nothing but
  // start tags ahead of its markerset. The parser is left just after that tag, where
  // ReadPlainMarker is tried.
  while (parser.Next() == XmlToken::StartElement && parser.Name() != "markerset") {
  }
  std::string out;
  double lat = 0, lon = 0, alt = 0;
  while (ReadPlainMarker(parser, lat, lon, alt)) {
    // Compared as integers because the attribute holds the double's bit pattern: lat="1" is a tiny
    // denormal, and 9223372036854775807 is a NaN, which would not equal itself as a double.
    out += "M:" + std::to_string(std::bit_cast<std::int64_t>(lat)) + "," +
           std::to_string(std::bit_cast<std::int64_t>(lon)) + "," +
           std::to_string(std::bit_cast<std::int64_t>(alt)) + " ";
  }
  // Continues on the same parser. Had a declined marker been partly consumed, its S: token would
  // be missing or damaged here.
  return out + TraceRest(parser);
}

std::string Set(const std::string& content) {
  return "<markerset>" + content + "</markerset>";
}

// The shortcut takes one exact spelling: lat, long, alt in that order, double quotes, single
// spaces, up to 19 digits with an optional minus, and "/>" straight after. Blanks and line ends
// before the tag are allowed. The near misses below each break one of these and must turn up as
// parser tokens instead.
TEST(XmlPlainMarker, ReadsTheWrittenLayoutAndLeavesAnythingElseToTheParser) {
  const struct {
    const char* what;
    std::string text;
    // In a trace, S: shows a start tag with its raw attributes and E: an end tag. The number after
    // @ is the depth, counted with the element itself at its start and without it at its end, so a
    // marker in a set gives @2, then @1. After ERR: it is a byte offset: the text cut before the
    // slash is 43 bytes long and fails at 43.
    std::string trace;
  } cases[] = {
      {"written layout", Set("<marker lat=\"1\" long=\"-2\" alt=\"3\"/>"),
       "M:1,-2,3 E:markerset@0 END"},
      {"one after another, blanks and line ends before each",
       Set("\r\n\t <marker lat=\"4607182418800017408\" long=\"0\" alt=\"-0\"/>\n"
           "<marker lat=\"7\" long=\"8\" alt=\"9\"/>\n"),
       "M:4607182418800017408,0,0 M:7,8,9 E:markerset@0 END"},
      {"the widest values", Set("<marker lat=\"9223372036854775807\" long=\"-9223372036854775808\" "
                                "alt=\"0000000000000000001\"/>"),
       "M:9223372036854775807,-9223372036854775808,1 E:markerset@0 END"},
      {"a plain marker, then one the parser reads",
       Set("<marker lat=\"1\" long=\"2\" alt=\"3\"/><marker lat=\"4\" long=\"5\" alt=\"6\" />"),
       "M:1,2,3 S:marker[lat=4 long=5 alt=6]@2 E:marker@1 E:markerset@0 END"},
      {"twenty digits", Set("<marker lat=\"10000000000000000000\" long=\"2\" alt=\"3\"/>"),
       "S:marker[lat=10000000000000000000 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"no digits", Set("<marker lat=\"\" long=\"-\" alt=\"3\"/>"),
       "S:marker[lat= long=- alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"a plus sign", Set("<marker lat=\"+1\" long=\"2\" alt=\"3\"/>"),
       "S:marker[lat=+1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"a reference", Set("<marker lat=\"&#49;\" long=\"2\" alt=\"3\"/>"),
       "S:marker[lat=&#49; long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"attributes in another order", Set("<marker long=\"2\" lat=\"1\" alt=\"3\"/>"),
       "S:marker[long=2 lat=1 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"single quotes", Set("<marker lat='1' long='2' alt='3'/>"),
       "S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"a tab between attributes", Set("<marker lat=\"1\"\tlong=\"2\" alt=\"3\"/>"),
       "S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"another attribute", Set("<marker lat=\"1\" long=\"2\" alt=\"3\" x=\"\"/>"),
       "S:marker[lat=1 long=2 alt=3 x=]@2 E:marker@1 E:markerset@0 END"},
      {"an end tag of its own", Set("<marker lat=\"1\" long=\"2\" alt=\"3\"></marker>"),
       "S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"another element", Set("<markers lat=\"1\" long=\"2\" alt=\"3\"/>"),
       "S:markers[lat=1 long=2 alt=3]@2 E:markers@1 E:markerset@0 END"},
      {"text before it", Set("x<marker lat=\"1\" long=\"2\" alt=\"3\"/>"),
       "T:x S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"a comment before it", Set("<!----><marker lat=\"1\" long=\"2\" alt=\"3\"/>"),
       "S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markerset@0 END"},
      {"cut short before the slash", "<markerset><marker lat=\"1\" long=\"2\" alt=\"3\"",
       "ERR:parsing element@43"},
      {"cut short before the >", "<markerset><marker lat=\"1\" long=\"2\" alt=\"3\"/",
       "ERR:parsing element@44"},
      {"after an empty set, whose end is still to come",
       "<markertype><markerset/><marker lat=\"1\" long=\"2\" alt=\"3\"/></markertype>",
       "E:markerset@1 S:marker[lat=1 long=2 alt=3]@2 E:marker@1 E:markertype@0 END"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainThenParsed(c.text), c.trace) << c.what;
}

// The shortcut must not get past the nesting limit: 1023 <a> plus the markerset reach the deepest
// level allowed, so the marker would be one too many.
TEST(XmlPlainMarker, AMarkerTooDeepIsLeftForTheParserToRefuse) {
  std::string text;
  for (std::size_t i = 1; i < CXmlPullParser::kDeepestNesting; ++i) text += "<a>";
  text += Set("<marker lat=\"1\" long=\"2\" alt=\"3\"/>");
  // At the marker's name, after 1023 <a> and the set's start tag.
  const std::size_t name = 3 * (CXmlPullParser::kDeepestNesting - 1) + 11 + 1;
  // Offset worked out: 3 * 1023 = 3069 bytes of <a>, 11 for <markerset>, 1 for the marker's "<",
  // giving 3081. No M: may come before the error.
  EXPECT_EQ(PlainThenParsed(text), "ERR:elements nested too deep@" + std::to_string(name));
}

// A written course of `holes` holes with sets of a few types, every marker in the written
// layout.
std::string WrittenCourse(int holes) {
  CCourse course;
  course.name = "Plain";
  course.comment = "markers as written";
  for (int h = 0; h < holes; ++h) {
    auto hole = std::make_unique<CHole>();
    hole->name = "Hole " + std::to_string(h + 1);
    hole->comment = h % 3 == 0 ? "a\r\nb" : "";
    for (int type = 0; type < 1 + h % 4; ++type) {
      CMarkerSet* set = hole->typeLists[MarkerTypeAt(static_cast<std::size_t>(type * 2))].CreateSet(
          DisplayMode::Individual);
      // Set sizes run from 2 to 6 markers. Hole h = 5, for example, gets two types, with 2 markers
      // in an open set and 3 in a closed one.
      for (int m = 0; m < 2 + (h + type) % 5; ++m) {
        // Latitude differs by hole and index, longitude by type, so no two markers are equal and a
        // swapped or lost one shows in the comparison. For h = 2, m = 1 the latitude is 0.502001
        // and the altitude 8.
        set->Append(CMarker(0.5 + h * 1e-3 + m * 1e-6, -1.25 - type * 1e-4, 10.0 * m - h));
      }
      set->closed = (h + type) % 2 == 0;
    }
    hole->offset.SetOffsetValues(h * 1e-7, -h * 1e-7, h);
    course.holes.push_back(std::move(hole));
  }
  std::vector<std::uint8_t> bytes;
  // EXPECT rather than ASSERT, since gtest's fatal checks need a function returning void.
  EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, course, bytes));
  return {bytes.begin(), bytes.end()};
}

// The text with `insert` put in before the `nth` occurrence of `before` (counted from 0).
std::string Inserted(std::string text, const std::string& before, int nth,
                     const std::string& insert) {
  std::size_t at = 0;
  for (int i = 0; i <= nth; ++i) {
    at = text.find(before, i == 0 ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << before << " " << nth;
    // With too few occurrences the check above has already failed the test, and the text goes back
    // unchanged.
    if (at == std::string::npos) return text;
  }
  return text.insert(at, insert);
}

struct SRead {
  bool ok = false;
  std::string reason;
  CCourse course;
};

// The text must come out of both marker paths alike: the result, the message, the course and
// the order its identities were handed out in.
void ExpectSameOnBothPaths(const std::string& text, const std::string& what) {
  // Copied by iterators, so zero bytes inside the text reach the reader too.
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  SRead plain;
  SRead parsed;
  plain.ok = ReadXmlCourseBytes(bytes, plain.course, "Title", XmlMarkerPath::Plain, &plain.reason);
  parsed.ok =
      ReadXmlCourseBytes(bytes, parsed.course, "Title", XmlMarkerPath::Parser, &parsed.reason);
  // A course without a time is stamped with the clock's, which may have moved on.
  parsed.course.modificationTime = plain.course.modificationTime;
  EXPECT_EQ(plain.ok, parsed.ok) << what;
  EXPECT_EQ(plain.reason, parsed.reason) << what;
  // Compared even when both reads fail, so whatever was read before a fault must match as well.
  EXPECT_EQ(CompareCourses(plain.course, parsed.course), "") << what;
  EXPECT_EQ(CompareIdentityOrder(plain.course, parsed.course), "") << what;
}

TEST(XmlPlainMarker, EveryTextReadsAsThroughTheParserAlone) {
  // Sixteen holes give 40 sets of at least 2 markers, enough for the highest index used below, 71.
  // Searching for "<marker " with its blank keeps markerset and markertype tags from being
  // counted.
  const std::string course = WrittenCourse(16);
  const std::string plain = "<marker lat=\"1\" long=\"2\" alt=\"3\"/>";
  std::string decimals = course;
  // Switches the course to decimal values, so the same digits are no longer bit patterns. The
  // replacement is equally long, 8 characters, and leaves the rest of the text in place.
  decimals.replace(decimals.find("lbfd=\"1\""), 8, "lbfd=\"0\"");
  // No expected outcome is listed, since agreement of the two paths is the whole check. The "not
  // finite" and "not a number" values are the bit patterns of infinity and of a NaN.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"written course", course},
      {"marker in a comment", Inserted(course, "<marker ", 20, "<!-- " + plain + " -->")},
      {"marker in a CDATA", Inserted(course, "]]></comment>", 3, plain)},
      {"marker in a value", Inserted(course, " targetset=", 4, " x=\"" + plain + "\"")},
      {"marker after text", Inserted(course, "<marker ", 30, "text " + plain)},
      {"marker with a child", Inserted(course, "<marker ", 40,
                                       "<marker lat=\"1\" long=\"2\" alt=\"3\">" + plain +
                                           "</marker>")},
      {"set inside a marker", Inserted(course, "<marker ", 41,
                                       "<marker lat=\"1\" long=\"2\" alt=\"3\"><markerset>" +
                                           plain + "</markerset></marker>")},
      {"marker beside the sets", Inserted(course, "<markerset", 10, plain)},
      {"marker straight in a hole", Inserted(course, "<markertype", 10, plain)},
      {"fault right after a marker", Inserted(course, "<marker ", 50, plain + "<oops>")},
      {"fault inside a marker", Inserted(course, "<marker ", 60, "<marker lat=\"1\" long=\"2\"/")},
      {"cut short inside a marker", course.substr(0, course.find("<marker ") + 20)},
      {"cut short after a marker", course.substr(0, course.find("/>", course.find("<marker ")) + 2)},
      {"not finite", Inserted(course, "<marker ", 70,
                              "<marker lat=\"9218868437227405312\" long=\"0\" alt=\"0\"/>")},
      {"not a number", Inserted(course, "<marker ", 71,
                                "<marker lat=\"0\" long=\"0\" alt=\"-2251799813685248\"/>")},
      {"decimal number mode", decimals},
      {"a decimal course, then one of bit patterns",
       decimals + course.substr(course.find("<course"))},
      {"markers after the course", course + plain},
      {"zero bytes after the text", course + std::string(5, '\0')},
  };
  for (const auto& c : cases) ExpectSameOnBothPaths(c.text, c.what);
}

TEST(XmlPlainMarker, BothPathsCountTheSameMemory) {
  const std::string text = WrittenCourse(20);
  // Indexed by the enum's value, which relies on Plain and Parser being 0 and 1.
  std::size_t spent[2] = {};
  for (const XmlMarkerPath path : {XmlMarkerPath::Plain, XmlMarkerPath::Parser}) {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), std::numeric_limits<std::size_t>::max());
    // Has to be set before ReadXml, which does the reading.
    in.markerPath = path;
    CCourse course;
    ASSERT_TRUE(course.ReadXml(in, "Title"));
    spent[static_cast<int>(path)] = in.Spent();
  }
  EXPECT_EQ(spent[0], spent[1]);
  // A budget that the first holes fit and the whole course does not is outgrown on both.
  const std::size_t budget = text.size() + (spent[0] - text.size()) / 2;
  for (const XmlMarkerPath path : {XmlMarkerPath::Plain, XmlMarkerPath::Parser}) {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), budget);
    in.markerPath = path;
    CCourse course;
    EXPECT_THROW(course.ReadXml(in, "Title"), SXmlCourseTooBig) << static_cast<int>(path);
  }
}

}  // namespace
