/*
 * Loads KML text, zipped KML and broken files through CKmlSource and compares the tree, the
 * geometries and the marker positions that come out. Most tests load the shared kSurveyKml, find a
 * placemark by its path of names with PlacemarkAt and hand the index to MarkersOf. Small documents
 * written inside a test use indices directly, counted in document order from 0. Broken files are
 * parameters of one test that wants a matching reason and a tree with nothing but the file item.
 * The size and ratio limits of the archive reader are tested on ReadFirstKmlEntry itself.
 */
#include "import/kml_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "import_fixtures.h"
#include "model/marker.h"
#include "temp_folder.h"

namespace {

// The expected tree, two blanks deeper per level, F for a folder and P for a placemark. Numbers in
// names sort by value, so 2 stands before 10, and folders and placemarks share one order: Hole 1
// falls between Grouped and Lake. An element without a usable name shows as Unknown.
constexpr const char* kSurveyOutline =
    "survey.kml\n"
    "  F 1\n"
    "    P Unknown\n"
    "    P Unknown\n"
    "  F 2\n"
    "  F 10\n"
    "  P Bunker\n"
    "  P Grouped\n"
    "  F Hole 1\n"
    "    P Fairway 1\n"
    "    P Green 1\n"
    "    P Reference 1\n"
    "    P Tee 1\n"
    "  P Lake\n"
    "  P Note\n"
    "  P Pin\n";

TEST(KmlSource, ShowsFoldersAndPlacemarksSortedAndWalksThroughOtherElements) {
  TempFolder folder;
  const std::string path = (folder.path / "survey.kml").string();
  std::string outline = kSurveyOutline;
  // The file item is called by the name given to the load, so just the first line of the outline
  // differs from run to run.
  outline.replace(0, std::string("survey.kml").size(), path);
  for (const Delivery delivery : kDeliveries) {
    CKmlSource source;
    ASSERT_TRUE(LoadDelivered(source, Bytes(kSurveyKml), path, delivery).ok);
    EXPECT_EQ(Outline(source.Tree()), outline);
    EXPECT_EQ(source.Tree().kind, ImportItemKind::File);
    // Folders are not counted: four placemarks in Hole 1, two in folder 1 and five beside them.
    EXPECT_EQ(source.PlacemarkCount(), 11);
  }
}

TEST(KmlSource, ReadsAFileAndAnArchiveHoldingIt) {
  TempFolder folder;
  const auto kml = (folder.path / "survey.kml").string();
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before LoadFile opens it.
  std::ofstream(kml) << kSurveyKml;
  // The first entry ending in .kml must be taken: readme.txt is passed over, and other.kml, a lone
  // placemark, would give a different outline.
  const auto archive = ZipArchive({{"files/readme.txt", "not this one"},
                                   {"doc.kml", kSurveyKml},
                                   {"other.kml", "<kml><Placemark/></kml>"}});
  const auto kmz = (folder.path / "survey.kmz").string();
  std::ofstream(kmz, std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()),
             static_cast<std::streamsize>(archive.size()));

  for (const std::string& path : {kml, kmz}) {
    CKmlSource source;
    const SLoadResult result = source.LoadFile(path);
    ASSERT_TRUE(result.ok) << path << ": " << result.error;
    std::string outline = kSurveyOutline;
    outline.replace(0, std::string("survey.kml").size(), path);
    EXPECT_EQ(Outline(source.Tree()), outline);
  }
}

TEST(KmlSource, TakesTheOuterRingThenTheLineThenThePoint) {
  CKmlSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(kSurveyKml), "survey.kml").ok);
  // Written one position per line, closed by repeating the first: one marker per corner.
  ExpectNear(Positions(source.MarkersOf(PlacemarkAt(source, {"Hole 1", "Green 1"}))),
             {{-2.0, 51.0, 10}, {-2.0004, 51.0, 11}, {-2.0004, 51.0003, 12}, {-2.0, 51.0003, 13}});
  // Each triple is in the order of the file: longitude, latitude, altitude.
  ExpectNear(Positions(source.MarkersOf(PlacemarkAt(source, {"Hole 1", "Fairway 1"}))),
             {{-2.01, 51.0, 5}, {-2.005, 51.0001, 6}, {-2.001, 51.0002, 7}});
  ExpectNear(Positions(source.MarkersOf(PlacemarkAt(source, {"Hole 1", "Tee 1"}))),
             {{-2.015, 50.9999, 4}});
  // The polygon comes first, and a ring that is not closed keeps every position.
  ExpectNear(Positions(source.MarkersOf(PlacemarkAt(source, {"Lake"}))),
             {{-3, 52, 1}, {-3.1, 52, 1}, {-3.1, 52.1, 1}});
}

TEST(KmlSource, EachPlacemarkNamesTheShapeItsPositionsAreTakenFrom) {
  CKmlSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(kSurveyKml), "survey.kml").ok);
  // The empty path at the end of the list stands for the file item, which has no geometry, just as
  // a folder has none.
  ExpectGeometries(source, {{{"Hole 1", "Green 1"}, ImportGeometry::Area},
                            {{"Hole 1", "Fairway 1"}, ImportGeometry::Line},
                            {{"Hole 1", "Tee 1"}, ImportGeometry::Point},
                            // A point of two numbers is still a point.
                            {{"Pin"}, ImportGeometry::Point},
                            // The polygon is what is imported, not the line beside it.
                            {{"Lake"}, ImportGeometry::Area},
                            // Separate markers written as one placemark.
                            {{"Grouped"}, ImportGeometry::Point},
                            {{"Note"}, ImportGeometry::None},
                            {{"Hole 1"}, ImportGeometry::None},
                            {{}, ImportGeometry::None}});
}

TEST(KmlSource, PlacemarksWithoutUsablePositionsGiveNoMarkers) {
  CKmlSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(kSurveyKml), "survey.kml").ok);
  // Two numbers per position.
  EXPECT_TRUE(source.MarkersOf(PlacemarkAt(source, {"Pin"})).markers.empty());
  // Valid indices run from 0 to PlacemarkCount() - 1; the neighbours on both sides must give an
  // empty result.
  EXPECT_TRUE(source.MarkersOf(-1).markers.empty());
  EXPECT_TRUE(source.MarkersOf(source.PlacemarkCount()).markers.empty());

  // 1e400 is beyond the largest double, about 1.8e308. The document still loads; the placemark
  // just gives no marker.
  const char* infinite =
      "<kml><Placemark><Point><coordinates>1e400,2,3</coordinates></Point>"
      "</Placemark></kml>";
  ASSERT_TRUE(source.LoadBytes(Bytes(infinite), "x.kml").ok);
  EXPECT_TRUE(source.MarkersOf(0).markers.empty());
}

TEST(KmlSource, PointsOfAMultiGeometryAreThePlacemarksMarkers) {
  CKmlSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(kSurveyKml), "survey.kml").ok);
  ExpectNear(Positions(source.MarkersOf(PlacemarkAt(source, {"Grouped"}))), {{-2.0, 51.0, 1}});

  // In order, points without three numbers left out, other geometries of the group ignored;
  // a geometry of the placemark's own comes first.
  const char* text =
      "<kml><Placemark><MultiGeometry>"
      "<Point><coordinates>1,2,3</coordinates></Point>"
      "<LineString><coordinates>7,7,7 8,8,8</coordinates></LineString>"
      "<Point><coordinates>4,5</coordinates></Point>"
      "<Point><coordinates> 4,5,6 </coordinates></Point>"
      "</MultiGeometry></Placemark>"
      "<Placemark><Point><coordinates>9,9,9</coordinates></Point>"
      "<MultiGeometry><Point><coordinates>1,2,3</coordinates></Point></MultiGeometry>"
      "</Placemark>"
      "<Placemark><MultiGeometry><Point/></MultiGeometry></Placemark></kml>";
  // Placemark 0 keeps the two points with three numbers and loses 4,5 and the line. Placemark 1
  // gives 9,9,9 from its own point, not 1,2,3 from the group. Placemark 2 has a point without
  // coordinates.
  ASSERT_TRUE(source.LoadBytes(Bytes(text), "x.kml").ok);
  ExpectNear(Positions(source.MarkersOf(0)), {{1, 2, 3}, {4, 5, 6}});
  ExpectNear(Positions(source.MarkersOf(1)), {{9, 9, 9}});
  EXPECT_TRUE(source.MarkersOf(2).markers.empty());
}

TEST(KmlSource, RingOfTheSamePositionTwiceKeepsOne) {
  CKmlSource source;
  const char* text =
      "<kml><Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>1,2,3 1,2,3"
      "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>"
      "<Placemark><LineString><coordinates>1,2,3 4,5,6 1,2,3</coordinates></LineString>"
      "</Placemark></kml>";
  ASSERT_TRUE(source.LoadBytes(Bytes(text), "x.kml").ok);
  // The second position repeats the first and is dropped as the closing one, which must leave one
  // marker and not none.
  EXPECT_EQ(source.MarkersOf(0).markers.size(), 1u);
  // Lines are taken as they are.
  EXPECT_EQ(source.MarkersOf(1).markers.size(), 3u);
}

TEST(KmlSource, LongNamesAreCutForTheTree) {
  // The two-byte letter starts at the last byte the limit allows. Cutting exactly at the limit
  // would leave half a UTF-8 character, so the whole letter has to go and the text ends one byte
  // short of the limit.
  const std::string name = std::string(CKmlSource::kMaxNameBytes - 1, 'a') + "\xC3\xA9" + "tail";
  CKmlSource source;
  ASSERT_TRUE(
      source.LoadBytes(Bytes("<kml><Folder><name>" + name + "</name></Folder></kml>"), "x").ok);
  EXPECT_EQ(source.Tree().children.at(0).text, std::string(CKmlSource::kMaxNameBytes - 1, 'a'));
}

TEST(KmlSource, NamesLoseTheirControlCharacters) {
  // Written raw and as references; a name of control characters alone is no name.
  const std::string text =
      "<kml><Folder><name>Hole\x01 1&#2;</name><Placemark><name>&#x1B;[1mGreen\x7F</name>"
      "</Placemark><Placemark><name>&#7;\x08</name></Placemark></Folder></kml>";
  CKmlSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(text), "x.kml").ok);
  // The bytes 0x01, 0x02, 0x07, 0x08 and 0x1B disappear, while 0x7F is expected to stay. The last
  // placemark has nothing left and becomes Unknown.
  EXPECT_EQ(Outline(source.Tree()), "x.kml\n  F Hole 1\n    P [1mGreen\x7F\n    P Unknown\n");
}

// One broken input. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
struct BadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  // Part of the reason given.
  const char* reason;
};

// Opens and closes the same number of folders, so the text is well formed and depth is the one
// thing to refuse it for.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<Folder>";
  for (int i = 0; i < depth; ++i) text += "</Folder>";
  return text;
}

// The full size is reserved first because the result can be long: the markup case repeats its
// piece kMaxMarkup + 1 times.
std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A zip archive keeps its central directory at the end, so losing the second half makes the
// archive unreadable, not merely its entry.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// The archive with one byte of the deflated document changed.
std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> bytes) {
  // The deflated data follows the 30-byte local header, the name and the extra field.
  const std::size_t data =
      30 + (bytes.at(26) | bytes.at(27) << 8) + (bytes.at(28) | bytes.at(29) << 8);
  // XOR with a value other than zero is certain to change the byte. For the name doc.kml and no
  // extra field the data starts at 30 + 7 = 37, so byte 57 is hit; the headers stay intact and the
  // fault shows when inflating.
  bytes.at(data + 20) ^= 0x55;
  return bytes;
}

class KmlSourceFailureTest : public ::testing::TestWithParam<BadFile> {};

// A failed load must leave no partial result, however the bytes are delivered. In NotXml and
// ArchiveHoldingBadXml a folder has already been opened when the error comes, yet it may not
// remain in the tree.
TEST_P(KmlSourceFailureTest, FailsWithOnlyTheFileItem) {
  TempFolder folder;
  const std::string path = (folder.path / "bad.kml").string();
  for (const Delivery delivery : kDeliveries) {
    CKmlSource source;
    const SLoadResult result = LoadDelivered(source, GetParam().bytes, path, delivery);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
    EXPECT_EQ(Outline(source.Tree()), path + "\n");
    EXPECT_EQ(source.PlacemarkCount(), 0);
  }
}

// An entry of one megabyte of blanks deflates to about a thousandth of that.
const std::string kBlanks(std::size_t{1} << 20, ' ');

// The reason is searched for as a part of the error, so a case may give just the words that tell
// its failure from the others. TooMuchMarkup goes one element over the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, KmlSourceFailureTest,
    ::testing::Values(
        BadFile{"NotXml", Bytes("<kml><Folder><name>x</name></kml>"),
                "malformed XML at line 1 (mismatched element)"},
        BadFile{"Empty", {}, "the document is empty"},
        BadFile{"DeeplyNested", Bytes(Nested(5000)), "elements nested too deep"},
        BadFile{"TooMuchMarkup", Bytes(Repeated("<a/>", CKmlSource::kMaxMarkup + 1)), "tags"},
        BadFile{"ZipBomb", ZipArchive({{"doc.kml", "<kml>" + kBlanks + "</kml>"}}),
                "inflates beyond"},
        BadFile{"TruncatedArchive", Truncated(ZipArchive({{"doc.kml", kSurveyKml}})),
                "not a readable zip archive"},
        BadFile{"DamagedArchive", Damaged(ZipArchive({{"doc.kml", kSurveyKml}})), "damaged"},
        BadFile{"ArchiveWithoutKml", ZipArchive({{"doc.txt", kSurveyKml}}), "no .kml entry"},
        BadFile{"ArchiveHoldingBadXml", ZipArchive({{"doc.kml", "<kml><Folder>"}}),
                "malformed XML"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KmzArchive, BoundsTheInflatedSize) {
  const auto archive = ZipArchive({{"doc.kml", std::string(5000, 'x')}});
  FileBytes text;
  // The limits are the greatest inflated size in bytes and the greatest ratio of inflated to
  // packed size. Exactly 5000 bytes pass a limit of 5000, so that bound is inclusive.
  EXPECT_TRUE(ReadFirstKmlEntry(archive, text, {5000, 1000}).ok);
  EXPECT_EQ(text.size(), 5000u);
  EXPECT_FALSE(ReadFirstKmlEntry(archive, text, {4999, 1000}).ok);
  // A refusal must also empty the output, which still held the 5000 bytes of the call before.
  EXPECT_TRUE(text.empty());
  // Five thousand equal bytes deflate to a few dozen: far beyond twenty times.
  EXPECT_FALSE(ReadFirstKmlEntry(archive, text, {5000, 20}).ok);
}

TEST(KmlSource, MissingFileFails) {
  TempFolder folder;
  CKmlSource source;
  const auto path = (folder.path / "missing.kml").string();
  const SLoadResult result = source.LoadFile(path);
  EXPECT_FALSE(result.ok);
  // The message names the path and the system's reason, and the tree keeps its file item as it
  // does for broken contents.
  EXPECT_EQ(result.error, "cannot open " + path + ": no such file or directory");
  EXPECT_EQ(Outline(source.Tree()), path + "\n");
}

}  // namespace
