/*
 * Checks how a GPX file becomes an import tree and how each placemark in that tree yields markers.
 * Loading builds the tree and numbers the placemarks; the number found for an item is then passed
 * to MarkersOf to get its positions. One group of tests runs over a stored survey in two versions
 * of the format and expects equal results from both. The others build small documents in memory
 * for odd names, damaged points and files that have to be refused. A refused file leaves a tree
 * with just the file item and no placemarks.
 */
#include "import/gpx_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/xml_import_file.h"
#include "import_fixtures.h"
#include "model/marker.h"
#include "temp_folder.h"

namespace {

// The Larchbrook survey in both versions of the format: the same tree and the same positions.
class GpxSurveyTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a survey that does not load is
  // reported once, with its reason, and not as a series of wrong outlines.
  void SetUp() override {
    path = std::string(HOLMARK_IMPORT_DATA) + "/" + GetParam();
    const SLoadResult result = source.LoadFile(path);
    ASSERT_TRUE(result.ok) << result.error;
  }

  std::string path;
  CGpxSource source;
};

// Names are ordered with their numbers read as numbers: Tee 2 comes before Tee 10, which plain
// text order would reverse. A track with several segments becomes a folder with a placemark for
// each segment, while a track with one segment is a placemark itself.
TEST_P(GpxSurveyTest, GroupsWaypointsTracksAndRoutesByName) {
  EXPECT_EQ(Outline(source.Tree()), path +
                                        "\n"
                                        "  F Waypoints\n"
                                        "    P Oak 1\n"
                                        "    P Pin 1\n"
                                        "    P Tee 1\n"
                                        "    P Tee 2\n"
                                        "    P Tee 10\n"
                                        "    P Unknown\n"
                                        "  F Tracks\n"
                                        "    P Green 1 walk\n"
                                        "    P Hole 1 fairway\n"
                                        "    F Lake edge\n"
                                        "      P Segment 1\n"
                                        "      P Segment 2\n"
                                        "  F Routes\n"
                                        "    P Hole 2 line\n");
  // Six waypoints, two single tracks, two segments of the lake edge and one route make 11. Folders
  // are not counted.
  EXPECT_EQ(source.PlacemarkCount(), 11);
}

// Folders have no geometry of their own, and this includes a track that was split into segments:
// the lake edge is None and its segments are lines.
TEST_P(GpxSurveyTest, WaypointsArePointsTracksAndRoutesLines) {
  ExpectGeometries(source, {{{"Waypoints", "Oak 1"}, ImportGeometry::Point},
                            {{"Waypoints", "Unknown"}, ImportGeometry::Point},
                            {{"Tracks", "Hole 1 fairway"}, ImportGeometry::Line},
                            {{"Tracks", "Lake edge", "Segment 2"}, ImportGeometry::Line},
                            {{"Routes", "Hole 2 line"}, ImportGeometry::Line},
                            {{"Tracks", "Lake edge"}, ImportGeometry::None},
                            {{"Waypoints"}, ImportGeometry::None}});
}

// What MarkersOf should give for one item of the tree. Positions are written as longitude,
// latitude, altitude, the reverse of the lat and lon order used in the test documents.
struct SExpectedPlacemark {
  std::vector<std::string> path;
  std::vector<SDegrees> positions;
  // The positions that came without an elevation.
  std::vector<std::size_t> withoutAltitude;
};

// A missing elevation reads as 0, which a real elevation could be too, so the index list is what
// tells them apart. In the fairway track the third point has none: its altitude is 0 and the list
// holds index 2. In the route the list is 0, 1, 2.
TEST_P(GpxSurveyTest, ReadsThePositionsOfEachItemInFileOrder) {
  const SExpectedPlacemark cases[] = {
      {{"Waypoints", "Tee 1"}, {{-1.5302, 52.2101, 84.5}}, {}},
      {{"Waypoints", "Tee 10"}, {{-1.5281, 52.21315, 79.25}}, {}},
      {{"Waypoints", "Oak 1"}, {{-1.5295, 52.211, 0}}, {0}},
      {{"Waypoints", "Unknown"}, {{-1.531, 52.2106, 83.1}}, {}},
      // An empty elevation element counts as none.
      {{"Tracks", "Hole 1 fairway"},
       {{-1.53005, 52.2103, 84.2},
        {-1.52975, 52.21075, 83.6},
        {-1.5294, 52.2112, 0},
        {-1.52915, 52.21155, 82.4}},
       {2}},
      // A walk round the green ends where it began; the import decides what to do with that.
      {{"Tracks", "Green 1 walk"},
       {{-1.52905, 52.21185, 82.1},
        {-1.52872, 52.21187, 82.3},
        {-1.5287, 52.2121, 82.2},
        {-1.52903, 52.21212, 81.9},
        {-1.52905, 52.21185, 82.1}},
       {}},
      {{"Tracks", "Lake edge", "Segment 1"},
       {{-1.5315, 52.2095, 78}, {-1.5309, 52.20965, 78.1}},
       {}},
      {{"Tracks", "Lake edge", "Segment 2"},
       {{-1.5303, 52.2093, 78}, {-1.531, 52.2091, 77.9}, {-1.5317, 52.2092, 78}},
       {}},
      {{"Routes", "Hole 2 line"},
       {{-1.52845, 52.2124, 0}, {-1.53, 52.2128, 0}, {-1.53105, 52.2133, 0}},
       {0, 1, 2}},
  };
  for (const SExpectedPlacemark& c : cases) {
    SCOPED_TRACE(c.path.back());
    const std::int32_t placemark = PlacemarkAt(source, c.path);
    // Stops at an item that was not found, before its negative number is used to ask for markers.
    ASSERT_GE(placemark, 0);
    const SPlacemarkMarkers markers = source.MarkersOf(placemark);
    ExpectNear(Positions(markers), c.positions);
    EXPECT_EQ(markers.withoutAltitude, c.withoutAltitude);
  }
}

// Test names may hold only letters, digits and underscores, so the file names with their dots and
// hyphen are turned into Gpx10 and Gpx11.
INSTANTIATE_TEST_SUITE_P(Versions, GpxSurveyTest,
                         ::testing::Values("larchbrook-1.0.gpx", "larchbrook-1.1.gpx"),
                         [](const auto& info) {
                           return std::string(info.param).find("1.0") != std::string::npos
                                      ? "Gpx10"
                                      : "Gpx11";
                         });

// Wraps a body in a minimal document. It declares no XML namespace, so the tests that use it also
// rely on the reader accepting a gpx element without one.
std::string Gpx(const std::string& body) {
  return "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\">" + body + "</gpx>";
}

TEST(GpxSource, GroupsWithNothingInThemAreLeftOutAndAnEmptyTrackIsAnEmptyFolder) {
  CGpxSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(Gpx("<trk><name>Lost</name></trk>")), "x.gpx").ok);
  EXPECT_EQ(Outline(source.Tree()), "x.gpx\n  F Tracks\n    F Lost\n");
  // The same source is loaded a second time. The tree is replaced and not extended, so the Tracks
  // group of the first document is gone.
  ASSERT_TRUE(source.LoadBytes(Bytes(Gpx("")), "x.gpx").ok);
  EXPECT_EQ(Outline(source.Tree()), "x.gpx\n");
}

// Control characters are dropped whether they stand in the text directly or as character
// references. Of the first name the printable "[2J" after the escape character remains. The second
// name has nothing left and is shown as Unknown, like an item without a name.
TEST(GpxSource, NamesLoseTheirControlCharacters) {
  CGpxSource source;
  ASSERT_TRUE(
      source
          .LoadBytes(Bytes(Gpx("<wpt lat=\"1\" lon=\"2\"><name>Tee&#x1B;[2J\x01</name></wpt>"
                               "<trk><name>\x02&#3;</name></trk>")),
                     "x.gpx")
          .ok);
  EXPECT_EQ(Outline(source.Tree()),
            "x.gpx\n  F Waypoints\n    P Tee[2J\n  F Tracks\n    F Unknown\n");
}

// With one waypoint the valid numbers end at 0. Both -1 and 1, the first number past the end, give
// an empty result and not an error.
TEST(GpxSource, OutsideItsRangeAPlacemarkHasNoMarkers) {
  CGpxSource source;
  ASSERT_TRUE(source.LoadBytes(Bytes(Gpx("<wpt lat=\"1\" lon=\"2\"/>")), "x.gpx").ok);
  EXPECT_EQ(source.MarkersOf(0).markers.size(), 1u);
  EXPECT_TRUE(source.MarkersOf(-1).markers.empty());
  EXPECT_TRUE(source.MarkersOf(1).markers.empty());
}

// A track point described by its raw attributes and elevation, so that a case can leave a part out
// or spell a number in an unusual way.
struct SPointCase {
  const char* name;
  const char* attributes;
  const char* elevation;  // the ele element, or none
  bool makesMarker;
};

class GpxPointTest : public ::testing::TestWithParam<SPointCase> {};

// A hostile or damaged point makes no marker; the points around it still do.
TEST_P(GpxPointTest, OnlyFiniteNumbersOnTheGlobeMakeAMarker) {
  const SPointCase& c = GetParam();
  const std::string point =
      std::string("<trkpt ") + c.attributes + ">" + (c.elevation ? c.elevation : "") + "</trkpt>";
  // The point under test stands between two good ones. Three markers mean that it was accepted;
  // two mean that it was dropped and both neighbours were kept.
  const std::string good = "<trkpt lat=\"52.2\" lon=\"-1.5\"><ele>80</ele></trkpt>";
  CGpxSource source;
  ASSERT_TRUE(
      source.LoadBytes(Bytes(Gpx("<trk><trkseg>" + good + point + good + "</trkseg></trk>")), "x")
          .ok);
  // The single track with its single segment is the first placemark, hence number 0.
  const SPlacemarkMarkers markers = source.MarkersOf(0);
  ASSERT_EQ(markers.markers.size(), c.makesMarker ? 3u : 2u);
  for (const auto& marker : markers.markers) {
    EXPECT_TRUE(std::isfinite(marker->latitude) && std::isfinite(marker->longitude) &&
                std::isfinite(marker->altitude));
  }
}

// The limits belong to the range: latitude -90 and longitude 180 pass, 90.5 and -181 do not. The
// whole text has to be a number apart from blanks around it, so "52.2N" fails. 1e400 fails because
// a double ends near 1.8e308. A missing elevation keeps the point, but one that cannot be read as
// a finite number drops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GpxPointTest,
    ::testing::Values(
        SPointCase{"Plain", "lat=\"52.2\" lon=\"-1.5\"", "<ele>81.5</ele>", true},
        SPointCase{"BlanksAndPlusSign", "lat=\" +52.2 \" lon=\"-1.5e0\"", "<ele> 8.15e1 </ele>",
                   true},
        SPointCase{"OnTheEdgesOfTheGlobe", "lat=\"-90\" lon=\"180\"", nullptr, true},
        SPointCase{"NoLongitude", "lat=\"52.2\"", nullptr, false},
        SPointCase{"EmptyLatitude", "lat=\"\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"NotANumber", "lat=\"nan\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"Infinite", "lat=\"52.2\" lon=\"-inf\"", nullptr, false},
        SPointCase{"Overflowing", "lat=\"1e400\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"DecimalComma", "lat=\"52,2\" lon=\"-1,5\"", nullptr, false},
        SPointCase{"TrailingText", "lat=\"52.2N\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"TwoSigns", "lat=\"+-52.2\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"BeyondAPole", "lat=\"90.5\" lon=\"-1.5\"", nullptr, false},
        SPointCase{"BeyondTheDateLine", "lat=\"52.2\" lon=\"-181\"", nullptr, false},
        SPointCase{"ElevationNotANumber", "lat=\"52.2\" lon=\"-1.5\"", "<ele>high</ele>", false},
        SPointCase{"ElevationInfinite", "lat=\"52.2\" lon=\"-1.5\"", "<ele>1e999</ele>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A document that has to be refused. The reason is matched as a part of the message, so a case can
// name just the words that matter to it.
struct SBadFile {
  const char* name;
  std::string text;
  // Part of the reason given.
  const char* reason;
};

class GpxFailureTest : public ::testing::TestWithParam<SBadFile> {};

TEST_P(GpxFailureTest, FailsWithOnlyTheFileItem) {
  TempFolder folder;
  const std::string path = (folder.path / "bad.gpx").string();
  // The same bytes are given to the source in every listed way of delivery, and the outcome may
  // not depend on which one it is. A new source in each round keeps one failure from hiding behind
  // the last.
  for (const Delivery delivery : kDeliveries) {
    CGpxSource source;
    const SLoadResult result = LoadDelivered(source, Bytes(GetParam().text), path, delivery);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
    EXPECT_EQ(Outline(source.Tree()), path + "\n");
    EXPECT_EQ(source.PlacemarkCount(), 0);
  }
}

// Opens all the elements before closing any. With gpx and trk around them, a depth of 5000 means
// 5002 elements open at once.
std::string Nested(int depth) {
  std::string text = "<gpx><trk>";
  for (int i = 0; i < depth; ++i) text += "<extensions>";
  for (int i = 0; i < depth; ++i) text += "</extensions>";
  return text + "</trk></gpx>";
}

std::string ManyPoints(std::size_t count) {
  std::string text = "<gpx><trk><trkseg>";
  // Each "<trkpt/>" is 8 characters long, so reserving count * 8 more avoids growing the string
  // again and again during the loop.
  text.reserve(text.size() + count * 8);
  for (std::size_t i = 0; i < count; ++i) text += "<trkpt/>";
  return text + "</trkseg></trk></gpx>";
}

// The first file holds only blanks and counts as empty. The second closes gpx while wpt is still
// open. The third is well-formed and fails on its root element alone. The last one has
// kMaxImportMarkup points, and the three elements around them take it past that number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GpxFailureTest,
    ::testing::Values(SBadFile{"Empty", " \n", "the document is empty"},
                      SBadFile{"NotXml", "<gpx><wpt lat=\"1\" lon=\"2\"></gpx>",
                               "malformed XML at line 1 (mismatched element)"},
                      SBadFile{"AGoogleEarthFile", "<kml><Placemark/></kml>", "root element"},
                      SBadFile{"DeeplyNested", Nested(5000), "elements nested too deep"},
                      SBadFile{"TooMuchMarkup", ManyPoints(kMaxImportMarkup), "tags"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GpxSource, MissingFileFails) {
  CGpxSource source;
  const SLoadResult result = source.LoadFile("/nonexistent/track.gpx");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "cannot open /nonexistent/track.gpx: no such file or directory");
  // The file item is set even when the file cannot be opened, so the tree still shows which file
  // was meant.
  EXPECT_EQ(Outline(source.Tree()), "/nonexistent/track.gpx\n");
}

}  // namespace
