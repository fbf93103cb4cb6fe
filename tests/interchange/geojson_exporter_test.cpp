/*
 * Exports courses to GeoJSON and compares the parsed result with the markers it came from. The
 * sample course test steps through SetsInOrder and the feature array together, so it pins the
 * order of the features as well as their content. Most other tests build an SSmallCourse, one hole
 * with a reference marker, and place sets around it by metres. Positions are turned back into
 * markers by At, so places are mostly compared by distance on the ground and not digit by digit.
 */
#include "interchange/geojson_exporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include "export_fixture.h"
#include "hole_builder.h"
#include "interchange/course_features.h"

using nlohmann::json;

namespace {

// A fresh exporter for each call keeps the warnings to this one export. EXPECT is used because
// ASSERT needs a void function, and text that is not valid JSON makes parse throw, which fails the
// test.
json Export(const CCourse& course, std::vector<std::string>* warnings = nullptr) {
  CGeoJsonExporter exporter;
  std::string text;
  EXPECT_TRUE(exporter.Export(course, text));
  if (warnings) *warnings = exporter.Warnings();
  return json::parse(text);
}

// GeoJSON puts longitude before latitude. FromDegrees takes them in that order and swaps them for
// the CMarker constructor.
CMarker At(const json& position) {
  EXPECT_EQ(position.size(), 3u);
  return FromDegrees(position[0].get<double>(), position[1].get<double>(),
                     position[2].get<double>());
}

void ExpectSamePlace(const json& position, const CMarker& marker) {
  const CMarker back = At(position);
  // One unit in the ninth decimal of a degree is about 0.1 mm of latitude, so rounding stays well
  // below this millimetre.
  EXPECT_LT(GroundDistance(marker, back), 1e-3);
  // Altitudes are written with three decimals, so rounding moves them by up to half a millimetre.
  EXPECT_NEAR(back.altitude, marker.altitude, 5e-4);
}

// Twice the area on the plane of degrees: positive when the ring runs counterclockwise.
double SignedArea(const json& ring) {
  // For the ring (0,0), (1,0), (1,1), (0,0) the terms are 0, 1 and 0, twice the triangle's area of
  // one half. The loop relies on the ring repeating its first position at the end, and writing i +
  // 1 on the left keeps an empty ring from wrapping the unsigned size.
  double sum = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    sum += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
           ring[i + 1][0].get<double>() * ring[i][1].get<double>();
  }
  return sum;
}

// A hole whose reference sits at the test position, for sets placed by metres around it.
struct SSmallCourse {
  CCourse course;
  // Owned by course.holes. The pointer stays good if that vector grows, as the vector holds
  // pointers to holes and not the holes themselves.
  CHole* hole;
  CMarkerHandle origin;
  SSmallCourse() {
    course.holes.push_back(std::make_unique<CHole>());
    hole = course.holes.back().get();
    hole->name = "Test";
    // The reference is exported as a feature of its own, so the tests below expect one feature
    // more than the sets they add. It has to exist before Set is called, which measures from it.
    origin = CMarkerHandle(*hole, AddReference(*hole));
  }
  // The offsets are pairs of metres east and north. The set is returned by reference so that a
  // test can spoil single markers afterwards.
  CMarkerSet& Set(MarkerType type, DisplayMode mode, bool closed,
                  std::vector<std::pair<double, double>> at) {
    CMarkerSet& set = AddSet(*hole, type, mode, closed);
    for (const auto& [east, north] : at) AddAt(set, *origin, east, north);
    return set;
  }
};

}  // namespace

TEST(GeoJsonExport, SampleCourseFollowsRfc7946AndCarriesEveryMarker) {
  CCourse course;
  LoadSampleCourse(course);
  CGeoJsonExporter exporter;
  std::string text;
  ASSERT_TRUE(exporter.Export(course, text));
  EXPECT_TRUE(exporter.Warnings().empty());
  const json root = json::parse(text);
  EXPECT_EQ(root["type"], "FeatureCollection");
  EXPECT_EQ(root["name"], "Heathmoor Links");
  // RFC 7946 fixes the coordinate system to WGS 84 and dropped the older "crs" member.
  EXPECT_FALSE(root.contains("crs"));
  const json& features = root["features"];

  std::size_t next = 0;
  std::size_t positions = 0;
  // Checks the properties shared by the geometry kinds, moves on to the next feature and returns
  // its coordinates. The result refers into root, or to the static null value when the features
  // have run out, so neither may be a local of the lambda.
  const auto take = [&](const SWalkedSet& walked, const char* geometry) -> const json& {
    static const json none;
    if (next >= features.size()) {
      ADD_FAILURE() << "too few features";
      return none;
    }
    const json& feature = features[next++];
    EXPECT_EQ(feature["type"], "Feature");
    const json& properties = feature["properties"];
    EXPECT_EQ(properties["hole"], walked.holeNumber);
    EXPECT_EQ(properties["holeName"], course.holes[walked.holeNumber - 1]->name);
    EXPECT_EQ(properties["markerType"], MarkerTypeName(walked.type));
    EXPECT_EQ(properties["displayMode"], DisplayModeName(walked.set->displayMode));
    // "closed" has to be present on lines and absent from points and polygons.
    EXPECT_EQ(properties.contains("closed"), std::string(geometry) == "LineString");
    EXPECT_EQ(feature["geometry"]["type"], geometry);
    return feature["geometry"]["coordinates"];
  };

  for (const SWalkedSet& walked : SetsInOrder(course)) {
    const auto& markers = walked.set->markers;
    switch (walked.set->displayMode) {
      case DisplayMode::Individual:
        // A set of separate markers is one feature too.
        if (markers.size() == 1) {
          ExpectSamePlace(take(walked, "Point"), markers[0]);
          ++positions;
        } else {
          const json& points = take(walked, "MultiPoint");
          ASSERT_EQ(points.size(), markers.size());
          for (std::size_t i = 0; i < markers.size(); ++i) ExpectSamePlace(points[i], markers[i]);
          positions += points.size();
        }
        break;
      case DisplayMode::Joined: {
        const json& line = take(walked, "LineString");
        const bool closed = walked.set->closed;
        // take has already moved next on, so the feature just read is one back.
        EXPECT_EQ(features[next - 1]["properties"]["closed"], closed);
        ASSERT_EQ(line.size(), markers.size() + (closed ? 1 : 0));
        for (std::size_t i = 0; i < markers.size(); ++i) ExpectSamePlace(line[i], markers[i]);
        if (closed) {
          EXPECT_EQ(line.front(), line.back());
        }
        positions += line.size();
        break;
      }
      case DisplayMode::FloodFilled: {
        const json& polygon = take(walked, "Polygon");
        // One ring means an outer boundary without holes cut into it.
        ASSERT_EQ(polygon.size(), 1u);
        const json& ring = polygon[0];
        ASSERT_EQ(ring.size(), markers.size() + 1);
        EXPECT_EQ(ring.front(), ring.back());
        EXPECT_GT(SignedArea(ring), 0) << "outer rings run counterclockwise";
        // Written in marker order, or reversed to make the ring run counterclockwise.
        const bool reversed = GroundDistance(markers[1], At(ring[1])) > 1e-3;
        for (std::size_t i = 0; i < markers.size(); ++i) {
          // Reversing keeps the first marker in front: with four markers, i = 0, 1, 2, 3 reads
          // ring positions 0, 3, 2, 1. The modulo is there for i = 0, which would otherwise read
          // position 4.
          ExpectSamePlace(ring[reversed ? (markers.size() - i) % markers.size() : i], markers[i]);
        }
        positions += ring.size();
        break;
      }
    }
  }
  // Missing features fail inside take; this catches surplus ones.
  EXPECT_EQ(next, features.size());

  // Every position with nine decimals of a degree and altitudes to the millimetre.
  const std::regex position(R"(\[-?\d+\.\d{9},-?\d+\.\d{9},-?\d+\.\d{3}\])");
  const auto found = std::distance(std::sregex_iterator(text.begin(), text.end(), position),
                                   std::sregex_iterator());
  // The count includes the repeated closing positions. A position written with other decimals or
  // with blanks would not match and would leave the count short.
  EXPECT_EQ(static_cast<std::size_t>(found), positions);
}

TEST(GeoJsonExport, GeometryFollowsTheMarkersASetReallyHas) {
  SSmallCourse small;
  // North, then east: clockwise on the map.
  small.Set(MarkerType::Grn, DisplayMode::FloodFilled, false, {{0, 0}, {0, 20}, {20, 0}});
  // East, then north: SignedArea gives 400 on these offsets, against -400 for the green above.
  small.Set(MarkerType::Fway, DisplayMode::FloodFilled, false, {{0, 0}, {20, 0}, {0, 20}});
  small.Set(MarkerType::Wat, DisplayMode::Joined, true, {{0, 0}, {5, 5}, {10, 0}});
  small.Set(MarkerType::OOB, DisplayMode::Joined, false, {{0, 0}, {5, 5}});
  // As files may hold them: a filled set of two markers and a line of one.
  small.Set(MarkerType::Sand, DisplayMode::FloodFilled, false, {{1, 1}, {2, 2}});
  small.Set(MarkerType::Tree, DisplayMode::Joined, false, {{3, 3}});
  small.Set(MarkerType::Othr, DisplayMode::Individual, false, {{4, 4}, {5, 5}});
  const json features = Export(small.course)["features"];
  ASSERT_EQ(features.size(), 8u);

  struct SExpected {
    const char* type;
    const char* geometry;
    std::size_t positions;
  };
  // Listed by marker type, not in the order the sets were added. Polygons and the closed water
  // line count one position more than their three markers, for the repeated first one.
  const SExpected expected[] = {{"Reference", "Point", 1}, {"Fairway", "Polygon", 4},
                                {"Tree", "Point", 1},      {"Water", "LineString", 4},
                                {"Sand", "LineString", 2}, {"Out of bounds", "LineString", 2},
                                {"Green", "Polygon", 4},   {"Other", "MultiPoint", 2}};
  for (std::size_t i = 0; i < features.size(); ++i) {
    SCOPED_TRACE(expected[i].type);
    const json& feature = features[i];
    EXPECT_EQ(feature["properties"]["markerType"], expected[i].type);
    EXPECT_EQ(feature["geometry"]["type"], expected[i].geometry);
    const json& coordinates = feature["geometry"]["coordinates"];
    const std::string geometry = expected[i].geometry;
    if (geometry == "Polygon") {
      EXPECT_EQ(coordinates[0].size(), expected[i].positions);
      EXPECT_GT(SignedArea(coordinates[0]), 0);
    } else if (geometry == "LineString" || geometry == "MultiPoint") {
      // A Point is not counted, because its coordinates are the three numbers of one position and
      // not a list of positions.
      EXPECT_EQ(coordinates.size(), expected[i].positions);
    }
  }
  // The clockwise green went out reversed; the counterclockwise fairway in marker order.
  const json& green = features[6]["geometry"]["coordinates"][0];
  // The reversed ring runs through markers 0, 2, 1, 0, so its second position is marker 2.
  EXPECT_LT(
      GroundDistance(small.hole->typeLists[MarkerType::Grn].sets[0]->markers[2], At(green[1])),
      1e-3);
  const json& fairway = features[1]["geometry"]["coordinates"][0];
  EXPECT_LT(
      GroundDistance(small.hole->typeLists[MarkerType::Fway].sets[0]->markers[1], At(fairway[1])),
      1e-3);
  // The closed water line ends where it starts, the open line does not.
  EXPECT_EQ(features[3]["properties"]["closed"], true);
  EXPECT_EQ(features[3]["geometry"]["coordinates"][0], features[3]["geometry"]["coordinates"][3]);
  EXPECT_EQ(features[5]["properties"]["closed"], false);
}

TEST(GeoJsonExport, MarkersThatAreNoPlaceOnTheGlobeAreLeftOutAndCounted) {
  SSmallCourse small;
  CMarkerSet& line =
      small.Set(MarkerType::Wat, DisplayMode::Joined, false, {{0, 0}, {10, 0}, {20, 0}});
  line.markers[0].latitude = std::numeric_limits<double>::quiet_NaN();
  line.markers[2].altitude = std::numeric_limits<double>::infinity();
  CMarkerSet& trees = small.Set(MarkerType::Tree, DisplayMode::Individual, false, {{5, 5}, {6, 6}});
  // A finite number, so a check for NaN and infinity alone would let it through.
  trees.markers[1].longitude = 1e300;
  std::vector<std::string> warnings;
  const json features = Export(small.course, &warnings)["features"];
  // One warning sums up the whole export: two markers of the line and one tree.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "3 markers were left out: not a position on the globe");
  // Reference, one tree, and the line's one good marker as a point.
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[2]["properties"]["markerType"], "Water");
  EXPECT_EQ(features[2]["geometry"]["type"], "Point");
}

TEST(GeoJsonExport, PositionsBeyondTheRangeAreBroughtBackAsTheEditorDoes) {
  SSmallCourse small;
  // 100 degrees north of the equator and 30 east is 80 north, 150 west.
  small.origin->latitude = 100 * kDegreesToRadiansText;
  // Ten degrees past the pole comes down at 180 - 100 = 80 north on the opposite meridian, and 30
  // + 180 = 210 east is 150 west.
  small.origin->longitude = 30 * kDegreesToRadiansText;
  const json position = Export(small.course)["features"][0]["geometry"]["coordinates"];
  // Half a turn is exactly pi, which the text degrees count as a hair under 180.
  EXPECT_NEAR(position[0].get<double>(), -150, 1e-7);
  EXPECT_NEAR(position[1].get<double>(), 80, 1e-7);
}

TEST(GeoJsonExport, NamesBecomeUtf8) {
  SSmallCourse small;
  small.course.name = "Caf\xe9 Links";
  // Bytes 93 and 94 are curly quotes in Windows-1252 but control codes in Latin-1, so this tells
  // the two apart. The tab must be escaped, as JSON forbids raw control characters in strings.
  small.hole->name = "Tab\there \x93quoted\x94";
  const json root = Export(small.course);
  EXPECT_EQ(root["name"], "Caf\u00e9 Links");
  EXPECT_EQ(root["features"][0]["properties"]["holeName"], "Tab\there \u201cquoted\u201d");
}

TEST(GeoJsonExport, ACourseWithoutHolesIsAnEmptyCollection) {
  CCourse course;
  const json root = Export(course);
  EXPECT_EQ(root["type"], "FeatureCollection");
  // Checked apart from empty(), which is true for a null value as well.
  EXPECT_TRUE(root["features"].is_array());
  EXPECT_TRUE(root["features"].empty());
}
