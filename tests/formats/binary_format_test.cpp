/*
 * Checks the little-endian binary course format: its string length forms, the rounding of angles
 * and heights to 32-bit units, and the layouts of versions 0 to 5. Blocks built with ByteBuilder
 * are read through CByteReader into a course, while courses written through CByteWriter are in
 * version 5 and are compared or read back. Older versions lack some fields or store them
 * differently, and their markers must be turned into the sets the model uses. Writing stamps the
 * time, so byte comparisons copy it across first. Truncated blocks and impossible counts must fail
 * without leaving partial holes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "byte_builder.h"
#include "formats/binary_encoding.h"
#include "formats/byte_stream.h"
#include "model/course.h"

namespace {

bool Read(CCourse& course, const std::vector<std::uint8_t>& bytes) {
  CByteReader in(bytes);
  return course.ReadBinary(in);
}

std::vector<std::uint8_t> Write(CCourse& course) {
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  EXPECT_TRUE(course.WriteBinary(out));
  return block;
}

// Sums up a list as one number per set, in order: the marker count, negative for a joined set.
// {-3, 1} is a line of three followed by a single point. A flood-filled set counts as positive.
std::vector<int> SetSizes(const CMarkerTypeList& list) {
  std::vector<int> sizes;
  for (const auto& s : list.sets)
    sizes.push_back(s->GetCount() * (s->displayMode == DisplayMode::Joined ? -1 : 1));
  return sizes;
}

// An empty version-5 course with the given name and comment, ready for holes.
ByteBuilder Version5Header(const std::string& name = "", const std::string& comment = "") {
  // Unlike the big-endian format there is no byte-order mark, and an empty string takes a single
  // length byte.
  ByteBuilder b;
  b.Signature().U32(5).Reserved().Str(name).U32(1000).Str(comment);
  return b;
}

TEST(BinaryFile, EmptyCourseIs52Bytes) {
  CCourse course;
  course.holes.clear();
  const auto bytes = Write(course);
  // The signature and reserved field take 26 bytes, the version and time 4 each, the two empty
  // strings 1 each, the hole count 4 and the course offset 12, which makes 52. The time therefore
  // starts at 26 + 4 + 1 = 31.
  EXPECT_EQ(bytes.size(), 52u);
  auto expected = Version5Header().U32(0).U32(0).U32(0).U32(0).bytes;
  // The modification time is stamped at writing: compare everything else.
  std::copy(bytes.begin() + 31, bytes.begin() + 35, expected.begin() + 31);
  EXPECT_EQ(bytes, expected);
  EXPECT_NE(course.modificationTime, 0);
}

TEST(BinaryFile, StringLengthFormsOnWriting) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  // A length is written in the shortest form that can hold it, and 0xFF leads to the next wider
  // one. 65534 would fit in 16 bits, but its bytes FF FE FF are the mark of a wide string, so it
  // moves to the 32-bit form.
  const Case cases[] = {
      {254, {254}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> block;
    CByteWriter out(block);
    ASSERT_TRUE(binary::WriteString(out, std::string(c.length, 'x')));
    ASSERT_EQ(block.size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), block.begin())) << c.length;
    CByteReader in(block);
    std::string back;
    ASSERT_TRUE(binary::ReadString(in, back));
    EXPECT_EQ(back.size(), c.length);
    // Nothing may be left over, or the field after the string would be read from the wrong place.
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(BinaryFile, StringLengthFormsOnReading) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string text;
  };
  const std::string u8e = "\xC3\xA9";  // e acute
  // Longer forms are accepted even for a length of 2 that needs none of them. After the wide mark
  // FF FE FF the length is coded the same way again but counts 16-bit units, which become UTF-8:
  // the units D83D and DE00 form one character of four bytes.
  const Case cases[] = {
      {"narrow byte", {2, 'h', 'i'}, "hi"},
      {"narrow 16-bit", {0xFF, 2, 0, 'h', 'i'}, "hi"},
      {"narrow 32-bit", {0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i'}, "hi"},
      {"narrow 64-bit",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'},
       "hi"},
      {"wide byte", {0xFF, 0xFE, 0xFF, 2, 'h', 0, 0xE9, 0}, "h" + u8e},
      {"wide 16-bit", {0xFF, 0xFE, 0xFF, 0xFF, 1, 0, 0xE9, 0}, u8e},
      {"wide 32-bit", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE},
       "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    CByteReader in(c.bytes);
    std::string text;
    EXPECT_TRUE(binary::ReadString(in, text)) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(in.Remaining(), 0u) << c.what;
  }
}

TEST(BinaryFile, HugeStringLengthFailsWithoutAllocating) {
  const std::vector<std::uint8_t> narrow = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'};
  const std::vector<std::uint8_t> wide = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 0};
  // Both lengths far exceed what the block still holds, so the reader has to compare them with the
  // remaining bytes before it sizes the string.
  for (const auto& bytes : {narrow, wide}) {
    CByteReader in(bytes);
    std::string text;
    EXPECT_FALSE(binary::ReadString(in, text));
    EXPECT_FALSE(in.Ok());
  }
}

TEST(BinaryFile, AnglesAndHeightsRoundTowardZeroAfterAddingHalf) {
  // 0.9 scales to about 307604373.87; adding 0.5 and truncating gives n = 307604374. For -0.9 the
  // sum is about -307604373.37, which truncates to -307604373, so the result is one unit short of
  // -n.
  const auto n = static_cast<std::int32_t>(std::trunc(0.9 * 341782637.62906086 + 0.5));
  EXPECT_EQ(binary::EncodeAngle(0.9), n);
  EXPECT_EQ(binary::EncodeAngle(-0.9), -(n - 1));
  // One unit is about 2.93e-9, so the tolerance is just over one unit.
  EXPECT_NEAR(binary::DecodeAngle(binary::EncodeAngle(0.9)), 0.9, 3e-9);
  EXPECT_NEAR(binary::DecodeAngle(binary::EncodeAngle(-0.9)), -0.9, 3e-9);
  // 123.45 scales to about 2651.07 and is stored as 2651, which decodes to roughly 123.4468, a
  // little below the input.
  EXPECT_EQ(binary::EncodeHeight(123.45), static_cast<std::int32_t>(123.45 * 21.47483647 + 0.5));
  const double back = binary::DecodeHeight(binary::EncodeHeight(123.45));
  EXPECT_LT(back, 123.45);
  EXPECT_NEAR(back, 123.45 - 0.003, 0.002);
  // -3.7 units become -3: toward zero after adding 0.5.
  EXPECT_EQ(binary::EncodeHeight(-3.7 / 21.47483647), -3);
  // Converting NaN to an integer is undefined in C++, so the encoder has to catch it and give 0.
  EXPECT_EQ(binary::EncodeHeight(std::nan("")), 0);
}

TEST(BinaryFile, ValuesReadFromAFileAreWrittenBackUnchanged) {
  // Otherwise each save would pull negative values one unit toward zero.
  for (std::int32_t units : {-1, -3, -307604373, -6835652, 1, 6835652, INT32_MIN + 1, INT32_MAX}) {
    EXPECT_EQ(binary::EncodeAngle(binary::DecodeAngle(units)), units);
    EXPECT_EQ(binary::EncodeHeight(binary::DecodeHeight(units)), units);
  }
}

TEST(BinaryFile, Version5RoundTripKeepsModelAndBytes) {
  CCourse course;
  course.ResetToDefault();
  course.name = "Heath";
  course.comment = "line one\r\nline two";
  // Values made by decoding whole units survive the trip exactly and can be compared with
  // EXPECT_EQ. The reference marker below uses plain numbers and needs a tolerance.
  course.offset.SetOffsetValues(binary::DecodeAngle(17), binary::DecodeAngle(-4), 0);
  CHole& hole = *course.holes[2];
  hole.name = "Third";
  hole.comment = "dog-leg\r\nleft";
  hole.targetSet = true;
  hole.offset.SetOffsetValues(0, 0, binary::DecodeHeight(77));
  CMarkerSet* area = hole.typeLists[MarkerType::Wat].CreateSet(DisplayMode::Joined);
  for (int i = 0; i < 3; ++i)
    area->Append(
        CMarker(binary::DecodeAngle(100 + i), binary::DecodeAngle(-200), binary::DecodeHeight(5)));
  area->SetDisplayMode(DisplayMode::FloodFilled);
  area->closed = true;
  hole.typeLists[MarkerType::Ref]
      .CreateSet(DisplayMode::Individual)
      ->Append(CMarker(0.9, -0.02, 12));

  const auto first = Write(course);
  CCourse back;
  ASSERT_TRUE(Read(back, first));
  EXPECT_FALSE(back.IsModifiedDeep());
  EXPECT_EQ(back.version, 5u);
  EXPECT_EQ(back.name, "Heath");
  EXPECT_EQ(back.comment, course.comment);
  EXPECT_EQ(back.modificationTime, course.modificationTime);
  EXPECT_EQ(back.offset.latitude, course.offset.latitude);
  ASSERT_EQ(back.GetHoleCount(), 18);
  const CHole& h = *back.holes[2];
  EXPECT_EQ(h.comment, hole.comment);
  EXPECT_TRUE(h.targetSet);
  EXPECT_EQ(h.offset.altitude, hole.offset.altitude);
  ASSERT_EQ(h.typeLists[MarkerType::Wat].sets.size(), 1u);
  EXPECT_EQ(h.typeLists[MarkerType::Wat].sets[0]->displayMode, DisplayMode::FloodFilled);
  EXPECT_TRUE(h.typeLists[MarkerType::Wat].sets[0]->closed);
  EXPECT_EQ(h.typeLists[MarkerType::Wat].sets[0]->markers[2].latitude, binary::DecodeAngle(102));
  EXPECT_NEAR(h.GetReferenceMarker().latitude, 0.9, 3e-9);

  auto second = Write(back);
  ASSERT_EQ(second.size(), first.size());
  std::copy(first.begin() + 36, first.begin() + 40, second.begin() + 36);  // time after "Heath"
  // Comparing byte by byte names the first position that differs, which helps to find the field at
  // fault.
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "byte " << i;
}

TEST(BinaryFile, WritesGivenHoleListInItsOrder) {
  CCourse course;
  course.ResetToDefault();
  for (int i = 0; i < 18; ++i) course.holes[static_cast<std::size_t>(i)]->name = std::to_string(i);
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  // This form writes the holes it is given, through pointers the course still owns, so the count
  // and order come from the list: hole 7 comes out before hole 3.
  ASSERT_TRUE(course.WriteBinary(out, {course.holes[7].get(), course.holes[3].get()}));
  CCourse back;
  ASSERT_TRUE(Read(back, block));
  ASSERT_EQ(back.GetHoleCount(), 2);
  EXPECT_EQ(back.holes[0]->name, "7");
  EXPECT_EQ(back.holes[1]->name, "3");
}

TEST(BinaryFile, HoleRecordRoundTripsThroughMemoryBlock) {
  CHole hole;
  hole.name = "Seventh";
  hole.comment = "c";
  CMarkerSet* line = hole.typeLists[MarkerType::OOB].CreateSet(DisplayMode::Joined);
  line->Append(CMarker(0.1, 0.2, 3));
  line->Append(CMarker(0.1, 0.3, 3));
  std::vector<std::uint8_t> block;
  CByteWriter out(block);
  ASSERT_TRUE(hole.WriteBinary(out));
  block.resize(block.size() + 4096, 0);  // clipboard blocks may be longer than the record
  CHole back;
  CByteReader in(block);
  // A hole record carries no version of its own, so the caller passes the one its layout follows.
  // The reader must stop at the end of the record and ignore the zeros after it.
  ASSERT_TRUE(back.ReadBinary(in, 5));
  EXPECT_EQ(back.name, "Seventh");
  EXPECT_EQ(back.comment, "c");
  EXPECT_EQ(SetSizes(back.typeLists[MarkerType::OOB]), (std::vector<int>{-2}));
}

TEST(BinaryFile, Version0KeepsAllMarkersOfATypeAsPointsAndInfersTarget) {
  ByteBuilder b;
  // Version 0 goes straight from the version to the name and hole count, with no reserved field,
  // time or comment. Each list is a bare marker count followed by the markers.
  b.Signature().U32(0).Str("Old").U32(2);
  // Hole 1: ten lists; reference 1 marker, target 1 marker, fairway 3 markers.
  b.Str("One").U32(10);
  for (int list = 0; list < 10; ++list) {
    const int count = MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Ref ||
                              MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Tgt
                          ? 1
                      : MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Fway ? 3
                                                                                         : 0;
    b.U32(static_cast<std::uint32_t>(count));
    // The latitude encodes list and position, so the third fairway marker in list 2 is 2002, which
    // is looked up below.
    for (int k = 0; k < count; ++k) b.Marker(1000 * list + k, -5, 20);
  }
  // Hole 2: only two lists, no target markers.
  b.Str("Two").U32(2).U32(1).Marker(1, 2, 3).U32(0);
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  EXPECT_EQ(course.version, 0u);
  EXPECT_EQ(course.name, "Old");
  EXPECT_EQ(course.modificationTime, 0);
  EXPECT_EQ(course.comment, "");
  ASSERT_EQ(course.GetHoleCount(), 2);
  // The file has no target flag in this version, so it is inferred: the first hole has a target
  // marker, the second has none.
  EXPECT_TRUE(course.holes[0]->targetSet);
  EXPECT_FALSE(course.holes[1]->targetSet);
  EXPECT_EQ(SetSizes(course.holes[0]->typeLists[MarkerType::Fway]), (std::vector<int>{3}));
  EXPECT_EQ(course.holes[0]->typeLists[MarkerType::Fway].sets[0]->markers[2].latitude,
            binary::DecodeAngle(2002));
  EXPECT_EQ(course.holes[1]->GetReferenceMarker().altitude, binary::DecodeHeight(3));
}

TEST(BinaryFile, Version1LinkedSequenceBecomesTwoLines) {
  ByteBuilder b;
  b.Signature().U32(1).Str("").U32(1).Str("H").U32(10);
  // A 1 ties a marker to the one before it. Markers 0 to 2 form a line, 3 stands alone, and 4 and
  // 5 form another line, giving three sets in file order.
  const std::uint8_t flags[] = {0, 1, 1, 0, 0, 1};
  for (int list = 0; list < 10; ++list) {
    if (MarkerTypeAt(static_cast<std::size_t>(list)) != MarkerType::Tree) {
      b.U32(0);
      continue;
    }
    b.U32(6);
    for (int k = 0; k < 6; ++k) b.Marker(k, 0, 0).U8(flags[k]);
  }
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  const CMarkerTypeList& trees = course.holes[0]->typeLists[MarkerType::Tree];
  EXPECT_EQ(SetSizes(trees), (std::vector<int>{-3, 1, -2}));
  auto lat = [&](int set, int k) {
    return trees.sets[static_cast<std::size_t>(set)]->markers[static_cast<std::size_t>(k)].latitude;
  };
  EXPECT_EQ(lat(0, 2), binary::DecodeAngle(2));
  EXPECT_EQ(lat(1, 0), binary::DecodeAngle(3));
  EXPECT_EQ(lat(2, 0), binary::DecodeAngle(4));
  EXPECT_EQ(lat(2, 1), binary::DecodeAngle(5));
  // Once the lines are sets, the link flags have done their work and must be cleared, and none of
  // the lines is closed.
  for (const auto& s : trees.sets) {
    EXPECT_FALSE(s->closed);
    for (const auto& m : s->markers) EXPECT_FALSE(m.linked);
  }
  EXPECT_FALSE(course.holes[0]->targetSet);
}

TEST(BinaryFile, LinkedMarkerWithoutPredecessorIsDropped) {
  ByteBuilder b;
  b.Signature().U32(1).Str("").U32(1).Str("H").U32(1).U32(2);
  // The first marker claims a link to a marker that does not exist and is dropped, while the
  // second is kept as a single point. The hole also stores just one list, so the remaining types
  // stay empty.
  b.Marker(1, 1, 1).U8(1).Marker(2, 2, 2).U8(0);
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  EXPECT_EQ(SetSizes(course.holes[0]->typeLists[MarkerType::Ref]), (std::vector<int>{1}));
  EXPECT_EQ(course.holes[0]->GetReferenceMarker().latitude, binary::DecodeAngle(2));
}

TEST(BinaryFile, Versions2And3SkipTheirExtraFieldsAndReadTargetField) {
  for (std::uint32_t version : {2u, 3u}) {
    ByteBuilder b;
    b.Signature().U32(version);
    // Version 2 has an additional string here, with its length 3 in the 16-bit form, while version
    // 3 has the reserved field. Skipping the wrong amount would garble the course name.
    if (version == 2) b.U8(0xFF).U16(3).Chars("abc");
    if (version == 3) b.Reserved();
    b.Str("Course").U32(1).Str("H").U32(12);
    for (int list = 0; list < 12; ++list) {
      // The target list and the twelfth list get one marker each. The latter must be consumed but
      // not kept, so the total below is 1.
      b.U32(MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Tgt || list == 11 ? 1 : 0);
      if (MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Tgt || list == 11)
        b.Marker(list, 0, 0).U8(0);
    }
    b.U32(0);  // target field: not set by hand
    CCourse course;
    ASSERT_TRUE(Read(course, b.bytes)) << version;
    EXPECT_EQ(course.name, "Course");
    // From version 2 the stored field decides, so a target marker alone no longer sets the flag as
    // it does for version 0, though HasTarget still finds it.
    EXPECT_FALSE(course.holes[0]->targetSet);
    EXPECT_TRUE(course.holes[0]->HasTarget());
    int total = 0;
    for (const auto& list : course.holes[0]->typeLists) total += list.MarkerCount();
    EXPECT_EQ(total, 1) << "lists beyond the tenth are discarded";
  }
}

TEST(BinaryFile, Version4HasCommentsButNoOffsets) {
  ByteBuilder b;
  b.Signature().U32(4).Reserved().Str("C").U32(777).Str("cc").U32(1);
  b.Str("H").Str("hc").U32(10);
  for (int list = 0; list < 10; ++list) b.U32(0);
  // The block ends with the hole's target flag. A reader that expected an offset for the hole or
  // the course would run out of bytes and fail.
  b.U8(1);
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  EXPECT_EQ(course.modificationTime, 777);
  EXPECT_EQ(course.comment, "cc");
  EXPECT_EQ(course.holes[0]->comment, "hc");
  EXPECT_TRUE(course.holes[0]->targetSet);
}

TEST(BinaryFile, Version5HoleWithTwelveListsSkipsTheLastTwo) {
  auto b = Version5Header().U32(1);
  b.Str("H").Str("").U32(12);
  for (int list = 0; list < 12; ++list) {
    b.U32(1).U32(DisplayMode::Joined).U8(0).U32(2).Marker(list, 0, 0).Marker(list, 1, 0);
  }
  // The target flag, the hole offset and the course offset follow the twelve lists. The read
  // succeeds only if the two surplus lists were passed over to their exact end.
  b.U8(0).Marker(0, 0, 0).Marker(0, 0, 0);
  CCourse course;
  ASSERT_TRUE(Read(course, b.bytes));
  for (const auto& list : course.holes[0]->typeLists) EXPECT_EQ(SetSizes(list), (std::vector<int>{-2}));
  // Each set starts with its list number as latitude, so the tee list must hold 9 and not a value
  // from list 10 or 11.
  EXPECT_EQ(course.holes[0]->typeLists[MarkerType::Tee].sets[0]->markers[0].latitude,
            binary::DecodeAngle(9));
}

TEST(BinaryFile, RejectsBadSignatureAndVersion) {
  auto wrong = Version5Header().U32(0).Marker(0, 0, 0).bytes;
  // Flipping one bit of the first byte is enough to make the signature wrong while the rest stays
  // valid.
  wrong[0] ^= 1;
  CCourse course;
  course.ResetToDefault();
  EXPECT_FALSE(Read(course, wrong));
  EXPECT_EQ(course.GetHoleCount(), 0);
  ByteBuilder v6;
  v6.Signature().U32(6).Reserved().Str("").U32(0).Str("").U32(0).Marker(0, 0, 0);
  EXPECT_FALSE(Read(course, v6.bytes));
  // The unsupported number 6 must not stay in the course after the rejection.
  EXPECT_EQ(course.version, 0u);
}

TEST(BinaryFile, ShortReservedFieldFails) {
  ByteBuilder b;
  // The block stops three characters into the reserved field, before the name.
  b.Signature().U32(3).Chars("000");
  CCourse course;
  EXPECT_FALSE(Read(course, b.bytes));
}

TEST(BinaryFile, EveryTruncationFailsAndKeepsWholeHolesOnly) {
  CCourse course;
  course.ResetToDefault();
  course.holes.resize(3);
  for (auto& h : course.holes) {
    h->name = "hole";
    h->typeLists[MarkerType::Grn].CreateSet(DisplayMode::Individual)->Append(CMarker(0.1, 0.1, 1));
  }
  const auto bytes = Write(course);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CCourse back;
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(Read(back, part)) << cut;
    EXPECT_LE(back.GetHoleCount(), 3);
    // A hole that is present must hold its one marker, which shows that a hole interrupted by the
    // cut was removed.
    for (const auto& h : back.holes) EXPECT_EQ(h->typeLists[MarkerType::Grn].MarkerCount(), 1);
    // A failed read must not leave the course looking edited either.
    EXPECT_FALSE(back.IsModifiedDeep());
  }
}

TEST(BinaryFile, HugeCountsFailBeforeAllocating) {
  struct Case {
    const char* what;
    ByteBuilder bytes;
  };
  // Here 0x40000000 markers of 12 bytes also wrap to 0 in 32-bit arithmetic, so the limit has to
  // be worked out in a wider type or by division.
  const Case cases[] = {
      {"hole count", Version5Header().U32(0xFFFFFFFF).Marker(0, 0, 0)},
      {"list count", Version5Header().U32(1).Str("H").Str("").U32(0x7FFFFFFF)},
      {"set count", Version5Header().U32(1).Str("H").Str("").U32(10).U32(0xFFFFFFF0)},
      {"marker count", Version5Header().U32(1).Str("H").Str("").U32(10).U32(1).U32(0).U8(0).U32(0x40000000)},
  };
  for (const auto& c : cases) {
    CCourse course;
    EXPECT_FALSE(Read(course, c.bytes.bytes)) << c.what;
  }
}

}  // namespace
