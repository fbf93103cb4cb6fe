/*
 * Checks reading and writing of courses as XML, from text held in memory to a file on disk.
 * Helpers wrap a fragment in a course element, so a test states only the part it is about, and
 * most reads then go through ReadCourseBytes into a CCourse. Writing is checked as a parsed tree,
 * as exact bytes and by reading the result back. Numbers matter throughout: with a non-zero lbfd a
 * double is stored as the decimal text of its 64-bit pattern, so expected values go through Bits
 * or a bit_cast. A write stamps the modification time into the course, so tests compare with that
 * field after writing, not before.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>

#include "formats/binary_encoding.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "formats/xml_course_reader.h"
#include "model/course.h"
#include "model_compare.h"
#include "xml_tree.h"

namespace {

// The reader compares this signature letter for letter, so the lower-case "43bf" must stay as it
// is: SignatureAndVersionDecideTheRead expects the same value with "43BF" to be refused.
constexpr char kGuid[] = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";
// With lbfd="1", coordinates in content wrapped by these attributes are bit patterns, so a test
// has to write Bits(0.5) and not "0.5". The name and time are filled in so that the reader's
// defaults for them do not come into play.
const std::string kGoodAttributes = std::string("guid=\"") + kGuid +
                                    "\" version=\"5\" lbfd=\"1\" name=\"Links\" "
                                    "modificationtime=\"1000\"";

// The default name ends up in the course only when the file gives no name or an empty one.
bool ReadText(CCourse& course, const std::string& text, const std::string& defaultName = "Title") {
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return ReadCourseBytes(CourseFileFormat::Xml, bytes, course, defaultName);
}

// A hole element read on its own, floating values as bit patterns; the element's name, or
// empty when the text does not start with an element.
std::string ReadHoleElement(const std::string& text, CHole& hole) {
  // The hole reader expects its start tag to be consumed already, so the parser is moved onto the
  // element first.
  CXmlPullParser parser(text.data(), text.size());
  if (parser.Next() != XmlToken::StartElement) return {};
  const std::string name(parser.Name());
  CXmlCourseReader in(parser, text.size(), std::numeric_limits<std::size_t>::max());
  // There is no course element here whose lbfd could choose the number mode, so it is set by hand
  // before the hole is read.
  in.bitPatternFloats = true;
  hole.ReadXml(in);
  // The hole must have consumed exactly its own element. Anything left after its end tag gives an
  // empty result, so a caller comparing the name checks this as well.
  return parser.Next() == XmlToken::End ? name : std::string();
}

// The course is not const because writing stamps its modification time. EXPECT is used since
// ASSERT would return without a value, which a function returning a string cannot do.
std::string WriteText(CCourse& course) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, course, bytes));
  return {bytes.begin(), bytes.end()};
}

// The XML as printed by tinyxml2 into memory, with the result of the write.
std::string PrintedXml(CCourse& course, bool* ok = nullptr) {
  tinyxml2::XMLPrinter printer;
  const bool written = course.WriteXml(printer);
  if (ok) *ok = written;
  // The text is returned after a failed write too, so a test can look at what was printed around a
  // refused part.
  return printer.CStr();
}

// There is no XML declaration here, so that the result can be appended to CourseXml as a second
// course element.
std::string CourseElement(const std::string& content,
                          const std::string& attributes = kGoodAttributes) {
  return "<course " + attributes + ">" + content + "</course>\n";
}

std::string CourseXml(const std::string& content, const std::string& attributes = kGoodAttributes) {
  return "<?xml version=\"1.0\"?>\n" + CourseElement(content, attributes);
}

// The pattern is printed as a signed number, so a set sign bit shows as a minus: 1.0 gives
// 4607182418800017408 and -0.0 gives -9223372036854775808.
std::string Bits(double value) {
  return std::to_string(std::bit_cast<std::int64_t>(value));
}

// The eleven empty lists after the first, as written for a hole with markers of one type only.
std::string EmptyTypes(int count) {
  std::string out;
  // Each entry brings its own leading blank, the separator DescribeXmlTree puts between siblings,
  // so the result can directly follow another element's description.
  for (int i = 0; i < count; ++i) out += " markertype(){}";
  return out;
}

// Looks at the hole count, the name, the modified state and the marker sets. Comments and the file
// path are not covered, so a test that cares about them has to check them itself.
bool IsDefaultCourse(const CCourse& course) {
  if (course.GetHoleCount() != CCourse::kDefaultHoleCount || !course.name.empty() ||
      course.IsModifiedDeep()) {
    return false;
  }
  for (const auto& h : course.holes) {
    for (const auto& list : h->typeLists) {
      if (!list.sets.empty()) return false;
    }
  }
  return true;
}

TEST(XmlFile, WritesDeclarationTreeAndAttributesInOrder) {
  CCourse course;
  course.ResetToDefault();
  course.holes.resize(2);
  course.name = "Links";
  // Tgt is the second list by position. The expected tree of this hole is therefore one empty
  // markertype, the filled one and eight more empty ones, ten in all, as many as in the hole
  // without markers.
  CMarkerSet* line = course.holes[1]->typeLists[MarkerType::Tgt].CreateSet(DisplayMode::Joined);
  line->Append(CMarker(0.5, 0.25, 7));
  line->Append(CMarker(0.5, 0.5, 7));
  const std::string text = WriteText(course);

  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  const std::string hole0 =
      "hole(name,targetset){comment(){#cdata}" + EmptyTypes(10) + " offset(lat,long,alt){}}";
  const std::string hole1 =
      "hole(name,targetset){comment(){#cdata} markertype(){} markertype(){markerset(type,closed){"
      "marker(lat,long,alt){} marker(lat,long,alt){}}}" +
      EmptyTypes(8) + " offset(lat,long,alt){}}";
  EXPECT_EQ(DescribeXmlTree(doc),
            "?xml course(guid,version,lbfd,key2,name,modificationtime){comment(){#cdata} " + hole0 +
                " " + hole1 + " offset(lat,long,alt){}}");

  const tinyxml2::XMLElement* root = doc.FirstChildElement("course");
  EXPECT_STREQ(root->Attribute("guid"), kGuid);
  EXPECT_STREQ(root->Attribute("version"), "5");
  EXPECT_STREQ(root->Attribute("lbfd"), "1");
  EXPECT_STREQ(root->Attribute("key2"), "");
  EXPECT_STREQ(root->Attribute("name"), "Links");
  EXPECT_EQ(root->Attribute("modificationtime"), std::to_string(course.modificationTime));
  // The time comes from the clock during the write, so it can be compared with the present time
  // only within a margin.
  EXPECT_NEAR(course.modificationTime, binary::CurrentModificationTime(), 5);
  const auto* set = root->FirstChildElement("hole")
                        ->NextSiblingElement("hole")
                        ->FirstChildElement("markertype")
                        ->NextSiblingElement("markertype")
                        ->FirstChildElement("markerset");
  EXPECT_STREQ(set->Attribute("type"), "1");
  EXPECT_STREQ(set->Attribute("closed"), "0");
  // The altitude 7 is given as a double, so the attribute holds the pattern of 7.0 and not the
  // digit 7.
  EXPECT_EQ(set->FirstChildElement("marker")->Attribute("alt"), Bits(7));
}

// The pattern of 1.0 is its exponent field 1023 shifted left by 52 bits, 4607182418800017408. For
// -0.0 only the sign bit is set, which is the lowest signed 64-bit number.
TEST(XmlFile, FloatsAreWrittenAsTheirBitPatterns) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {1.0, "4607182418800017408"},
      {-0.0, "-9223372036854775808"},
      {-1.0, "-4616189618054758400"},
      {0.5, "4602678819172646912"},
  };
  for (const auto& c : cases) {
    CCourse course;
    course.offset.SetOffsetValues(c.value, 0, 0);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(PrintedXml(course).c_str()), tinyxml2::XML_SUCCESS);
    // Attributes are compared as text, because a comparison of doubles would take 0.0 and -0.0 for
    // the same value.
    EXPECT_STREQ(doc.FirstChildElement("course")->FirstChildElement("offset")->Attribute("lat"),
                 c.text)
        << c.value;
  }
}

// A missing lbfd or "0" means decimal text, any other number tried here means bit patterns. In
// pattern mode "0.5" is read as an integer up to the point, which gives 0 and so the value 0.0.
TEST(XmlFile, NumberModeDecidesHowFloatsAreRead) {
  const struct {
    const char* lbfd;  // nullptr: no lbfd attribute
    const char* lat;   // nullptr: no lat attribute
    double expected;
  } cases[] = {
      {"0", "0.5", 0.5},
      {"1", "0.5", 0.0},
      {nullptr, "0.5", 0.5},
      {"0", " 1e-3", 0.001},
      {"0", "abc", 0.0},
      {"0", nullptr, 0.0},
      {"1", "4607182418800017408", 1.0},
      {"7", "4607182418800017408", 1.0},
      {"1", "  -4616189618054758400xyz", -1.0},
      {"1", "", 0.0},
      {"1", nullptr, 0.0},
  };
  for (const auto& c : cases) {
    std::string attributes = std::string("guid=\"") + kGuid + "\" version=\"5\"";
    if (c.lbfd) attributes += std::string(" lbfd=\"") + c.lbfd + "\"";
    // The same attribute goes into a marker and into the course offset, since both have to follow
    // the number mode of the course element.
    const std::string lat = c.lat ? std::string(" lat=\"") + c.lat + "\"" : "";
    const std::string marker = "<marker" + lat + " long=\"0\" alt=\"0\"/>";
    CCourse course;
    ASSERT_TRUE(
        ReadText(course, CourseXml("<hole><markertype><markerset>" + marker +
                                       "</markerset></markertype></hole><offset" + lat + "/>",
                                   attributes)));
    const std::string what = std::string(c.lbfd ? c.lbfd : "-") + " " + (c.lat ? c.lat : "-");
    // The only marker stands in the first markertype, which is the Ref list, so it is the hole's
    // reference marker.
    EXPECT_EQ(course.holes.at(0)->GetReferenceMarker().latitude, c.expected) << what;
    EXPECT_EQ(course.offset.latitude, c.expected) << what;
  }
}

TEST(XmlFile, BitPatternsReadEveryLengthOfDigits) {
  // Patterns are read eight digits at a time up to 19 digits, one at a time beyond.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // The lengths surround the steps of eight digits and the limit of 19. The number
  // 9999999999999999999 has 19 digits and fits an unsigned 64-bit value but no signed one, so it
  // must come out as the highest signed value, just as the longer numbers do.
  const struct {
    const char* text;
    std::int64_t bits;
  } cases[] = {
      {"7", 7},
      {"1234567", 1234567},
      {"12345678", 12345678},
      {"123456789", 123456789},
      {"1234567890123456", 1234567890123456},
      {"-123456789012345678", -123456789012345678},
      {"4607182418800017408", 4607182418800017408},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"9999999999999999999", kMax},
      {"99999999999999999999", kMax},
      {"-9223372036854775808", kMin},
      {"-9223372036854775809", kMin},
      {"-99999999999999999999999", kMin},
      {"000000000000000000000000042", 42},
      {"12345678x9", 12345678},
      {"\t+12345678901234567 ", 12345678901234567},
  };
  for (const auto& c : cases) {
    // Alone, and in the layout the writer prints, which is read straight from the text.
    for (const std::string& rest : {std::string(), std::string(" long=\"1\" alt=\"2\"")}) {
      const std::string text = std::string("<hole><markertype><markerset><marker lat=\"") + c.text +
                               "\"" + rest + "/></markerset></markertype></hole>";
      CHole hole;
      ASSERT_EQ(ReadHoleElement(text, hole), "hole") << text;
      // Patterns are compared as integers because some are no ordinary numbers: the highest one is
      // a NaN, which equals nothing as a double, and the lowest is -0.0, which would equal 0.0.
      EXPECT_EQ(std::bit_cast<std::int64_t>(hole.GetReferenceMarker().latitude), c.bits) << text;
    }
  }
}

TEST(XmlFile, MarkersNearTheWrittenLayoutReadAsAnyOther) {
  // Markers in the written layout are read straight from the text; one after a comment, or any
  // one read along the parser's path, goes through the parser, which must agree on every value
  // and every fault.
  const char* markers[] = {
      "<marker lat=\"1\" long=\"-2\" alt=\"3\"/>",
      "<marker lat=\"-0\" long=\"0\" alt=\"\"/>",
      "<marker lat=\"99999999999999999999\" long=\"2\" alt=\"3\"/>",
      "<marker lat=\"9999999999999999999\" long=\"-9999999999999999999\" alt=\"3\"/>",
      "<marker lat=\"+5\" long=\" 6\" alt=\"7 \"/>",
      "<marker lat=\"5&#48;\" long=\"-\" alt=\"--1\"/>",
      "<marker lat=\"1\" long=\"2\" alt=\"3\" />",
      "<marker lat=\"1\" long=\"2\" alt=\"3\"></marker>",
      "<marker long=\"2\" lat=\"1\" alt=\"3\"/>",
      "<marker lat=\"1\" lat=\"4\" long=\"2\" alt=\"3\"/>",
      "<marker lat=\"1\" long=\"2\" alt=\"3\" alt=\"4\"/>",
      "<marker lat=\"1\" long=\"2\" alt=\"&#0;\"/>",
      "<marker lat='1' long='2' alt='3'/>",
      "<marker lat=\"1\"\tlong=\"2\" alt=\"3\"/>",
      "<marker lat=\"1\" long=\"2\" alt=\"3\" x=\"\"/>",
      "<markers lat=\"1\" long=\"2\" alt=\"3\"/>",
      "<marker lat=\"1\" long=\"2\"alt=\"3\"/>",
      "<marker lat=\"1\" long=\"2\" alt=\"3\"/",
      "<marker lat=\"1\" long=\"2\" alt=\"3",
      "<marker lat=\"1\" long=\"2\" alt=\"3\"/><marker lat=\"4\" long=\"5\" alt=\"6\"/>",
      "\r\n\t <marker lat=\"1\" long=\"2\" alt=\"3\"/>",
      "x<marker lat=\"1\" long=\"2\" alt=\"3\"/>",
  };
  // The second row puts an empty comment before the marker and the third asks for the parser's
  // path outright. The comment holds no line break, so a fault is reported at the same line in all
  // three reads.
  const struct {
    const char* lead;
    XmlMarkerPath path;
  } reads[] = {
      {"", XmlMarkerPath::Plain},
      {"<!---->", XmlMarkerPath::Plain},
      {"", XmlMarkerPath::Parser},
  };
  for (const char* marker : markers) {
    // Each read is reduced to one string, either the reason of the failure or the values read, so
    // that agreement on faults and on values is checked by the same comparison.
    std::string results[std::size(reads)];
    for (std::size_t r = 0; r < std::size(reads); ++r) {
      const std::string text =
          CourseXml(std::string("<hole><markertype><markerset>") + reads[r].lead + marker +
                    "</markerset><markerset/></markertype></hole>");
      CCourse course;
      std::string reason;
      const std::vector<std::uint8_t> bytes(text.begin(), text.end());
      std::string& result = results[r];
      if (!ReadXmlCourseBytes(bytes, course, "t", reads[r].path, &reason)) {
        result = reason;
        continue;
      }
      // The prefix keeps a successful read without markers, as with the unknown element "markers",
      // apart from a failure that gave no reason.
      result = "read:";
      for (const auto& m : course.holes.at(0)->typeLists[MarkerType::Ref].sets.at(0)->markers) {
        // Values are listed as patterns, so NaNs and the sign of zero take part in the comparison.
        // The first marker gives "read:1 -2 3;".
        result += Bits(m.latitude) + " " + Bits(m.longitude) + " " + Bits(m.altitude) + ";";
      }
    }
    EXPECT_EQ(results[0], results[1]) << marker;
    EXPECT_EQ(results[0], results[2]) << marker;
  }
}

// CR LF, LF CR and a lone CR each become one LF. They stay line ends in the attribute value, where
// the XML standard would have a parser turn them into blanks.
TEST(XmlFile, NamesFoldTheirLineEndsAndDecodeReferences) {
  const std::string text =
      CourseXml("<hole name=\"a\r\nb\n\rc\rd &amp; &lt;e&gt; &#72;&#x49;\"/>",
                std::string("guid=\"") + kGuid + "\" version=\"5\" name=\"x\r\ny\"");
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  EXPECT_EQ(course.name, "x\ny");
  EXPECT_EQ(course.holes.at(0)->name, "a\nb\nc\nd & <e> HI");
}

TEST(XmlFile, ReferencesToNoCharacterAndRepeatedAttributesAreMalformed) {
  // Each would otherwise read as other data: a name cut at a zero, bytes that are no UTF-8, or
  // the last of two values where the first was meant.
  const std::string marker = "<markertype><markerset>%</markerset></markertype>";
  const auto inSet = [&](const std::string& markers) {
    return "<hole>\n" + marker.substr(0, marker.find('%')) + markers +
           marker.substr(marker.find('%') + 1) + "</hole>";
  };
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } cases[] = {
      {"zero in a hole name", CourseXml("<hole name=\"a&#0;b\"/>"),
       "malformed XML at line 2 (reference to no character)"},
      {"surrogate in a hole comment", CourseXml("<hole><comment>a\n&#xD800;</comment></hole>"),
       "malformed XML at line 3 (reference to no character)"},
      {"beyond the last character in the course name",
       CourseXml("", std::string("guid=\"") + kGuid + "\" version=\"5\"\nname=\"&#x110000;\""),
       "malformed XML at line 3 (reference to no character)"},
      {"zero after the digits of a marker in the written layout",
       CourseXml(inSet("<marker lat=\"1&#0;\" long=\"2\" alt=\"3\"/>")),
       "malformed XML at line 3 (reference to no character)"},
      {"zero in an element the reader ignores", CourseXml("<hole><extra v=\"&#0;\"/></hole>"),
       "malformed XML at line 2 (reference to no character)"},
      {"hole targetset twice", CourseXml("<hole targetset=\"0\" targetset=\"1\"/>"),
       "malformed XML at line 2 (repeated attribute)"},
      {"course number mode twice", CourseXml("", kGoodAttributes + "\nlbfd=\"0\""),
       "malformed XML at line 3 (repeated attribute)"},
      {"a marker in the written layout with one more altitude",
       CourseXml(inSet("<marker lat=\"1\" long=\"2\" alt=\"3\"/>\n"
                       "<marker lat=\"1\" long=\"2\" alt=\"3\" alt=\"4\"/>")),
       "malformed XML at line 4 (repeated attribute)"},
  };
  for (const auto& c : cases) {
    CCourse course;
    std::string reason;
    const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
    EXPECT_FALSE(ReadCourseBytes(CourseFileFormat::Xml, bytes, course, "t", &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    // Malformed text leaves a course without holes here, whereas a refused signature or version is
    // expected to leave what IsDefaultCourse describes.
    EXPECT_EQ(course.GetHoleCount(), 0) << c.what;
  }
}

TEST(XmlFile, LeniencyOfTheReadingStaysBesideTheStricterReferences) {
  const std::string second =
      std::string("guid=\"") + kGuid + "\" version=\"5\" lbfd=\"1\" name=\"B\"";
  // The inner hole stands inside an unknown element and has to be skipped with it; counted as a
  // hole of the course it would make three.
  const std::string text =
      CourseXml(
          "<hole name=\"&nbsp;&#x41 &amp;&#1;&#xD7FF;&#x10FFFF;\" targetset=\"7x\">"
          "<unknown a=\"1\" b=\"2\"><hole name=\"inner\"/></unknown>"
          "<markertype><markerset type=\"2junk\"><marker lat=\"" +
          Bits(0.5) + "abc\" long=\"12&amp;\"/></markerset></markertype></hole>") +
      CourseElement("<hole name=\"second\"/>", second);
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  ASSERT_EQ(course.GetHoleCount(), 2) << "both course elements, the inner hole ignored";
  const CHole& hole = *course.holes[0];
  // An unknown entity and a reference without its semicolon stay as they were written. U+D7FF, the
  // last character before the surrogates, and U+10FFFF, the last of all, are still decoded, here
  // to three and four bytes of UTF-8.
  EXPECT_EQ(hole.name, "&nbsp;&#x41 &\x01\xED\x9F\xBF\xF4\x8F\xBF\xBF")
      << "unknown entities and references cut short kept as text";
  EXPECT_TRUE(hole.targetSet) << "a number up to the first character that is not part of it";
  const CMarkerSet& set = *hole.typeLists[MarkerType::Ref].sets.at(0);
  // The text "2junk" is read as 2, the number of FloodFilled.
  EXPECT_EQ(set.displayMode, DisplayMode::FloodFilled);
  EXPECT_EQ(set.markers.at(0).latitude, 0.5);
  // The reference is decoded first, so the number is read from "12&" and ends at the ampersand.
  EXPECT_EQ(Bits(set.markers.at(0).longitude), "12");
  EXPECT_EQ(course.holes[1]->name, "second");
  // Both elements name the course, and the one read last decides.
  EXPECT_EQ(course.name, "B");
}

TEST(XmlFile, ZeroBytesEndTheTextOnlyWhenTheyPadItsEnd) {
  const std::string text = CourseXml("<hole name=\"a\"/>");
  CCourse padded;
  EXPECT_TRUE(ReadText(padded, text + std::string(4096, '\0'))) << "a file cut off by a crash";
  EXPECT_EQ(padded.holes.at(0)->name, "a");

  // Within the text a zero byte ends the name or comment it is in, which then still saves.
  CCourse inside;
  // The length 46 is needed because a string built from a literal alone would end at the first
  // zero byte. It counts the literal with its two zeros and has to be adjusted whenever the
  // literal changes.
  ASSERT_TRUE(ReadText(inside, CourseXml(std::string("<hole name=\"b\0c\"><comment>d\0e</comment>"
                                                     "</hole>",
                                                     46))));
  EXPECT_EQ(inside.holes.at(0)->name, "b");
  EXPECT_EQ(inside.holes.at(0)->comment, "d");
  std::vector<std::uint8_t> saved;
  EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, inside, saved));

  std::vector<std::uint8_t> broken(text.begin(), text.end());
  // Text follows the zero here, so it is no padding at the end, and the stray end tag after it
  // must make the read fail and not be dropped unnoticed.
  broken.insert(broken.end(), {0, '<', '/', 'x', '>'});
  CCourse after;
  std::string reason;
  EXPECT_FALSE(ReadCourseBytes(CourseFileFormat::Xml, broken, after, "t", &reason));
  EXPECT_EQ(reason.rfind("malformed XML at line", 0), 0u) << reason;
}

TEST(XmlFile, HandedOverBytesAreLetGoOnceParsed) {
  // A 100 MB file must not be held beside the course once it is built.
  const std::string text = CourseXml("<hole name=\"1\"/>");
  FileBytes bytes(text.begin(), text.end());
  CCourse course;
  ASSERT_TRUE(ReadCourseBytes(CourseFileFormat::Xml, std::move(bytes), course, "t"));
  // The capacity is looked at and not the size, because a vector that is merely cleared keeps its
  // memory.
  EXPECT_EQ(bytes.capacity(), 0u);
  EXPECT_EQ(course.holes.at(0)->name, "1");
}

TEST(XmlFile, SignatureAndVersionDecideTheRead) {
  const std::string guid = std::string("guid=\"") + kGuid + "\"";
  // Versions 0 to 5 are accepted, with leading blanks and trailing letters tolerated. The large
  // number is 2 to the power of 32 plus 5, so cut to 32 bits it would pass for version 5.
  const struct {
    std::string attributes;
    bool ok;
  } cases[] = {
      {guid + " version=\"5\"", true},
      {guid + " version=\"0\"", true},
      {guid + " version=\" 3\"", true},
      {guid + " version=\"4x\"", true},
      {"guid=\"{5BEEB2BB-3139-43BF-9088-2267538100B9}\" version=\"5\"", false},
      {"guid=\"\" version=\"5\"", false},
      {"version=\"5\"", false},
      {guid, false},
      {guid + " version=\"6\"", false},
      {guid + " version=\"-1\"", false},
      // Saturates rather than wrapping round to 5.
      {guid + " version=\"4294967301\"", false},
  };
  for (const auto& c : cases) {
    CCourse course;
    const bool ok = ReadText(course, CourseXml("<hole name=\"H\"/>", c.attributes));
    EXPECT_EQ(ok, c.ok) << c.attributes;
    if (ok) {
      EXPECT_EQ(course.GetHoleCount(), 1) << c.attributes;
    } else {
      EXPECT_TRUE(IsDefaultCourse(course)) << c.attributes;
    }
  }
}

// The reader cannot know that a later course element will be refused, so holes and texts already
// taken from an earlier one have to be dropped again.
TEST(XmlFile, FailedReadLeavesTheDefaultCourse) {
  // The first course element is good and full; the second spoils the whole read.
  const std::string text =
      CourseXml(
          "<comment>c</comment><hole name=\"A\"><markertype><markerset><marker lat=\"1\"/>"
          "</markerset></markertype></hole>") +
      CourseElement("", "guid=\"x\" version=\"5\"");
  CCourse course;
  // File information is set beforehand to show that a failed read clears it too.
  course.SetFileInfo("/tmp/a.pvsx", "a", "pvsx");
  EXPECT_FALSE(ReadText(course, text));
  EXPECT_TRUE(IsDefaultCourse(course));
  // IsDefaultCourse looks at neither the comment nor the file path, so both are checked on their
  // own.
  EXPECT_EQ(course.comment, "");
  EXPECT_EQ(course.filePath, "");
}

TEST(XmlFile, TextThatIsNoCourseFails) {
  const char* texts[] = {
      "",
      "not xml at all",
      "<course",
      "<course guid=\"x\"><hole></course>",
      "<?xml version=\"1.0\"?>",
      "<kml><course/></kml>",
  };
  for (const char* text : texts) {
    CCourse course;
    course.ResetToDefault();
    // The old name shows that a failed read empties the course it was given and does not leave
    // earlier content behind.
    course.name = "old";
    EXPECT_FALSE(ReadText(course, text)) << text;
    EXPECT_EQ(course.name, "") << text;
  }
  // Well-formed, but with no course element: no signature, no course.
  CCourse course;
  EXPECT_FALSE(ReadText(course, "<kml><course/></kml>"));
  EXPECT_TRUE(IsDefaultCourse(course));
}

TEST(XmlFile, TwoCourseElementsAppendTheirHoles) {
  const std::string first = std::string("guid=\"") + kGuid +
                            "\" version=\"5\" lbfd=\"0\" name=\"First\" modificationtime=\"1\"";
  const std::string second = std::string("guid=\"") + kGuid +
                             "\" version=\"4\" lbfd=\"1\" name=\"Second\" modificationtime=\"2\"";
  // Both elements carry the same marker text. Decimal mode reads 0.5 from it, pattern mode reads
  // the integer 0 and so 0.0, which shows the mode that was in force for each hole.
  const std::string marker =
      "<markertype><markerset><marker lat=\"0.5\"/></markerset></markertype>";
  const std::string text =
      CourseXml("<hole name=\"1\">" + marker + "</hole>", first) +
      CourseElement("<hole name=\"2\">" + marker + "</hole><hole name=\"3\"/>", second);
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  ASSERT_EQ(course.GetHoleCount(), 3);
  // Name, version and time are overwritten by each element in turn, while the holes add up.
  EXPECT_EQ(course.name, "Second");
  EXPECT_EQ(course.version, 4u);
  EXPECT_EQ(course.modificationTime, 2);
  EXPECT_EQ(course.holes[0]->GetReferenceMarker().latitude, 0.5) << "read in its own mode";
  EXPECT_EQ(course.holes[1]->GetReferenceMarker().latitude, 0.0) << "read in the mode of the last";
  EXPECT_EQ(course.holes[2]->name, "3");
}

// A markertype carries no name in the file, so its position alone decides which list it fills.
// Elements of other names must not count as positions.
TEST(XmlFile, HoleReadsTheFirstTenMarkertypesByPosition) {
  std::string hole = "<hole name=\"H\" targetset=\"1\"><unknown/>";
  for (int k = 0; k < 12; ++k) {
    // Each markertype has one marker whose latitude is its own position, from 0 to 11, so a
    // shifted list shows up as a wrong number.
    hole += "<markertype><markerset><marker lat=\"" + Bits(k) + "\"/></markerset></markertype>";
    // The offset stands between the fourth and the fifth markertype and must not move those after
    // it.
    if (k == 3) hole += "<offset alt=\"" + Bits(2.5) + "\"/>";
  }
  hole += "</hole>";
  CCourse course;
  ASSERT_TRUE(ReadText(course, CourseXml(hole)));
  const CHole& h = *course.holes.at(0);
  EXPECT_EQ(h.name, "H");
  EXPECT_TRUE(h.targetSet);
  EXPECT_EQ(h.offset.altitude, 2.5);
  int total = 0;
  for (const MarkerType type : kMarkerTypes) {
    const auto& list = h.typeLists[type];
    total += list.MarkerCount();
    ASSERT_EQ(list.MarkerCount(), 1) << NumberOfMarkerType(type);
    EXPECT_EQ(list.MarkerAt(PosFirst)->latitude, NumberOfMarkerType(type));
  }
  // The markers of the eleventh and twelfth markertype must not be added to any list; otherwise
  // the total would be 12.
  EXPECT_EQ(total, 10);
}

TEST(XmlFile, MarkerSetsAreReadWithoutChecks) {
  const std::string text = CourseXml(
      "<hole><markertype/><markertype/><markertype>"
      "<markerset type=\"2\" closed=\"1\"><marker/><marker/></markerset>"
      "<markerset type=\"7\"/>"
      "<markerset><marker/><other/><marker/></markerset>"
      "</markertype></hole>");
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  // Fway is the third list by position, hence the two empty markertypes before the filled one.
  const auto& sets = course.holes.at(0)->typeLists[MarkerType::Fway].sets;
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0]->displayMode, DisplayMode::FloodFilled);
  EXPECT_EQ(sets[0]->GetCount(), 2);
  EXPECT_TRUE(sets[0]->closed);
  // A type number is stored as it stands and is not checked, so 7 survives. A missing type counts
  // as 0, which is Individual.
  EXPECT_EQ(sets[1]->displayMode, DisplayModeOfNumber(7));
  EXPECT_EQ(sets[1]->GetCount(), 0);
  EXPECT_EQ(sets[2]->displayMode, DisplayMode::Individual);
  EXPECT_FALSE(sets[2]->closed);
  EXPECT_EQ(sets[2]->GetCount(), 2);
}

// Numbers are read in the manner of atoi: blanks, a sign, then digits up to the first other
// character, and 0 when there are none. A boolean is true when that number is not 0, so "-1" and
// "1.9" are true while "true" and "0x1" are false.
TEST(XmlFile, IntegerAndBooleanTextsReadLikeTheCLibrary) {
  const struct {
    const char* type;
    const char* closed;
    const char* targetset;
    std::int32_t mode;
    bool isClosed;
    bool isTarget;
  } cases[] = {
      {"abc", "yes", "true", 0, false, false}, {" 2x", "2", "-1", 2, true, true},
      {"+1", " 0", "0x1", 1, false, false},    {"", "", "", 0, false, false},
      {"-", "+", "1.9", 0, false, true},
  };
  for (const auto& c : cases) {
    const std::string text = CourseXml(std::string("<hole targetset=\"") + c.targetset +
                                       "\"><markertype><markerset type=\"" + c.type +
                                       "\" closed=\"" + c.closed + "\"/></markertype></hole>");
    CCourse course;
    ASSERT_TRUE(ReadText(course, text)) << c.type;
    const CMarkerSet& set = *course.holes.at(0)->typeLists[MarkerType::Ref].sets.at(0);
    EXPECT_EQ(NumberOfDisplayMode(set.displayMode), c.mode) << c.type;
    EXPECT_EQ(set.closed, c.isClosed) << c.closed;
    EXPECT_EQ(course.holes[0]->targetSet, c.isTarget) << c.targetset;
  }
}

TEST(XmlFile, NameAndModificationTimeDefaults) {
  const std::string base = std::string("guid=\"") + kGuid + "\" version=\"5\"";
  // A time of -1 is treated like a missing one and replaced by the present time, but -7 is kept
  // and "abc" reads as 0. A name holding just a blank is not empty, so the default does not
  // replace it.
  const struct {
    std::string attributes;
    std::string name;
    bool now;
    std::int32_t time;
  } cases[] = {
      {base, "Title", true, 0},
      {base + " name=\"\" modificationtime=\"-1\"", "Title", true, 0},
      {base + " name=\"Heath\" modificationtime=\"1234\"", "Heath", false, 1234},
      {base + " name=\" \" modificationtime=\"abc\"", " ", false, 0},
      {base + " modificationtime=\"-7\"", "Title", false, -7},
  };
  for (const auto& c : cases) {
    CCourse course;
    // The clock is read before and after, so the test still holds when the second changes during
    // the read.
    const std::int32_t before = binary::CurrentModificationTime();
    ASSERT_TRUE(ReadText(course, CourseXml("", c.attributes), "Title")) << c.attributes;
    const std::int32_t after = binary::CurrentModificationTime();
    EXPECT_EQ(course.name, c.name) << c.attributes;
    if (c.now) {
      EXPECT_GE(course.modificationTime, before);
      EXPECT_LE(course.modificationTime, after);
    } else {
      EXPECT_EQ(course.modificationTime, c.time) << c.attributes;
    }
  }
}

TEST(XmlFile, CommentLineEnds) {
  CCourse course;
  course.ResetToDefault();
  course.comment = "course one\r\ncourse two";
  course.holes[0]->comment = "hole one\r\nhole two\r\n";
  const std::string text = WriteText(course);
  // The course comment is written with its CR LF untouched, whereas in hole comments the writer
  // reduces each CR LF to LF.
  EXPECT_NE(text.find("<![CDATA[course one\r\ncourse two]]>"), std::string::npos);
  EXPECT_NE(text.find("<![CDATA[hole one\nhole two\n]]>"), std::string::npos);

  CCourse back;
  ASSERT_TRUE(ReadText(back, text));
  // The hole reader turns LF back into CR LF, so hole comments come back unchanged. The course
  // comment gets no such step and keeps the LF the parser made.
  EXPECT_EQ(back.holes[0]->comment, "hole one\r\nhole two\r\n");
  EXPECT_EQ(back.comment, "course one\ncourse two") << "the parser turns CR LF into LF";
}

TEST(XmlFile, ParserNormalisesLineEndsInsideCdataAndText) {
  // CR LF, LF CR and a lone CR each become LF when a course is read, in CDATA sections as well.
  const std::string text = CourseXml(
      "<comment><![CDATA[a\r\nb\rc\nd\n\re\r\r\nf]]></comment>"
      "<hole><comment><![CDATA[a\r\nb\rc\nd]]></comment></hole>"
      "<hole><comment>e\r\nf\rg</comment></hole>");
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  // The CR after "e" stands alone and the CR LF after it is a second line end, so two LF come out
  // there, while LF CR after "d" is one.
  EXPECT_EQ(course.comment, "a\nb\nc\nd\ne\n\nf");
  EXPECT_EQ(course.holes.at(0)->comment, "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(course.holes.at(1)->comment, "e\r\nf\r\ng");
}

TEST(XmlFile, CommentsHoldingTheCdataEndSurvive) {
  const std::string comments[] = {"]]>", "x]]>y", "a]]>b]]>c", "]]]]>>", "]]>]]>", "]>]]", "]]"};
  for (const auto& c : comments) {
    CCourse course;
    course.ResetToDefault();
    course.holes.resize(1);
    // The text stands on both sides of a line end, so that splitting the section and converting
    // line ends are tested together.
    course.comment = c + "\r\n" + c;
    course.holes[0]->comment = c + "\r\n" + c;
    const std::string text = WriteText(course);
    CCourse back;
    ASSERT_TRUE(ReadText(back, text)) << c;
    EXPECT_EQ(back.comment, c + "\n" + c) << c;
    EXPECT_EQ(back.holes.at(0)->comment, c + "\r\n" + c) << c;
  }
}

TEST(XmlFile, CommentWithoutCdataEndIsOneSection) {
  CCourse course;
  course.ResetToDefault();
  course.holes.resize(2);
  // With a blank between the brackets and the sign this is no end of a section, so the writer must
  // not split it.
  course.comment = "plain ]] > text";
  course.holes[1]->comment = "";
  const std::string text = WriteText(course);
  std::size_t sections = 0;
  for (auto at = text.find("<![CDATA["); at != std::string::npos;
       at = text.find("<![CDATA[", at + 1)) {
    ++sections;
  }
  // One section belongs to the course comment and one to each of the two holes. An empty comment
  // is still written, as an empty section.
  EXPECT_EQ(sections, 3u);
  EXPECT_NE(text.find("<comment><![CDATA[plain ]] > text]]></comment>"), std::string::npos);
  EXPECT_NE(text.find("<comment><![CDATA[]]></comment>"), std::string::npos);
}

TEST(XmlFile, CommentJoinsEveryTextAndCdataChild) {
  const std::string text = CourseXml(
      "<comment>one <![CDATA[two\n]]><!-- skipped --><b/> three</comment>"
      "<hole><comment><![CDATA[x\n]]>y<![CDATA[]]>\nz</comment></hole>"
      "<hole><comment/></hole>");
  CCourse course;
  ASSERT_TRUE(ReadText(course, text));
  // The pieces "one ", "two", a line end and " three" are joined as they stand; the XML comment
  // and the empty element between them add nothing.
  EXPECT_EQ(course.comment, "one two\n three");
  EXPECT_EQ(course.holes.at(0)->comment, "x\r\ny\r\nz");
  EXPECT_EQ(course.holes.at(1)->comment, "");
}

TEST(XmlFile, RoundTripKeepsTheModelExactly) {
  CCourse course;
  course.ResetToDefault();
  course.name = "Links <&> \"quoted\" 'single' \xC3\xA9";
  // The course comment has no line end on purpose: a CR LF would come back as LF and the
  // comparison would fail.
  course.comment = "single line";
  course.offset.SetOffsetValues(-0.0, 1e-300, -std::numeric_limits<double>::max());
  CHole& hole = *course.holes[17];
  hole.name = "Last & <best>";
  hole.comment = "line\r\n\r\n  indented\r\n";
  hole.targetSet = true;
  hole.offset.SetOffsetValues(0.1, -0.2, 0.3);
  CMarkerSet* area = hole.typeLists[MarkerType::OOB].CreateSet(DisplayMode::Individual);
  // The latitudes differ by only 1e-15, so they stay distinct only if the file keeps practically
  // all digits of a double.
  for (int i = 0; i < 4; ++i) area->Append(CMarker(0.9 + i * 1e-15, -0.02, 12.25));
  area->SetDisplayMode(DisplayMode::FloodFilled);
  area->closed = true;
  hole.typeLists[MarkerType::Othr]
      .CreateSet(DisplayMode::Joined)
      ->Append(CMarker(std::numeric_limits<double>::min(),
                       -std::numeric_limits<double>::denorm_min(),
                       std::numeric_limits<double>::max()));
  // The field is set directly to a number without a check, to show that writing and reading pass
  // on even an unusual mode.
  hole.typeLists[MarkerType::Othr].sets[0]->displayMode = DisplayModeOfNumber(-5);

  CCourse back;
  ASSERT_TRUE(ReadText(back, WriteText(course)));
  EXPECT_EQ(CompareCourses(course, back), "");
  EXPECT_EQ(back.version, 5u);
  // The sign is checked separately because -0.0 and 0.0 compare as equal.
  EXPECT_TRUE(std::signbit(back.offset.latitude));
}

TEST(XmlFile, WriterRefusesTextXmlCannotCarry) {
  CCourse course;
  course.ResetToDefault();
  course.holes.resize(3);
  // The explicit length keeps the zero byte in the name; without it the string would be just "a".
  course.holes[1]->name = std::string("a\0b", 3);
  course.holes[2]->name = "kept";
  bool ok = true;
  const std::string text = PrintedXml(course, &ok);
  EXPECT_FALSE(ok);
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  const auto* root = doc.FirstChildElement("course");
  int holes = 0;
  for (const auto* h = root->FirstChildElement("hole"); h; h = h->NextSiblingElement("hole"))
    ++holes;
  // A refused hole is left out as a whole, so the printed text stays well formed although the
  // write as a whole reports failure.
  EXPECT_EQ(holes, 2) << "the other holes are still written";
  EXPECT_STREQ(root->LastChildElement("hole")->Attribute("name"), "kept");

  CCourse named;
  named.comment = std::string("\0", 1);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(WriteCourseBytes(CourseFileFormat::Xml, named, bytes));
  // A failed write hands out no bytes, so a caller cannot mistake the part that was printed for a
  // complete file.
  EXPECT_TRUE(bytes.empty());
  // Saving such a course leaves the file as it was.
  const auto path = std::filesystem::temp_directory_path() /
                    ("holmark-xml-nul-" + std::to_string(::getpid()) + ".pvsx");
  // The process number in the file name keeps test runs at the same time from using each other's
  // file.
  ASSERT_TRUE(WriteFileSafely(path, std::vector<std::uint8_t>{'o', 'l', 'd'}));
  bool contentFault = false;
  std::string reason;
  EXPECT_FALSE(SaveCourseFile(CourseFileFormat::Xml, course, path, contentFault, nullptr, &reason));
  // The flag tells the caller that the content of the course prevented the save, and the reason
  // says what it was.
  EXPECT_TRUE(contentFault);
  EXPECT_EQ(reason, "a name or comment holds a NUL character, which XML cannot carry");
  std::vector<std::uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(path, kept));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
  std::filesystem::remove(path);
}

TEST(XmlFile, HoleWriteXmlUsesTheGivenElementName) {
  CHole hole;
  hole.name = "n";
  hole.typeLists[MarkerType::Grn].CreateSet(DisplayMode::Joined)->Append(CMarker(0.5, -0.25, 3));
  tinyxml2::XMLPrinter printer;
  ASSERT_TRUE(hole.WriteXml(printer, "green"));
  CHole back;
  // The hole reader takes whatever element the parser stands on, so a name other than "hole" reads
  // back just as well.
  EXPECT_EQ(ReadHoleElement(printer.CStr(), back), "green");
  EXPECT_EQ(CompareHoles(hole, back), "");

  // The zero byte is in the comment, which is written after the start tag. The texts therefore
  // have to be checked before the element is opened, or a torn start would stay in the printer.
  hole.comment = std::string("a\0", 2);
  tinyxml2::XMLPrinter refused;
  EXPECT_FALSE(hole.WriteXml(refused, "hole"));
  EXPECT_STREQ(refused.CStr(), "") << "nothing of a refused hole is printed";
}

// The layout of the file as saved, byte for byte: saved files are compared with earlier saves.
TEST(XmlFile, SavedLayoutIsExact) {
  CCourse course;
  course.name = "A&B <\"Links\">";
  course.comment = "one\r\ntwo";
  // The course has not been reset to its default, so it starts without holes and the added one is
  // the first.
  course.holes.push_back(std::make_unique<CHole>());
  CHole& hole = *course.holes[0];
  hole.name = "'1'";
  // The end of a section cannot stand inside one, so the writer closes the section after "]]" and
  // opens another for ">". In the file this reads "x]]]]>", then the new section with ">y" and a
  // bare LF.
  hole.comment = "x]]>y\r\n";
  hole.targetSet = true;
  CMarkerSet* set = hole.typeLists[MarkerType::Tee].CreateSet(DisplayMode::Joined);
  set->Append(CMarker(1.0, -1.0, 0.0));
  set->Append(CMarker(0.5, 0.0, -0.0));
  set->closed = true;
  // The text is written before the expected one is put together, because that needs the
  // modification time stamped by the write.
  const std::string text = WriteText(course);
  // Tee is the tenth and last list, so nine empty markertype elements come before the filled one.
  const std::string types9 = [] {
    std::string out;
    for (int i = 0; i < 9; ++i) out += "        <markertype/>\n";
    return out;
  }();
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<course guid=\"{5BEEB2BB-3139-43bf-9088-2267538100B9}\" version=\"5\" lbfd=\"1\" key2=\"\" "
      "name=\"A&amp;B &lt;&quot;Links&quot;&gt;\" modificationtime=\"" +
      std::to_string(course.modificationTime) +
      "\">\n"
      "    <comment><![CDATA[one\r\ntwo]]></comment>\n"
      "    <hole name=\"&apos;1&apos;\" targetset=\"1\">\n"
      "        <comment><![CDATA[x]]]]><![CDATA[>y\n]]></comment>\n" +
      types9 +
      "        <markertype>\n"
      "            <markerset type=\"1\" closed=\"1\">\n"
      "                <marker lat=\"4607182418800017408\" long=\"-4616189618054758400\" "
      "alt=\"0\"/>\n"
      "                <marker lat=\"4602678819172646912\" long=\"0\" "
      "alt=\"-9223372036854775808\"/>\n"
      "            </markerset>\n"
      "        </markertype>\n"
      "        <offset lat=\"0\" long=\"0\" alt=\"0\"/>\n"
      "    </hole>\n"
      "    <offset lat=\"0\" long=\"0\" alt=\"0\"/>\n"
      "</course>\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
