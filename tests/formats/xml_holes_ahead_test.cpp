#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "formats/xml_course_reader.h"
#include "model/course.h"
#include "model_compare.h"

namespace {

// A written course of `holes` holes, each with sets of a few types, so that the text has many
// places to be cut at.
std::string WrittenCourse(int holes) {
  CCourse course;
  course.name = "Ahead";
  course.comment = "read in parts";
  for (int h = 0; h < holes; ++h) {
    auto hole = std::make_unique<CHole>();
    hole->name = "Hole " + std::to_string(h + 1);
    hole->comment = h % 3 == 0 ? "a\r\nb" : "";
    for (int type = 0; type < 1 + h % 4; ++type) {
      CMarkerSet* set = hole->typeLists[static_cast<std::size_t>(type * 2)].CreateSet(Individual);
      for (int m = 0; m < 2 + (h + type) % 5; ++m) {
        set->Append(CMarker(0.5 + h * 1e-3 + m * 1e-6, -1.25 - type * 1e-4, 10.0 * m - h));
      }
      set->closed = (h + type) % 2 == 0;
    }
    hole->offset.SetOffsetValues(h * 1e-7, -h * 1e-7, h);
    course.holes.push_back(std::move(hole));
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, course, bytes));
  return {bytes.begin(), bytes.end()};
}

struct SRead {
  bool ok = false;
  std::string reason;
  CCourse course;
};

void Read(const std::string& text, std::size_t parts, SRead& out) {
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  out.ok = ReadXmlCourseBytes(bytes, out.course, "Title", parts, &out.reason);
}

// Read in every number of parts, the text must come out as read straight through.
void ExpectSameInParts(const std::string& text, const std::string& what) {
  SRead whole;
  Read(text, 1, whole);
  for (const std::size_t parts : {2, 3, 4, 7, 16}) {
    SRead split;
    Read(text, parts, split);
    // A course without a time is stamped with the clock's, which may have moved on.
    split.course.modificationTime = whole.course.modificationTime;
    EXPECT_EQ(split.ok, whole.ok) << what << " in " << parts;
    EXPECT_EQ(split.reason, whole.reason) << what << " in " << parts;
    EXPECT_EQ(CompareCourses(split.course, whole.course), "") << what << " in " << parts;
    EXPECT_EQ(CompareIdentityOrder(split.course, whole.course), "") << what << " in " << parts;
  }
}

// The text with `insert` put in before the `nth` occurrence of `before`.
std::string Inserted(std::string text, const std::string& before, int nth,
                     const std::string& insert) {
  std::size_t at = 0;
  for (int i = 0; i <= nth; ++i) {
    at = text.find(before, i == 0 ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << before << " " << nth;
    if (at == std::string::npos) return text;
  }
  return text.insert(at, insert);
}

TEST(XmlHolesAhead, RunsAreTakenOverWhereTheReaderMeetsThem) {
  const std::string text = WrittenCourse(24);
  for (const std::size_t parts : {2, 3, 5}) {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), std::numeric_limits<std::size_t>::max());
    in.ReadAheadIn(parts);
    CCourse course;
    ASSERT_TRUE(course.ReadXml(in, "Title"));
    in.StopReadingAhead();
    EXPECT_EQ(parser.Fault(), XmlFault::None);
    EXPECT_EQ(in.RunsReadAhead(), parts - 1);
    EXPECT_EQ(in.RunsTakenOver(), parts - 1) << parts;
    ASSERT_EQ(course.holes.size(), 24U);
    EXPECT_EQ(course.holes[23]->name, "Hole 24");
  }
  ExpectSameInParts(text, "written course");
}

TEST(XmlHolesAhead, TextsThatMisleadARunReadAsStraightThrough) {
  const std::string course = WrittenCourse(16);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"hole tag in a comment", Inserted(course, "<hole ", 8, "<!-- <hole name=\"x\"> -->")},
      {"hole tag in a CDATA", Inserted(course, "]]></comment>", 8, "<hole name=\"x\">")},
      {"hole tag in a value", Inserted(course, "    <hole ", 8, "<hole name=\"<hole x\"/>")},
      {"hole tag in text", Inserted(course, "    <hole ", 8, "text <hole")},
      {"hole inside a hole", Inserted(course, "<markertype", 30, "<hole name=\"in\"></hole>")},
      {"course comment between holes",
       Inserted(course, "    <hole ", 9, "<comment>between</comment>")},
      {"course offset between holes",
       Inserted(course, "    <hole ", 9, "<offset lat=\"4607182418800017408\"/>")},
      {"empty holes", Inserted(course, "    <hole ", 8, "<hole/><hole name=\"e\"/>")},
      {"unknown element between holes", Inserted(course, "    <hole ", 7, "<x><hole/></x>")},
      {"fault late", Inserted(course, "    <hole ", 13, "<oops>")},
      {"fault early", Inserted(course, "    <hole ", 2, "</oops>")},
      {"fault in a marker", Inserted(course, "<marker ", 60, "<marker lat=\"1\" long=\"2\"/")},
      {"cut short", course.substr(0, course.size() * 3 / 4)},
      {"no end of course", course.substr(0, course.rfind("</course>"))},
      {"not finite", Inserted(course, "<marker ", 70, "<marker lat=\"9218868437227405312\"/>")},
      {"text after the course", course + "<hole/><course/>"},
  };
  for (const auto& c : cases) ExpectSameInParts(c.text, c.what);
}

TEST(XmlHolesAhead, ACourseOfAnotherNumberModeIsReadInItsOwn) {
  const std::string first = WrittenCourse(6);
  std::string second = WrittenCourse(10);
  // The second course element reads its values as decimals: a run begun in the first's mode
  // must not be taken over there.
  const std::size_t mode = second.find("lbfd=\"1\"");
  ASSERT_NE(mode, std::string::npos);
  second.replace(mode, 8, "lbfd=\"0\"");
  const std::string text = first + second.substr(second.find("<course"));
  SRead whole;
  Read(text, 1, whole);
  ASSERT_TRUE(whole.ok) << whole.reason;
  ASSERT_EQ(whole.course.holes.size(), 16U);
  // The bit patterns read as decimals give huge values, not the written ones.
  EXPECT_NE(whole.course.holes[10]->GetReferenceMarker().latitude,
            whole.course.holes[0]->GetReferenceMarker().latitude);
  ExpectSameInParts(text, "two modes");
}

TEST(XmlHolesAhead, ACourseThatOutgrowsItsBudgetIsRefusedAlike) {
  const std::string text = WrittenCourse(20);
  std::size_t needed = 0;
  {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), std::numeric_limits<std::size_t>::max());
    CCourse course;
    ASSERT_TRUE(course.ReadXml(in, "Title"));
    needed = in.Spent();
  }
  // Enough for the first holes, not for the whole course.
  const std::size_t budget = text.size() + (needed - text.size()) / 2;
  for (const std::size_t parts : {1, 2, 3, 6}) {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), budget);
    in.ReadAheadIn(parts);
    CCourse course;
    EXPECT_THROW(course.ReadXml(in, "Title"), SXmlCourseTooBig) << parts;
    in.StopReadingAhead();
  }
  // Just enough: a run may outgrow its share of the budget, and its holes are then read in turn.
  for (const std::size_t parts : {2, 3, 6}) {
    CXmlPullParser parser(text.data(), text.size());
    CXmlCourseReader in(parser, text.size(), needed);
    in.ReadAheadIn(parts);
    CCourse course;
    EXPECT_TRUE(course.ReadXml(in, "Title")) << parts;
    in.StopReadingAhead();
    EXPECT_EQ(course.holes.size(), 20U) << parts;
  }
}

}  // namespace
