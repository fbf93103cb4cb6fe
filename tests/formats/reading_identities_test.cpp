#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/course_file.h"
#include "model/course.h"

namespace {

// Identities of a course in the order a reader makes them: each hole's automatic target, then
// its markers as they stand.
std::vector<std::uint32_t> IdentitiesInFileOrder(const CCourse& course) {
  std::vector<std::uint32_t> out;
  for (const auto& hole : course.holes) {
    out.push_back(static_cast<std::uint32_t>(hole->automaticTargetId));
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (const CMarker& marker : set->markers) {
          out.push_back(static_cast<std::uint32_t>(marker.markerId));
        }
      }
    }
  }
  return out;
}

class ReadingIdentitiesTest : public ::testing::TestWithParam<CourseFileFormat> {};

// A reader that takes a set's numbers as one run hands out what markers made one by one would
// have taken: one number after another across sets and holes, and the next number after them.
TEST_P(ReadingIdentitiesTest, NumbersOneAfterAnotherInFileOrder) {
  CCourse course;
  course.holes.clear();
  // Sets of one marker, of none, and longer than a thread's block of numbers.
  const std::vector<std::vector<int>> holes = {{1, 5000, 3}, {}, {9000, 1, 4096}};
  for (const std::vector<int>& sets : holes) {
    course.holes.push_back(std::make_unique<CHole>());
    for (std::size_t s = 0; s < sets.size(); ++s) {
      CMarkerSet* set = course.holes.back()->typeLists[s % 2 ? MarkerType::Fway : MarkerType::Grn].CreateSet(DisplayMode::Joined);
      for (int k = 0; k < sets[s]; ++k) set->Append(CMarker(0.9 + 1e-7 * k, -0.05, 10 + k % 7));
    }
  }
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(WriteCourseBytes(GetParam(), course, bytes, &reason)) << reason;

  CCourse read;
  ASSERT_TRUE(ReadCourseBytes(GetParam(), bytes, read, "read", &reason)) << reason;
  const auto next = static_cast<std::uint32_t>(CMarker::NewIdentity());
  const std::vector<std::uint32_t> identities = IdentitiesInFileOrder(read);
  ASSERT_EQ(identities.size(), 3u + 1 + 5000 + 3 + 9000 + 1 + 4096);
  for (std::size_t i = 1; i < identities.size(); ++i) {
    ASSERT_EQ(identities[i], identities[i - 1] + 1) << "identity " << i;
  }
  EXPECT_EQ(next, identities.back() + 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadingIdentitiesTest,
                         ::testing::Values(CourseFileFormat::Binary, CourseFileFormat::Xml,
                                           CourseFileFormat::BigEndian),
                         [](const auto& info) {
                           switch (info.param) {
                             case CourseFileFormat::Binary:
                               return std::string("Binary");
                             case CourseFileFormat::Xml:
                               return std::string("Xml");
                             case CourseFileFormat::BigEndian:
                               return std::string("BigEndian");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
