/*
 * Pins down how coordinate text becomes markers: groups parted by blanks, fields by commas,
 * longitude first, and reading that stops at the first bad group while keeping those before it. A
 * table of texts covers the grammar, and further tests cover the warning, the marker identities
 * and the cutting of the first line. The last two compare the numbers with the C library's strtod,
 * first bit for bit, then under a locale where the library itself misreads them.
 */
#include "import/coordinate_parser.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/marker.h"
#include "temp_folder.h"

namespace {

// Longitude, latitude (degrees) and altitude (metres), as written.
struct Position {
  double lon, lat, alt;
};

struct ParseCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  std::string text;
  std::vector<Position> expected;
};

class CoordinateParserTest : public ::testing::TestWithParam<ParseCase> {};

void ExpectPositions(const SCoordinateList& list, const std::vector<Position>& expected) {
  // An ASSERT leaves just this helper, but that is enough to keep the loop from indexing past a
  // list that is too short.
  ASSERT_EQ(list.markers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CMarker& m = *list.markers[i];
    // The degrees are scaled by the same constant here, and EXPECT_DOUBLE_EQ allows for the last
    // few bits.
    EXPECT_DOUBLE_EQ(m.longitude, expected[i].lon * kDegreesToRadiansText) << i;
    EXPECT_DOUBLE_EQ(m.latitude, expected[i].lat * kDegreesToRadiansText) << i;
    EXPECT_DOUBLE_EQ(m.altitude, expected[i].alt) << i;
  }
}

TEST_P(CoordinateParserTest, ReadsTheGroupsUpToTheFirstBadOne) {
  ExpectPositions(ParseCoordinates(GetParam().text), GetParam().expected);
}

const Position kFirst{-122.084, 37.422, 10};
const Position kSecond{-122.085, 37.423, 12};

// Some results follow from the splitting. In "1,2, 4,5,6" the blank ends the first group after two
// fields, so nothing is read. A tab does not end a group, so "1,2,3\t4,5,6\t7,8,9" is one long
// group whose third field reads as 3 and whose further fields are ignored. Runs of commas count as
// one, and a field without a leading number reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateParserTest,
    ::testing::Values(
        ParseCase{"TwoGroups", "-122.084,37.422,10 -122.085,37.423,12", {kFirst, kSecond}},
        ParseCase{
            "RunsOfBlanks", "   -122.084,37.422,10   -122.085,37.423,12  ", {kFirst, kSecond}},
        ParseCase{"TwoFields", "37.422,-122.084", {}},
        ParseCase{"FourFields", "1,2,3,4", {{1, 2, 3}}},
        ParseCase{"RestAfterABadGroup", "1,2,3 x 4,5,6", {{1, 2, 3}}},
        ParseCase{"RunOfCommas", "1,,2,3", {{1, 2, 3}}},
        ParseCase{"LeadingCommas", ",,1,2,3", {{1, 2, 3}}},
        ParseCase{"EmptyThirdField", "1,2, 4,5,6", {}},
        ParseCase{"TabsDoNotSeparate", "1,2,3\t4,5,6\t7,8,9", {{1, 2, 3}}},
        ParseCase{"Words", "a,b,c", {{0, 0, 0}}},
        ParseCase{"LeadingNumbers", "12.5W,51deg30,+1e1m", {{12.5, 51, 10}}},
        ParseCase{"Empty", "", {}}, ParseCase{"Tag", "<coordinates> 1,2,3 </coordinates>", {}},
        ParseCase{"Overflow", "1e999,2,3", {}},
        ParseCase{"NotANumber", "1,2,3 nan,2,3 4,5,6", {{1, 2, 3}}},
        ParseCase{"Infinity", "1,-inf,3", {}},
        // Read as the C library reads them, these would place markers far from any course.
        ParseCase{"Hexadecimal", "0x10,0x20,5", {}},
        ParseCase{"HexadecimalAfterAGoodGroup", "1,2,3 1,0X1p3,3", {{1, 2, 3}}},
        ParseCase{"InfinitySpelledOut", "1,2,Infinity", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoordinateParser, SaysWhyItStoppedEarly) {
  EXPECT_EQ(ParseCoordinates("1,2,3 4,5,6").warning, "");
  EXPECT_NE(ParseCoordinates("1,2,3 4,5").warning.find("fewer than three fields"),
            std::string::npos);
  // The last one is too small for a double rather than too large, and is refused as well; the
  // denormal 4e-320 in a later test is still accepted.
  for (const char* refused : {"1,2,inf", "0x10,0x20,5", "1,2,1e999", "1e-400,2,3"}) {
    EXPECT_NE(ParseCoordinates(refused).warning.find("not a finite decimal number"),
              std::string::npos)
        << refused;
  }
}

TEST(CoordinateParser, EveryMarkerHasAnIdentityOfItsOwn) {
  const SCoordinateList list = ParseCoordinates("1,2,3 1,2,3");
  ASSERT_EQ(list.markers.size(), 2u);
  // Equal positions must not share an identity, and 0 does not count as one.
  EXPECT_NE(list.markers[0]->markerId, 0);
  EXPECT_NE(list.markers[0]->markerId, list.markers[1]->markerId);
}

TEST(CoordinateParser, FirstLineEndsAtALineBreakOrZero) {
  using namespace std::string_literals;
  EXPECT_EQ(FirstLine("1,2,3\n4,5,6"), "1,2,3");
  EXPECT_EQ(FirstLine("1,2,3\r\n4,5,6"), "1,2,3");
  // A carriage return alone does not end the line.
  EXPECT_EQ(FirstLine("1,2,3\r4,5,6"), "1,2,3\r4,5,6");
  // The s suffix keeps the text after the embedded zero in the string; a plain literal would be
  // cut there before FirstLine saw it.
  EXPECT_EQ(FirstLine("1,2,3\0 4,5,6"s), "1,2,3");
  EXPECT_EQ(FirstLine("1,2,3"), "1,2,3");
}

// Every decimal field reads to the very double the C library reads from it (hexadecimal, which
// the library also reads, is refused: see above).
TEST(CoordinateParser, FieldsReadToTheDoubleTheCLibraryReads) {
  // The fields include long digit strings that test rounding, a denormal, a negative zero,
  // exponents without digits, trailing letters, and signs or points with no digits, which strtod
  // reads as 0.
  const char* fields[] = {
      "-2.0012345678",
      "51.987654321",
      "0.1000000000000000055511151231257827",
      "-.5",
      ".5e1",
      "1.",
      "1.5e",
      "1e+3x",
      "123456789012345678901234567890",
      "4e-320",
      "2.2250738585072011e-308",
      "-0",
      "00012.50",
      " 5",
      "+5",
      "\t-7.25",
      "12abc",
      "1.5.5",
      "-",
      ".",
      "-.",
      "1E5",
      "-1e-2",
      "9.999999999999999e22",
  };
  for (const char* field : fields) {
    // The field under test is the longitude; the two zeros complete the group.
    const SCoordinateList list = ParseCoordinates(std::string(field) + ",0,0");
    ASSERT_EQ(list.markers.size(), 1u) << field;
    const double library = std::strtod(field, nullptr) * kDegreesToRadiansText;
    // Compares bits because == would take -0 and 0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(list.markers[0]->longitude),
              std::bit_cast<std::uint64_t>(library))
        << field;
  }
}

// A desktop whose locale writes numbers with a decimal comma: the C library then reads "1.5"
// as 1, but coordinates always use the decimal point.
TEST(CoordinateParser, ReadsDecimalPointsUnderADecimalCommaLocale) {
  TempFolder folder;
  const auto source = folder.path / "comma.src";
  std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                           "grouping 3;3\nEND LC_NUMERIC\n";
  const std::string build = "localedef -c -i '" + source.string() + "' -f ANSI_X3.4-1968 '" +
                            (folder.path / "comma").string() + "' >/dev/null 2>&1";
  // The exit status of localedef is not used, as it can be nonzero for mere warnings; what counts
  // is whether the locale was written.
  if (std::system(build.c_str()) == -1 || !std::filesystem::exists(folder.path / "comma")) {
    GTEST_SKIP() << "localedef cannot build a locale here";
  }
  const char* oldPath = std::getenv("LOCPATH");
  // Copied because the pointers from getenv and setlocale may no longer be valid after the calls
  // that change the environment and the locale. Afterwards oldPath serves just to tell unset from
  // empty.
  const std::string savedPath = oldPath ? oldPath : "";
  const std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", folder.path.c_str(), 1);
  const bool switched = std::setlocale(LC_NUMERIC, "comma") != nullptr;
  // Read while the comma locale is in force, to prove below that the locale really changes what
  // the library reads.
  const double libraryReading = std::strtod("1.5", nullptr);
  const SCoordinateList list = ParseCoordinates("1.5,2.25,3.125 -0.5,1e-1,7");
  // Locale and environment belong to the whole process, so they are restored before the
  // assertions: a failed ASSERT returns at once and would leave them changed for later tests.
  std::setlocale(LC_NUMERIC, savedLocale.c_str());
  oldPath ? setenv("LOCPATH", savedPath.c_str(), 1) : unsetenv("LOCPATH");

  ASSERT_TRUE(switched);
  ASSERT_EQ(libraryReading, 1.0) << "the locale did not take effect";
  ExpectPositions(list, {{1.5, 2.25, 3.125}, {-0.5, 0.1, 7}});
}

}  // namespace
