// Damaged and hostile course files: every read stays within its memory budget or fails before
// building anything, and every failure says what was wrong first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "byte_builder.h"
#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "formats/course_file.h"
#include "formats/xml_course_reader.h"
#include "formats/xml_limits.h"
#include "hostile_courses.h"
#include "memory_meter.h"
#include "model/course.h"
#include "temp_folder.h"

namespace {

// The letter case counts: the same text with "43BF" in place of "43bf" is refused as a bad
// signature in both the XML and the big-endian format, which the failure cases below rely on.
constexpr char kGuid[] = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";

// What one read gave. The reason starts out empty and holds whatever ReadCourseBytes put there, so
// a test can compare it whole or print it when a read fails unexpectedly.
struct SReadOutcome {
  bool ok;
  std::string reason;
};

// The caller owns the course, so it can still be inspected after a failed read; the overload below
// drops it and suits tests that care only about the outcome.
SReadOutcome Read(CourseFileFormat format, std::span<const std::uint8_t> bytes, CCourse& course) {
  std::string reason;
  const bool ok = ReadCourseBytes(format, bytes, course, "title", &reason);
  return {ok, reason};
}

SReadOutcome Read(CourseFileFormat format, std::span<const std::uint8_t> bytes) {
  CCourse course;
  return Read(format, bytes, course);
}

// Both arguments go in as raw text without escaping, so the caller must pass well-formed
// attributes and elements. Guid and version are right, so a read that fails does so because of
// what the caller added. Empty attributes just leave a blank before the closing bracket, which XML
// allows.
std::string XmlCourse(const std::string& attributes, const std::string& content) {
  return std::string("<course guid=\"") + kGuid + "\" version=\"5\" " + attributes + ">" + content +
         "</course>";
}

struct SMemoryCase {
  const char* name;
  CourseFileFormat format;
  std::vector<std::uint8_t> bytes;
  // Whether the file reads; one that does not must say it would take too much memory.
  bool reads;
};

// The budget grows with the file, so the cases are files whose elements take few bytes but still
// cost an object each. A hole written as <hole/> takes 7 bytes; at 160 bytes of memory that is
// about 23 bytes per file byte. With a closing tag it takes 13 bytes, or about 12 per file byte.
TEST(HostileRead, EveryReadStaysWithinItsMemoryBudget) {
  if (!CMemoryMeter::Available()) GTEST_SKIP() << "needs the sanitizer allocator's hooks";
  const std::vector<SMemoryCase> cases = {
      {"empty 5-byte holes", CourseFileFormat::Binary, hostile::EmptyHolesBinary(20000), true},
      {"holes of one empty set", CourseFileFormat::Binary, hostile::EmptySetsBinary(10000), true},
      {"big-endian empty holes", CourseFileFormat::BigEndian, hostile::EmptyHolesBigEndian(5000),
       true},
      {"XML holes of one empty set", CourseFileFormat::Xml,
       hostile::Bytes(hostile::EmptySetsXml(5000)), true},
      {"XML holes with a closing tag", CourseFileFormat::Xml,
       hostile::Bytes(XmlCourse("",
                                [] {
                                  std::string holes;
                                  for (int i = 0; i < 10000; ++i) holes += "<hole></hole>";
                                  return holes;
                                }())),
       true},
      // A hole of seven bytes costs the course 160 bytes, within the budget.
      {"XML bare holes", CourseFileFormat::Xml, hostile::Bytes(hostile::BareHolesXml(20000)),
       true},
      // Nothing of a course is built from these, so they cost no more than the file.
      {"XML text between elements", CourseFileFormat::Xml,
       hostile::Bytes(hostile::TextAndElementsXml(20000)), true},
  };
  for (const auto& c : cases) {
    // Course and input both exist before the meter starts, so the peak covers only what the read
    // itself allocates. The inner block ends the metering before the expectations below build
    // their messages.
    CCourse course;
    SReadOutcome outcome{};
    std::size_t used = 0;
    {
      CMemoryMeter meter;
      outcome = Read(c.format, c.bytes, course);
      used = meter.PeakBytes();
    }
    EXPECT_EQ(outcome.ok, c.reads) << c.name << ": " << outcome.reason;
    EXPECT_LE(used, ReadMemoryBudget(c.bytes.size()))
        << c.name << ": " << static_cast<double>(used) / static_cast<double>(c.bytes.size())
        << " bytes of memory per file byte";
    if (!c.reads) {
      EXPECT_NE(outcome.reason.find("MB of memory"), std::string::npos) << c.name;
    }
  }
}

// A list must come into being only with a set to put in it. Three empty holes give three holes
// with no list of any type; a hole with one empty set gets a list for the type of that set and for
// no other.
TEST(HostileRead, EmptyHolesReadAsHolesWithoutLists) {
  CCourse course;
  ASSERT_TRUE(Read(CourseFileFormat::Binary, hostile::EmptyHolesBinary(3), course).ok);
  ASSERT_EQ(course.GetHoleCount(), 3);
  for (const auto& hole : course.holes) {
    for (const MarkerType type : kMarkerTypes) {
      EXPECT_FALSE(hole->typeLists.Exists(type)) << "no list is made for a hole without sets";
    }
  }
  CCourse sets;
  ASSERT_TRUE(Read(CourseFileFormat::Binary, hostile::EmptySetsBinary(2), sets).ok);
  EXPECT_TRUE(sets.holes[1]->typeLists.Exists(MarkerType::Ref));
  EXPECT_FALSE(sets.holes[1]->typeLists.Exists(MarkerType::Tgt));
  EXPECT_EQ(sets.holes[1]->typeLists[MarkerType::Ref].sets.size(), 1u);
}

TEST(HostileRead, ManyAttributesOnOneElementAreReadInOnePass) {
  // Unknown attributes are ignored however many there are; the course's own are still found
  // behind them.
  for (const std::size_t extra : {std::size_t{0}, std::size_t{100000}}) {
    std::string text = hostile::ManyAttributesXml(extra);
    // Two characters from the end is just before the closing "/>", so the name becomes the last
    // attribute, behind the extra ones. The insertion works only while the generated text ends in
    // that pair.
    text.insert(text.size() - 2, " name=\"Behind\"");
    CCourse course;
    const SReadOutcome outcome = Read(CourseFileFormat::Xml, hostile::Bytes(text), course);
    EXPECT_TRUE(outcome.ok) << extra << ": " << outcome.reason;
    EXPECT_EQ(course.name, "Behind") << extra;
  }
}

TEST(HostileRead, XmlCourseBeyondItsBudgetIsRefusedWithWhatTheFileHolds) {
  // No course element costs more than the budget of its bytes today; a reader with less room
  // shows that building stops once the course outgrows it.
  const std::string text = hostile::EmptySetsXml(100);
  CXmlPullParser parser(text.data(), text.size());
  // The last argument is the room the course may use: the size of the text plus the cost of 50
  // holes, for a file of 100. Going through ReadXml directly, rather than ReadCourseBytes, lets
  // the test see the exception itself and the holes built before it was thrown.
  CXmlCourseReader in(parser, text.size(), text.size() + 50 * XmlHoleCost());
  CCourse course;
  EXPECT_THROW(course.ReadXml(in, "t"), SXmlCourseTooBig);
  EXPECT_LE(course.holes.size(), 50u);

  const SXmlShape shape = MeasureXml(text.data(), text.size());
  EXPECT_EQ(XmlLimitFault(shape, text.size()), "") << "the real budget holds it";
  // The shape is filled in by hand because no real file could have it: a million holes of at least
  // 7 bytes each do not fit in 1000 bytes. The check needs only the counts and the file size, so
  // it can refuse before a course exists.
  const SXmlShape huge{.holes = 1000000, .markerSets = 7};
  EXPECT_EQ(XmlLimitFault(huge, 1000),
            "reading it would take 177 MB of memory, more than 32 bytes for each byte of the "
            "file (1000000 holes and 7 marker sets in 1000 bytes)");
}

// The three holes are the bare one, the one named "h" and the one in the second course; the last
// <hole/> stands outside a course. Two sets come from the named hole's marker type and one from
// the second course, while the sets directly in a hole or in the course do not count. The marker
// nested in another marker is left out, which leaves two. The ">" inside the attribute a must not
// end its tag.
TEST(HostileRead, XmlShapeCountsWhatTheCourseReaderWouldMake) {
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!-- <hole/> -->\n<course a=\"x=y>\" b='1'>\n"
      "  <hole/><hole name=\"h\">t<![CDATA[<hole>]]><markertype><markerset><marker/><x/>"
      "<marker><marker/></marker></markerset><x/><markerset/></markertype><markerset/></hole>\n"
      "  <markerset><marker lat=\"1\" long=\"2\" alt=\"3\"/></markerset>  \n</course>"
      "<course><hole><markertype><markerset/></markertype></hole></course><hole/>";
  const SXmlShape shape = MeasureXml(text.data(), text.size());
  EXPECT_EQ(shape.fault, XmlFault::None);
  EXPECT_EQ(shape.holes, 3u) << "holes of every course element, not in comments or CDATA";
  EXPECT_EQ(shape.markerSets, 3u) << "only sets in a marker type of a hole";
  EXPECT_EQ(shape.markers, 2u) << "only markers straight inside such a set";

  // The first <x/> follows the first marker, so the cut leaves course, hole, marker type and
  // marker set open. The fault is then placed at the end of the text, not at one of the open tags.
  const std::string cut = text.substr(0, text.find("<x/>"));
  const SXmlShape broken = MeasureXml(cut.data(), cut.size());
  EXPECT_EQ(broken.fault, XmlFault::Mismatch) << "elements still open where the text ends";
  EXPECT_EQ(broken.faultOffset, cut.size());
}

// A version-5 binary course of one hole with one marker.
ByteBuilder BinaryCourse(std::uint32_t holeCount = 1) {
  // Only the number written changes with holeCount; the body still holds one hole. Any other value
  // therefore makes a file whose count does not match its content.
  ByteBuilder b;
  b.Signature().U32(5).Reserved().Str("Links").U32(0).Str("").U32(holeCount);
  b.Str("One").Str("").U32(1).U32(1).U32(0).U8(0).U32(1).Marker(1, 2, 3).U8(0).Marker(0, 0, 0);
  return b.Marker(0, 0, 0);
}

ByteBuilder BigEndianCourse(const std::string& signature, std::uint32_t version) {
  // A course without holes: the last zero before the closing offset is the hole count. Signature
  // and version are parameters so that a test can spoil one and keep the rest right.
  ByteBuilder b;
  b.U8(1).BeStr(signature).BeU32(version).BeStr("0000000000").BeStr("").BeU32(0).BeStr("");
  return b.BeU32(0).BeTriple(0, 0, 0);
}

struct SReasonCase {
  const char* name;
  CourseFileFormat format;
  std::vector<std::uint8_t> bytes;
  std::string reason;
};

// Each case spoils one thing and expects the full text of the reason, so changing a message means
// changing it here too. The binary file cut at 33 bytes ends inside the name: signature, version
// and reserved field take 30, then come the length byte and "Li".
TEST(HostileRead, EveryFailureSaysWhatWasWrongFirst) {
  const auto good = BinaryCourse().bytes;
  auto badSignature = good;
  // One flipped bit inside the 16-byte signature; the rest of the file stays good.
  badSignature[5] ^= 1;
  ByteBuilder version6;
  // The file ends right after the version, at byte 20. Getting the version as the reason, and not
  // "cut short", shows that it is judged before anything behind it is read.
  version6.Signature().U32(6);
  // The hole count sits after signature, version, reserved field, name, time and comment.
  const std::size_t countAt = 16 + 4 + 10 + 6 + 4 + 1;
  std::string upperGuid = kGuid;
  upperGuid.replace(upperGuid.find("43bf"), 4, "43BF");
  const std::vector<SReasonCase> cases = {
      {"empty binary", CourseFileFormat::Binary, {}, "the file is empty"},
      {"binary signature", CourseFileFormat::Binary, badSignature, "bad signature"},
      {"short signature", CourseFileFormat::Binary, {0xBB, 0xB2, 0xEE}, "cut short at byte 3"},
      {"binary version", CourseFileFormat::Binary, version6.bytes, "version 6 not supported"},
      {"binary cut",
       CourseFileFormat::Binary,
       {good.begin(), good.begin() + 33},
       "cut short at byte 33"},
      {"binary count", CourseFileFormat::Binary, BinaryCourse(0xFFFFFFF0).bytes,
       "the count at byte " + std::to_string(countAt) +
           " is larger than the file (which ends at byte " + std::to_string(good.size()) + ")"},
      {"big-endian signature", CourseFileFormat::BigEndian, BigEndianCourse(upperGuid, 5).bytes,
       "bad signature"},
      {"big-endian version", CourseFileFormat::BigEndian, BigEndianCourse(kGuid, 6).bytes,
       "version 6 not supported"},
      {"big-endian cut",
       CourseFileFormat::BigEndian,
       {good.begin(), good.begin() + 1},
       "cut short at byte 1"},
      {"no XML", CourseFileFormat::Xml, good, "not an XML file"},
      // The parser places this error past the last byte.
      {"XML cut inside a tag", CourseFileFormat::Xml,
       hostile::Bytes("<?xml version=\"1.0\"?>\n<course>\n<hole\nna"),
       "malformed XML at line 4 (parsing attribute)"},
      {"malformed XML", CourseFileFormat::Xml,
       hostile::Bytes("<?xml version=\"1.0\"?>\n<course>\n<hole></course>"),
       "malformed XML at line 3 (mismatched element)"},
      {"no course", CourseFileFormat::Xml, hostile::Bytes("<links/>"), "no course element"},
      {"XML signature", CourseFileFormat::Xml,
       hostile::Bytes("<course guid=\"" + upperGuid + "\" version=\"5\"/>"), "bad signature"},
      {"XML version", CourseFileFormat::Xml,
       hostile::Bytes(std::string("<course guid=\"") + kGuid + "\" version=\"6\"/>"),
       "version 6 not supported"},
      {"XML without version", CourseFileFormat::Xml,
       hostile::Bytes(std::string("<course guid=\"") + kGuid + "\"/>"), "no version"},
  };
  for (const auto& c : cases) {
    CCourse course;
    const SReadOutcome outcome = Read(c.format, c.bytes, course);
    EXPECT_FALSE(outcome.ok) << c.name;
    EXPECT_EQ(outcome.reason, c.reason) << c.name;
  }
  EXPECT_TRUE(Read(CourseFileFormat::Binary, good).ok) << "the cases differ from a good file";
}

// The bad value sits in the second hole, behind a good one, so the expected "hole 2" also pins
// that holes are counted from one. A bad course offset belongs to no hole and is reported without
// a number.
TEST(HostileRead, NonFiniteCoordinatesFailNamingTheHole) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // With lbfd="1" a coordinate is the bit pattern of a double written as a signed decimal integer,
  // so minus infinity becomes -4503599627370496. With lbfd="0" it is ordinary number text, where
  // "nan" and "-inf" must be caught as well.
  const auto bits = [](double v) { return std::to_string(std::bit_cast<std::int64_t>(v)); };
  const std::string goodHole = "<hole/>";
  const auto xml = [&](const std::string& lbfd, const std::string& marker) {
    return hostile::Bytes(
        XmlCourse("lbfd=\"" + lbfd + "\"", goodHole + "<hole><markertype/><markertype><markerset>" +
                                               marker + "</markerset></markertype></hole>"));
  };
  // Triples run latitude, longitude, altitude. The hole's offset takes its value in second place
  // and the course's in first, which is why the messages expected below speak of longitude for the
  // one and latitude for the other. The first hole has zero sets; the second has one set with one
  // marker.
  const auto bigEndian = [](double lat, double holeOffset, double courseOffset) {
    ByteBuilder b;
    b.U8(1).BeStr(kGuid).BeU32(5).BeStr("").BeStr("").BeU32(0).BeStr("").BeU32(2);
    b.BeStr("").BeStr("").BeU32(0).U8(0).BeTriple(0, 0, 0);
    b.BeStr("").BeStr("").BeU32(1).BeU32(1).BeU32(0).U8(0).BeU32(1).BeTriple(lat, 0.1, 3);
    return b.U8(0).BeTriple(0, holeOffset, 0).BeTriple(courseOffset, 0, 0).bytes;
  };
  const std::vector<SReasonCase> cases = {
      {"NaN pattern", CourseFileFormat::Xml,
       xml("1", "<marker lat=\"0\" long=\"" + bits(nan) + "\"/>"),
       "hole 2: a marker's longitude is not a finite number"},
      {"infinity pattern", CourseFileFormat::Xml, xml("1", "<marker alt=\"" + bits(-inf) + "\"/>"),
       "hole 2: a marker's altitude is not a finite number"},
      {"nan text", CourseFileFormat::Xml, xml("0", "<marker lat=\"nan\"/>"),
       "hole 2: a marker's latitude is not a finite number"},
      {"inf text", CourseFileFormat::Xml, xml("0", "<marker lat=\"0.5\" long=\"-inf\"/>"),
       "hole 2: a marker's longitude is not a finite number"},
      {"big-endian marker", CourseFileFormat::BigEndian, bigEndian(nan, 0, 0),
       "hole 2: a marker's latitude is not a finite number"},
      {"big-endian hole offset", CourseFileFormat::BigEndian, bigEndian(0, inf, 0),
       "hole 2: the offset's longitude is not a finite number"},
      {"big-endian course offset", CourseFileFormat::BigEndian, bigEndian(0, 0, -inf),
       "the course offset's latitude is not a finite number"},
  };
  for (const auto& c : cases) {
    CCourse course;
    const SReadOutcome outcome = Read(c.format, c.bytes, course);
    EXPECT_FALSE(outcome.ok) << c.name;
    EXPECT_EQ(outcome.reason, c.reason) << c.name;
    // Holes may remain after a failure, but their lists must hold no sets. The const view keeps
    // this check from changing the hole it looks at.
    for (const auto& hole : course.holes) {
      for (const auto& list : std::as_const(*hole).typeLists) {
        EXPECT_TRUE(list.sets.empty()) << c.name << ": nothing read stays in the course";
      }
    }
  }
  // The same builders with finite values must read, which shows that the failures above come from
  // the values and not from the layout.
  EXPECT_TRUE(Read(CourseFileFormat::BigEndian, bigEndian(0.5, 0, 0)).ok);
  EXPECT_TRUE(Read(CourseFileFormat::Xml, xml("0", "<marker lat=\"0.5\"/>")).ok);
}

// A sparse file: its size costs no disk.
std::string SparseFile(const std::filesystem::path& path, std::uint64_t size,
                       const std::vector<std::uint8_t>& start) {
  // Truncating on open lets a caller use the same path again, as the loop over the formats does.
  // The checks here are EXPECT because ASSERT returns without a value and cannot be used in a
  // function that returns a string.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
  // Extending the file past what was written makes the remainder read as zeros without storing
  // them.
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
  return path.string();
}

// Fetching the bytes succeeds here even though the content is bad: it stops after the first bytes,
// at most 4096 of 8 GiB, and the read that follows gives the reason from those alone.
TEST(HostileRead, FirstBytesDecideBeforeTheRestIsRead) {
  TempFolder folder;
  const std::uint64_t eightGiB = std::uint64_t{8} << 30;
  const std::vector<std::pair<CourseFileFormat, std::string>> cases = {
      {CourseFileFormat::Binary, "bad signature"},
      {CourseFileFormat::Xml, "not an XML file"},
      {CourseFileFormat::BigEndian, "bad signature"},
  };
  for (const auto& [format, reason] : cases) {
    const std::string file = SparseFile(folder.path / "zeros", eightGiB, {0});
    FileBytes bytes;
    std::string why;
    ASSERT_TRUE(ReadCourseFileBytes(file, format, bytes, &why)) << why;
    EXPECT_LE(bytes.size(), 4096u) << "only the first bytes are read";
    CCourse course;
    EXPECT_EQ(Read(format, bytes, course).reason, reason);
  }
}

TEST(HostileRead, FileLargerThanTheMemoryIsRefusedUnread) {
  TempFolder folder;
  const std::uint64_t memory = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
  // The file is 1 GiB larger than the physical memory and starts like a good binary course. The
  // good start matters: with bad first bytes the call would succeed with just those, as in the
  // test above, and never get to refuse the size.
  const std::string file = SparseFile(folder.path / "huge.pvs", memory + (std::uint64_t{1} << 30),
                                      hostile::EmptyHolesBinary(0));
  FileBytes bytes;
  std::string why;
  EXPECT_FALSE(ReadCourseFileBytes(file, CourseFileFormat::Binary, bytes, &why));
  EXPECT_NE(why.find("is larger than this machine's memory"), std::string::npos) << why;
  EXPECT_TRUE(bytes.empty());
}

// Each of the 100000 records is ten 4-byte numbers, 4000000 bytes together. Doubling from 40 bytes
// gets there in 17 steps, since 40 * 2^17 is 5242880, so a limit of 64 leaves room for smaller
// growth factors, while exact reservations could grow the block once per record.
TEST(HostileRead, WriterGrowsItsBlockGeometrically) {
  // Reserving the exact room for each record copied the whole block every time.
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  int growths = 0;
  std::size_t capacity = block.capacity();
  for (int record = 0; record < 100000; ++record) {
    out.Reserve(40);
    for (int i = 0; i < 10; ++i) out.WriteU32Le(static_cast<std::uint32_t>(record));
    // Compared after the writes, so growth inside Reserve and growth during the writes both count,
    // as one per record at most.
    if (block.capacity() != capacity) ++growths;
    capacity = block.capacity();
  }
  EXPECT_EQ(block.size(), 4000000u);
  EXPECT_LT(growths, 64);
}

}  // namespace
