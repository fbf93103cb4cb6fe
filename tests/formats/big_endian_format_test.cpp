/*
 * Checks that a course survives the big-endian format, in which numbers run from the most
 * significant byte and a string is a 32-bit count followed by two-byte units. Blocks assembled by
 * hand with ByteBuilder go through a CBigEndianReader into the course, and blocks the course
 * writes are compared byte for byte or read back. The reader takes the byte-order mark as soon as
 * it is constructed, so hand-built blocks start with one. Writing stamps the current time into the
 * course, so byte comparisons first copy those four bytes across. Damaged blocks must fail and
 * leave no half-read hole behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "byte_builder.h"
#include "formats/big_endian_stream.h"
#include "model/course.h"
#include "model_compare.h"

namespace {

// The comparison is case-sensitive: the lower-case "43bf" has to stay, since a block with "43BF"
// is rejected below.
constexpr char kGuid[] = "{5BEEB2BB-3139-43bf-9088-2267538100B9}";

bool Read(CCourse& course, const std::vector<std::uint8_t>& bytes,
          const std::string& defaultName = "") {
  CBigEndianReader in(bytes);
  return course.ReadBigEndian(in, defaultName);
}

// Takes the course by non-const reference because writing updates its modificationTime. A failed
// write is reported but the block is still returned.
std::vector<std::uint8_t> Write(CCourse& course) {
  std::vector<std::uint8_t> block;
  CBigEndianWriter out(block);
  EXPECT_TRUE(course.WriteBigEndian(out));
  return block;
}

// Byte-order mark to comment: everything before the hole count.
ByteBuilder Header(std::uint32_t version = 5, const std::string& name = "",
                   const std::string& comment = "") {
  ByteBuilder b;
  // The time is fixed at 1000, which lets a reading test check it exactly.
  b.U8(0x01).BeStr(kGuid).BeU32(version).BeStr("0000000000").BeStr(name).BeU32(1000).BeStr(comment);
  return b;
}

// A hole whose lists are all empty but the given count of them.
ByteBuilder& EmptyHole(ByteBuilder& b, const std::string& name, std::uint32_t lists = 10) {
  // After the lists come the target flag and the hole's offset. The course offset is left to the
  // caller, who can chain it onto the returned builder after the last hole.
  b.BeStr(name).BeStr("").BeU32(lists);
  for (std::uint32_t i = 0; i < lists; ++i) b.BeU32(0);
  return b.U8(0).BeTriple(0, 0, 0);
}

TEST(BigEndianStream, WritesPrimitivesMostSignificantByteFirst) {
  std::vector<std::uint8_t> block;
  CBigEndianWriter out(block);
  out.WriteUInt32(0x01020304);
  out.WriteDouble(1.0);
  out.WriteBool(true);
  out.WriteBool(false);
  ASSERT_TRUE(out.WriteString(""));
  // Each char widens to one unit with a zero high byte, and the count is in units: two chars give
  // a count of 2 and four bytes.
  ASSERT_TRUE(out.WriteString("A\xE9"));
  const std::vector<std::uint8_t> expected = {
      0x01,                                             // byte-order mark
      0x01, 0x02, 0x03, 0x04,                           // u32
      0x3F, 0xF0, 0,    0,    0,    0,    0,    0,      // 1.0
      0x01, 0x00,                                       // true, false
      0,    0,    0,    0,                              // empty string
      0,    0,    0,    2,    0x00, 0x41, 0x00, 0xE9};  // two units
  EXPECT_EQ(block, expected);
}

TEST(BigEndianStream, ReadsPrimitivesAndIgnoresHighByteOfUnits) {
  ByteBuilder b;
  // The mark here is 0x7F, not the 0x01 the writer emits, and is accepted. A bool byte of 0x07
  // reads as true, and the units lose their high bytes: 0x12E9 becomes E9 and 0xFF41 becomes 41,
  // the letter A.
  b.U8(0x7F).BeU32(0xA0B0C0D0).BeDouble(-2.5).U8(0x07).U8(0).BeUnits({0x00E9, 0x12E9, 0xFF41});
  CBigEndianReader in(b.bytes);
  EXPECT_EQ(in.ReadUInt32(), 0xA0B0C0D0u);
  EXPECT_EQ(in.ReadDouble(), -2.5);
  EXPECT_TRUE(in.ReadBool());
  EXPECT_FALSE(in.ReadBool());
  std::string text;
  ASSERT_TRUE(in.ReadString(text));
  // The literal is split because A is a hex digit and would otherwise be taken into the preceding
  // \xE9 escape.
  EXPECT_EQ(text,
            "\xE9\xE9"
            "A");
  EXPECT_TRUE(in.Ok());
  // The block is used up by now, so this read has no byte left; the failure shows in Ok(), not in
  // the returned value.
  in.ReadBool();
  EXPECT_FALSE(in.Ok()) << "reading past the end is an error";
}

TEST(BigEndianStream, EmptyBlockFailsOnTheByteOrderMark) {
  const std::vector<std::uint8_t> empty;
  CBigEndianReader in(empty);
  EXPECT_FALSE(in.Ok());
  CCourse course;
  // Starting from the default holes makes it visible that a failed read empties the course instead
  // of leaving the old content.
  course.ResetToDefault();
  EXPECT_FALSE(course.ReadBigEndian(in, "x"));
  EXPECT_EQ(course.GetHoleCount(), 0);
}

TEST(BigEndianFile, EmptyCourseIs149Bytes) {
  CCourse course;
  const auto bytes = Write(course);
  // 1 for the mark, 80 for the signature, 4 for the version, 24 for the reserved field, 4 each for
  // the empty name, time, empty comment and hole count, and 24 for three doubles make 149.
  auto expected = Header().BeU32(0).BeTriple(0, 0, 0).bytes;
  ASSERT_EQ(bytes.size(), 149u);
  ASSERT_EQ(expected.size(), 149u);
  // The modification time is stamped at writing, after the reserved field and the empty name.
  const std::size_t timeAt = 1 + (4 + 76) + 4 + (4 + 20) + 4;
  // Read after Write, which has just set it. Its top byte must come first in the block and its
  // lowest byte last.
  const auto stamp = static_cast<std::uint32_t>(course.modificationTime);
  EXPECT_EQ(bytes[timeAt], stamp >> 24);
  EXPECT_EQ(bytes[timeAt + 3], stamp & 0xFF);
  std::copy(bytes.begin() + timeAt, bytes.begin() + timeAt + 4, expected.begin() + timeAt);
  EXPECT_EQ(bytes, expected);
  EXPECT_NE(course.modificationTime, 0);
}

TEST(BigEndianFile, ReadsHandBuiltCourse) {
  auto b = Header(5, "Links", "first\r\nsecond").BeU32(2);
  b.BeStr("One").BeStr("dog-leg\r\nright").BeU32(10);
  for (int list = 0; list < 10; ++list) {
    // A list's type follows from its position. Each list is a set count, then per set a display
    // mode, a closed flag, a marker count and the markers as latitude, longitude and altitude.
    if (MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Ref) {
      b.BeU32(1).BeU32(DisplayMode::Individual).U8(0).BeU32(1).BeTriple(0.9, -0.02, 12.5);
    } else if (MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Wat) {
      b.BeU32(1).BeU32(DisplayMode::FloodFilled).U8(1).BeU32(3);
      for (int k = 0; k < 3; ++k) b.BeTriple(0.1 * k, 0.2, -1);
    } else if (MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Grn) {
      // The second set has no markers. It must still appear after reading, so that set numbers
      // match the file.
      b.BeU32(2).BeU32(DisplayMode::Joined).U8(0).BeU32(2).BeTriple(1, 2, 3).BeTriple(4, 5, 6);
      b.BeU32(DisplayMode::Individual).U8(0).BeU32(0);
    } else {
      b.BeU32(0);
    }
  }
  b.U8(1).BeTriple(0.001, -0.002, 3.5);
  EmptyHole(b, "Two");
  // The course offset follows the last hole, so it comes out right only if both holes were
  // consumed to their exact end.
  b.BeTriple(1e-6, 2e-6, -7);

  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes, "title"));
  EXPECT_FALSE(course.IsModifiedDeep());
  EXPECT_EQ(course.version, 5u);
  EXPECT_EQ(course.name, "Links");
  EXPECT_EQ(course.modificationTime, 1000);
  EXPECT_EQ(course.comment, "first\r\nsecond");
  EXPECT_EQ(course.offset.altitude, -7);
  EXPECT_EQ(course.offset.longitude, 2e-6);
  ASSERT_EQ(course.GetHoleCount(), 2);
  const CHole& one = *course.holes[0];
  EXPECT_EQ(one.name, "One");
  EXPECT_EQ(one.comment, "dog-leg\r\nright");
  EXPECT_TRUE(one.targetSet);
  EXPECT_EQ(one.offset.latitude, 0.001);
  EXPECT_EQ(one.offset.altitude, 3.5);
  EXPECT_EQ(one.GetReferenceMarker().latitude, 0.9);
  EXPECT_EQ(one.GetReferenceMarker().altitude, 12.5);
  ASSERT_EQ(one.typeLists[MarkerType::Wat].sets.size(), 1u);
  EXPECT_EQ(one.typeLists[MarkerType::Wat].sets[0]->displayMode, DisplayMode::FloodFilled);
  EXPECT_TRUE(one.typeLists[MarkerType::Wat].sets[0]->closed);
  EXPECT_EQ(one.typeLists[MarkerType::Wat].sets[0]->markers[2].latitude, 0.2);
  ASSERT_EQ(one.typeLists[MarkerType::Grn].sets.size(), 2u)
      << "sets are taken as stored, empty ones too";
  EXPECT_EQ(one.typeLists[MarkerType::Grn].sets[0]->markers[1].longitude, 5);
  EXPECT_EQ(one.typeLists[MarkerType::Grn].sets[1]->GetCount(), 0);
  EXPECT_EQ(course.holes[1]->name, "Two");
  EXPECT_FALSE(course.holes[1]->targetSet);
}

// Unlike the little-endian format, whose fields vary by version, the same bytes with another
// version number must give the same course here.
TEST(BigEndianFile, EveryVersionUpToFiveSharesTheLayout) {
  for (std::uint32_t version = 0; version <= 5; ++version) {
    auto b = Header(version, "C", "cc").BeU32(1);
    EmptyHole(b, "H").BeTriple(0, 0, 1);
    CCourse course;
    ASSERT_TRUE(Read(course, b.bytes)) << version;
    EXPECT_EQ(course.version, version);
    EXPECT_EQ(course.comment, "cc");
    EXPECT_EQ(course.offset.altitude, 1);
    EXPECT_EQ(course.holes.at(0)->name, "H");
  }
}

TEST(BigEndianFile, RejectsWrongSignatureOrVersion) {
  struct Case {
    const char* what;
    ByteBuilder bytes;
  };
  // The rest of the block is a complete empty course, so a rejection can come only from the
  // signature or the version.
  auto withGuid = [](const std::string& guid, std::uint32_t version) {
    ByteBuilder b;
    b.U8(0x01).BeStr(guid).BeU32(version).BeStr("0000000000").BeStr("").BeU32(0).BeStr("");
    return b.BeU32(0).BeTriple(0, 0, 0);
  };
  const Case cases[] = {
      {"upper-case 43BF", withGuid("{5BEEB2BB-3139-43BF-9088-2267538100B9}", 5)},
      {"no braces", withGuid("5BEEB2BB-3139-43bf-9088-2267538100B9", 5)},
      {"empty signature", withGuid("", 5)},
      {"version 6", withGuid(kGuid, 6)},
      {"version -1", withGuid(kGuid, 0xFFFFFFFF)},
  };
  for (const auto& c : cases) {
    CCourse course;
    course.ResetToDefault();
    EXPECT_FALSE(Read(course, c.bytes.bytes)) << c.what;
    EXPECT_EQ(course.GetHoleCount(), 0) << c.what;
  }
}

TEST(BigEndianFile, EmptyNameTakesTheDefaultName) {
  auto unnamed = Header(5, "").BeU32(0).BeTriple(0, 0, 0);
  auto named = Header(5, "Heath").BeU32(0).BeTriple(0, 0, 0);
  CCourse course;
  ASSERT_TRUE(Read(course, unnamed.bytes, "file-title"));
  EXPECT_EQ(course.name, "file-title");
  // Filling in the default name must not mark a freshly read course as changed.
  EXPECT_FALSE(course.IsModified());
  ASSERT_TRUE(Read(course, named.bytes, "file-title"));
  EXPECT_EQ(course.name, "Heath");
}

TEST(BigEndianFile, ListsBeyondTheTenthAreReadAndDropped) {
  auto b = Header().BeU32(1);
  b.BeStr("H").BeStr("").BeU32(12);
  // Each list carries its own number as latitude, so a kept list shows which position it was read
  // from. Lists 10 and 11 have no type but must still be consumed.
  for (int list = 0; list < 12; ++list) {
    b.BeU32(1).BeU32(DisplayMode::Joined).U8(0).BeU32(2).BeTriple(list, 0, 0).BeTriple(list, 1, 0);
  }
  b.U8(1).BeTriple(0, 0, 0).BeTriple(0, 0, 0);
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  const CHole& hole = *course.holes[0];
  for (const MarkerType type : kMarkerTypes) {
    ASSERT_EQ(hole.typeLists[type].sets.size(), 1u);
    EXPECT_EQ(hole.typeLists[type].sets[0]->markers[0].latitude, NumberOfMarkerType(type));
  }
  EXPECT_TRUE(hole.targetSet) << "the fields after the extra lists are in place";
}

TEST(BigEndianFile, RoundTripKeepsModelAndBytes) {
  CCourse course;
  course.ResetToDefault();
  // The explicit length 9 keeps the embedded zero, where a plain literal would end after "Odd".
  course.name = std::string("Odd\0name\xFF", 9);
  course.comment = "one\r\ntwo";
  // Negative zero, tiny values, infinity and the NaN below must pass through as unchanged bits,
  // with no rounding or range check.
  course.offset.SetOffsetValues(-0.0, 1e-300, std::numeric_limits<double>::infinity());
  CHole& hole = *course.holes[4];
  hole.name = "Fifth <&>";
  hole.comment = "c\r\n";
  hole.targetSet = true;
  hole.offset.SetOffsetValues(0.1, -0.2, 0.3);
  CMarkerSet* area = hole.typeLists[MarkerType::Sand].CreateSet(DisplayMode::Individual);
  for (int i = 0; i < 4; ++i) area->Append(CMarker(0.9 + i * 1e-9, -0.02, 12.25));
  area->SetDisplayMode(DisplayMode::FloodFilled);
  area->closed = true;
  hole.typeLists[MarkerType::Tee]
      .CreateSet(DisplayMode::Joined)
      ->Append(CMarker(std::nan(""), -std::numeric_limits<double>::denorm_min(), -3));

  const auto first = Write(course);
  CCourse back;
  ASSERT_TRUE(Read(back, first));
  EXPECT_EQ(back.version, 5u);
  EXPECT_EQ(CompareCourses(course, back), "");
  // Negative zero compares equal to zero, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(back.offset.latitude));
  auto second = Write(back);
  ASSERT_EQ(second.size(), first.size());
  // Byte-order mark, signature, version, reserved field and the name come before the time.
  const std::size_t timeAt = 1 + (4 + 76) + 4 + (4 + 20) + (4 + 2 * 9);
  std::copy(first.begin() + timeAt, first.begin() + timeAt + 4, second.begin() + timeAt);
  EXPECT_EQ(second, first);
}

TEST(BigEndianFile, WritingLeavesModifiedFlagsForTheDocument) {
  // A write that later fails to reach the disk must not make unsaved offsets look saved.
  CCourse course;
  course.ResetToDefault();
  course.offset.SetOffsetValues(1, 2, 3);
  // Course and holes have separate offsets, each with its own modified flag, so both are changed
  // and checked.
  course.holes[0]->offset.SetOffsetValues(1, 2, 3);
  Write(course);
  EXPECT_TRUE(course.offset.IsModified());
  EXPECT_TRUE(course.holes[0]->offset.IsModified());
}

TEST(BigEndianFile, EveryTruncationFailsAndKeepsWholeHolesOnly) {
  CCourse course;
  course.ResetToDefault();
  course.holes.resize(3);
  course.name = "N";
  for (auto& h : course.holes) {
    h->name = "hole";
    CMarkerSet* set = h->typeLists[MarkerType::Grn].CreateSet(DisplayMode::Joined);
    set->Append(CMarker(0.1, 0.1, 1));
    set->Append(CMarker(0.2, 0.1, 1));
  }
  const auto bytes = Write(course);
  // The loop stops one short of the full size, since the complete block would be read
  // successfully.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CCourse back;
    const std::vector<std::uint8_t> part(bytes.begin(),
                                         bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(Read(back, part)) << cut;
    EXPECT_LE(back.GetHoleCount(), 3);
    // A hole cut off part way must not remain, so any hole present has its one set with both
    // markers. A cut in the trailing course offset comes after three complete holes.
    for (const auto& h : back.holes) {
      ASSERT_EQ(h->typeLists[MarkerType::Grn].sets.size(), 1u) << cut;
      EXPECT_EQ(h->typeLists[MarkerType::Grn].sets[0]->GetCount(), 2) << cut;
    }
  }
}

TEST(BigEndianFile, HugeCountsAndLengthsFailBeforeAllocating) {
  // With the sanitizers any allocation sized from these counts would abort the test.
  auto hole = [](ByteBuilder b) { return b.BeU32(1).BeStr("H").BeStr(""); };
  struct Case {
    const char* what;
    ByteBuilder bytes;
  };
  ByteBuilder longSignature;
  longSignature.U8(1).BeU32(0xFFFFFFFF).BeU16('{');
  // In the marker case, 0x40000000 markers of 24 bytes wrap to 0 in 32-bit arithmetic, so a size
  // check in that width would let the count through.
  const Case cases[] = {
      {"signature length", longSignature},
      {"name length", ByteBuilder(Header()).BeU32(0x7FFFFFFF)},
      {"hole count", Header().BeU32(0xFFFFFFFF).BeTriple(0, 0, 0)},
      {"list count", hole(Header()).BeU32(0xFFFFFFFF).BeU32(0)},
      {"set count", hole(Header()).BeU32(10).BeU32(0xFFFFFFF0)},
      {"marker count", hole(Header()).BeU32(10).BeU32(1).BeU32(0).U8(0).BeU32(0x40000000)},
  };
  for (const auto& c : cases) {
    CCourse course;
    EXPECT_FALSE(Read(course, c.bytes.bytes)) << c.what;
  }
}

TEST(BigEndianFile, FailedSetIsRemovedAndEarlierHolesKept) {
  // Two holes are announced, but the second ends after one of its set's two markers.
  auto b = Header().BeU32(2);
  EmptyHole(b, "Whole");
  b.BeStr("Cut")
      .BeStr("")
      .BeU32(10)
      .BeU32(1)
      .BeU32(DisplayMode::Joined)
      .U8(0)
      .BeU32(2)
      .BeTriple(1, 2, 3);
  CCourse course;
  EXPECT_FALSE(Read(course, b.bytes));
  ASSERT_EQ(course.GetHoleCount(), 1);
  EXPECT_EQ(course.holes[0]->name, "Whole");
  EXPECT_FALSE(course.IsModifiedDeep());

  // Read on its own, the hole is not discarded by a course, so what the failure leaves inside it
  // can be seen. Its first list announces two sets: an empty one that succeeds and one missing its
  // second marker.
  CHole hole;
  ByteBuilder h;
  h.U8(1).BeStr("Cut").BeStr("").BeU32(10).BeU32(2).BeU32(0).U8(0).BeU32(0);
  h.BeU32(DisplayMode::Joined).U8(0).BeU32(2).BeTriple(1, 2, 3);
  CBigEndianReader in(h.bytes);
  EXPECT_FALSE(hole.ReadBigEndian(in));
  EXPECT_EQ(hole.typeLists[MarkerType::Ref].sets.size(), 1u)
      << "only the set that failed is removed";
}

}  // namespace
