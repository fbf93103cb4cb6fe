/*
 * Imports OpenStreetMap extracts into a CCourse and compares the drafted holes, marker sets and
 * import summary with expected values. The first two tests read the fixture file from disk, the
 * second of them also as a PBF made from it. The others build a small extract with COsmText and
 * send its bytes through Draft, so the input stands next to the expectation. Order matters in most
 * comparisons: hole names and marker sets are compared as whole lists. Coordinates are written in
 * degrees here, while the markers hold radians.
 */
#include "interchange/osm_course_importer.h"

#include <gtest/gtest.h>

#include <osmium/io/pbf_output.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/writer.hpp>
#include <osmium/io/xml_input.hpp>

#include "formats/file_io.h"
#include "model/course.h"
#include "model_compare.h"
#include "osm_text.h"
#include "temp_folder.h"

namespace {

// Reduces a marker set to the three properties the tests compare. The defaulted equality lets
// EXPECT_EQ compare whole vectors of them, and the stream operator makes gtest print the values
// instead of raw bytes when they differ.
struct SSetShape {
  DisplayMode mode;
  bool closed;
  int count;
  friend bool operator==(const SSetShape&, const SSetShape&) = default;
  friend std::ostream& operator<<(std::ostream& out, const SSetShape& s) {
    return out << "{" << NumberOfDisplayMode(s.mode) << "," << s.closed << "," << s.count << "}";
  }
};

// Keeps the order of the sets, so an expected list also fixes which set comes first, not only
// which sets exist.
std::vector<SSetShape> Shapes(const CHole& hole, MarkerType type) {
  std::vector<SSetShape> shapes;
  for (const auto& set : hole.typeLists[type].sets) {
    shapes.push_back({set->displayMode, set->closed, set->GetCount()});
  }
  return shapes;
}

// Takes degrees and metres and converts the degrees to the radians a marker holds. The tolerance
// of 1e-12 radians is a few micrometres on the ground, enough for rounding in the conversion but
// not for a wrong node.
void ExpectAt(const CMarker& marker, double lat, double lon, double alt) {
  EXPECT_NEAR(marker.latitude, lat * kDegreesToRadiansText, 1e-12);
  EXPECT_NEAR(marker.longitude, lon * kDegreesToRadiansText, 1e-12);
  EXPECT_DOUBLE_EQ(marker.altitude, alt);
}

std::vector<std::string> HoleNames(const CCourse& course) {
  std::vector<std::string> names;
  for (const auto& hole : course.holes) names.push_back(hole->name);
  return names;
}

// A hole line of two new nodes from (lat, lon) northwards, 300 m long.
void AddHole(COsmText& osm, long long id, double lat, double lon, const COsmText::Tags& tags) {
  // The node ids derive from the way id, so way 3 gets nodes 30 and 31. Holes with different ids
  // never share a node, but other nodes of the same extract must stay clear of these numbers.
  osm.Node(id * 10, lat, lon).Node(id * 10 + 1, lat + 0.0027, lon);
  COsmText::Tags all = {{"golf", "hole"}};
  all.insert(all.end(), tags.begin(), tags.end());
  osm.Way(id, {id * 10, id * 10 + 1}, all);
}

// Imports under the file name "test.osm". With an empty name the importer has to find one itself,
// which is why some tests expect a course called "test".
bool Draft(const COsmText& osm, CCourse& course, COsmCourseImporter& importer,
           const std::string& name = "") {
  SOsmImportOptions options;
  options.name = name;
  return importer.ImportBytes(osm.Bytes(), "test.osm", course, options);
}

}  // namespace

TEST(OsmImport, TheInventedCourseBecomesThreeHoles) {
  CCourse course;
  COsmCourseImporter importer;
  // The streamed message is evaluated only if the assertion fails, so Errors().front() is not
  // called on the empty list of a successful import.
  ASSERT_TRUE(importer.Import(HOLMARK_OSM_FIXTURE, course)) << importer.Errors().front();
  EXPECT_EQ(course.name, "Fernhill Golf Club");
  EXPECT_NE(course.comment.find("OpenStreetMap contributors"), std::string::npos);
  EXPECT_EQ(HoleNames(course),
            (std::vector<std::string>{"Hole 1: Bracken", "Hole 2", "Hole 10: Long Drive"}));
  // An ASSERT rather than an EXPECT, because the next lines index three holes and would read past
  // the end of a shorter list.
  ASSERT_EQ(course.GetHoleCount(), 3);
  const CHole& one = *course.holes[0];
  const CHole& two = *course.holes[1];
  const CHole& ten = *course.holes[2];
  EXPECT_EQ(one.comment, "Par 4");
  EXPECT_EQ(two.comment, "Par 3");
  EXPECT_EQ(ten.comment, "Par 5");

  // Reference at the tee end, target at the green end, or at the pin.
  ExpectAt(one.GetReferenceMarker(), 47.2000, -35.4000, 24.5);
  ExpectAt(one.GetTargetMarker(), 47.2030, -35.4000, 31.2);
  ExpectAt(two.GetReferenceMarker(), 47.2035, -35.3985, 0);
  ExpectAt(two.GetTargetMarker(), 47.20352, -35.39595, 12.5);
  ExpectAt(ten.GetTargetMarker(), 47.1990, -35.3965, 0);
  for (const auto& hole : course.holes) {
    EXPECT_TRUE(hole->targetSet);
    EXPECT_EQ(hole->typeLists[MarkerType::Ref].MarkerCount(), 1);
    EXPECT_EQ(hole->typeLists[MarkerType::Tgt].MarkerCount(), 1);
  }

  using Shapes_ = std::vector<SSetShape>;
  // The fairway drawn as a multipolygon around its green keeps its outer ring only.
  EXPECT_EQ(Shapes(one, MarkerType::Fway), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  // Filled areas come out with closed false. In this fixture the flag is true only for the course
  // boundary, which is a joined line and no fill.
  EXPECT_EQ(Shapes(one, MarkerType::Grn), (Shapes_{{DisplayMode::FloodFilled, false, 5}}));
  EXPECT_EQ(Shapes(one, MarkerType::Sand), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  EXPECT_EQ(Shapes(one, MarkerType::Tee), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  // The two single trees share one Individual set, while the tree row keeps a Joined set of its
  // own, since a set has one display mode for its markers.
  EXPECT_EQ(Shapes(one, MarkerType::Tree),
            (Shapes_{{DisplayMode::Individual, false, 2}, {DisplayMode::Joined, false, 3}}));
  EXPECT_TRUE(Shapes(one, MarkerType::Wat).empty());
  // The lake with its island is one filled area.
  EXPECT_EQ(Shapes(two, MarkerType::Wat), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  EXPECT_EQ(Shapes(two, MarkerType::Grn), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  EXPECT_EQ(Shapes(two, MarkerType::Tee), (Shapes_{{DisplayMode::Individual, false, 1}}));
  EXPECT_EQ(Shapes(ten, MarkerType::Fway), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  EXPECT_EQ(Shapes(ten, MarkerType::Grn), (Shapes_{{DisplayMode::FloodFilled, false, 4}}));
  // Its out-of-bounds line, and the course boundary as a closed ring.
  EXPECT_EQ(Shapes(ten, MarkerType::OOB),
            (Shapes_{{DisplayMode::Joined, false, 2}, {DisplayMode::Joined, true, 4}}));

  // A way's nodes in way order, the closing node left out, heights from ele tags.
  const auto& green = one.typeLists[MarkerType::Grn].sets[0]->markers;
  ExpectAt(green.front(), 47.20290, -35.40020, 31.0);
  ExpectAt(green.back(), 47.20310, -35.40025, 31.2);
  ExpectAt(one.typeLists[MarkerType::Tree].sets[0]->markers[1], 47.2020, -35.4012, 28);

  const SOsmImportSummary& summary = importer.Summary();
  // Holes are counted apart from features, so the 15 does not include the three hole lines.
  EXPECT_EQ(summary.holes, 3);
  EXPECT_EQ(summary.features, 15);
  // Keys are the tag as "key=value", with a remark appended when a known feature was passed over
  // for its place. The map sorts them, so the expected entries don't depend on the order in the
  // extract.
  EXPECT_EQ(summary.unknownFeatures, (std::map<std::string, int>{
                                         {"amenity=toilets", 1},
                                         {"golf=cartpath", 2},
                                         {"golf=driving_range", 1},
                                         {"natural=water outside the course", 1},
                                         {"type=site", 2},
                                     }));
  EXPECT_EQ(summary.innerRings, (std::vector<std::string>{
                                    "relation 501 (golf=fairway): 1 inner ring",
                                    "relation 502 (natural=water): 1 inner ring",
                                }));
  // Relations 505 and 506 name each other. Each gets its own line because a relation member is
  // refused outright instead of being followed, so the loop cannot keep the import busy.
  EXPECT_EQ(summary.leftOut,
            (std::vector<std::string>{
                "way 713 (golf=bunker): refers to node 99999, which the extract does not hold",
                "relation 505 (golf=bunker): refers to relation 506; a multipolygon is made of "
                "ways only",
                "relation 506 (golf=bunker): refers to relation 505; a multipolygon is made of "
                "ways only",
            }));
  const std::string text = summary.Format();
  // Compares just the first line of the summary; the lines below it repeat the lists checked
  // above.
  EXPECT_EQ(text.substr(0, text.find('\n')), "Drafted 3 holes with 15 features from fernhill.osm.");
}

// Converts the XML fixture to PBF with osmium, imports both and expects equal courses and equal
// summary lists.
TEST(OsmImport, PbfDraftsTheSameCourseAsXml) {
  TempFolder folder;
  const auto pbf = folder.path / "fernhill.osm.pbf";
  {
    osmium::io::Reader reader(HOLMARK_OSM_FIXTURE);
    osmium::io::Writer writer(osmium::io::File(pbf.string(), "pbf"));
    while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
    // close() writes what is still buffered and throws if that fails. It has to run before the
    // import below opens the same file.
    writer.close();
    reader.close();
  }
  CCourse fromXml, fromPbf;
  COsmCourseImporter xml, binary;
  ASSERT_TRUE(xml.Import(HOLMARK_OSM_FIXTURE, fromXml));
  ASSERT_TRUE(binary.Import(pbf, fromPbf)) << binary.Errors().front();
  EXPECT_NE(fromPbf.comment.find("fernhill.osm.pbf"), std::string::npos);
  // The comment names the file it was drafted from and so differs between the two courses. It is
  // levelled here, after its own check, so that CompareCourses returns an empty text when
  // everything else agrees.
  fromPbf.comment = fromXml.comment;
  EXPECT_EQ(CompareCourses(fromXml, fromPbf), "");
  EXPECT_EQ(binary.Summary().unknownFeatures, xml.Summary().unknownFeatures);
  EXPECT_EQ(binary.Summary().leftOut, xml.Summary().leftOut);
}

// The refs are added out of order. Sorted as text, "10" would come before "2"; the expected list
// has 1, 2, 10, then A and B. The two holes without a ref follow by name, Alpha before Zed, and
// take their positions 6 and 7 as numbers.
TEST(OsmImport, HolesFollowTheirRefsThenTheirNames) {
  COsmText osm;
  AddHole(osm, 1, 47.20, -35.40, {{"ref", "10"}});
  AddHole(osm, 2, 47.20, -35.41, {{"ref", "2"}, {"name", "Short"}});
  AddHole(osm, 3, 47.20, -35.42, {{"ref", "B"}});
  AddHole(osm, 4, 47.20, -35.43, {{"name", "Zed"}});
  AddHole(osm, 5, 47.20, -35.44, {{"ref", "1"}});
  AddHole(osm, 6, 47.20, -35.45, {{"name", "Alpha"}});
  AddHole(osm, 7, 47.20, -35.46, {{"ref", "A"}});
  CCourse course;
  COsmCourseImporter importer;
  ASSERT_TRUE(Draft(osm, course, importer));
  // Numbers in their order, other refs after them, holes without a ref by name and position.
  EXPECT_EQ(HoleNames(course),
            (std::vector<std::string>{"Hole 1", "Hole 2: Short", "Hole 10", "Hole A", "Hole B",
                                      "Hole 6: Alpha", "Hole 7: Zed"}));
  // Without a boundary or a name given, the course is called after its file.
  EXPECT_EQ(course.name, "test");
}

TEST(OsmImport, HolesOfSeveralCoursesStayTogether) {
  COsmText osm;
  // Beta Links to the west, Alpha Park to the east, each with holes 1 and 2.
  const auto boundary = [&](long long id, double lon, const char* name) {
    // Half a width of 0.005 degrees puts Beta Links between -35.405 and -35.395, so its holes at
    // -35.401 and -35.399 lie inside. The way names its first node again at the end, which makes
    // it a closed ring. Nodes and ways number separately, so both may use the same id.
    osm.Node(id, 47.19, lon - 0.005)
        .Node(id + 1, 47.19, lon + 0.005)
        .Node(id + 2, 47.21, lon + 0.005)
        .Node(id + 3, 47.21, lon - 0.005)
        .Way(id, {id, id + 1, id + 2, id + 3, id}, {{"leisure", "golf_course"}, {"name", name}});
  };
  boundary(900, -35.40, "Beta Links");
  boundary(800, -35.30, "Alpha Park");
  // The holes of the two courses alternate, so sorting by ref alone would give 1, 1, 2, 2 instead
  // of two groups.
  AddHole(osm, 1, 47.195, -35.401, {{"ref", "1"}});
  AddHole(osm, 2, 47.195, -35.301, {{"ref", "1"}});
  AddHole(osm, 3, 47.195, -35.399, {{"ref", "2"}});
  AddHole(osm, 4, 47.195, -35.299, {{"ref", "2"}, {"name", "East"}});
  CCourse course;
  COsmCourseImporter importer;
  ASSERT_TRUE(Draft(osm, course, importer));
  EXPECT_EQ(HoleNames(course),
            (std::vector<std::string>{"Hole 1", "Hole 2: East", "Hole 1", "Hole 2"}));
  // Both courses have a plain "Hole 1" here, so only the position tells that the first one belongs
  // to Alpha Park.
  ExpectAt(course.holes[0]->GetReferenceMarker(), 47.195, -35.301, 0);
  // Two course names: neither is the course's.
  EXPECT_EQ(course.name, "test");
  CCourse named;
  // The same importer runs a second time on the same extract; a name given in the options settles
  // what two boundaries leave open.
  ASSERT_TRUE(Draft(osm, named, importer, "Both Courses"));
  EXPECT_EQ(named.name, "Both Courses");
}

TEST(OsmImport, OpenWaterWithoutABoundaryCountsNearTheHoles) {
  COsmText osm;
  AddHole(osm, 1, 47.20, -35.40, {{"ref", "1"}});
  // A pond about 50 m east of the hole line, and a lake about 600 m east.
  const auto pond = [&](long long id, double lon) {
    // Both shapes lie between latitudes 47.201 and 47.202, beside the hole line that runs from
    // 47.20 to 47.2027. At this latitude 0.0007 degrees of longitude are about 53 m and 0.008
    // degrees about 600 m.
    osm.Node(id, 47.201, lon)
        .Node(id + 1, 47.201, lon + 0.001)
        .Node(id + 2, 47.202, lon + 0.001)
        .Way(id, {id, id + 1, id + 2, id}, {{"natural", "water"}});
  };
  pond(100, -35.3993);
  pond(200, -35.392);
  CCourse course;
  COsmCourseImporter importer;
  ASSERT_TRUE(Draft(osm, course, importer));
  // The pond's way lists four references, but the last repeats the first, which leaves three
  // markers. The lake adds none and shows up in the summary instead.
  EXPECT_EQ(course.holes[0]->typeLists[MarkerType::Wat].MarkerCount(), 3);
  EXPECT_EQ(importer.Summary().unknownFeatures,
            (std::map<std::string, int>{{"natural=water outside the course", 1}}));
}

TEST(OsmImport, WithoutAUsableHoleNothingIsDrafted) {
  struct SCase {
    const char* name;
    COsmText osm;
    const char* error;
  };
  COsmText noHoles;
  noHoles.Node(1, 47.2, -35.4, {{"natural", "tree"}});
  COsmText brokenHole;
  // Way 5 refers to node 9, which is not in the extract. The reason the way was left out becomes
  // part of the error, because no other hole remains.
  brokenHole.Node(1, 47.2, -35.4).Way(5, {1, 9}, {{"golf", "hole"}});
  COsmText holeAsNode;
  holeAsNode.Node(1, 47.2, -35.4, {{"golf", "hole"}});
  const SCase cases[] = {
      {"no golf=hole", noHoles, "the extract holds no way tagged golf=hole"},
      {"missing node", brokenHole,
       "no way tagged golf=hole could be used: way 5 (golf=hole): refers to node 9, which the "
       "extract does not hold"},
      {"a node", holeAsNode,
       "no way tagged golf=hole could be used: node 1 (golf=hole): a hole is drawn as a way"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCourse course;
    // The course starts from its default state, not as an untouched object; a failed import must
    // still end with no holes in it.
    course.ResetToDefault();
    COsmCourseImporter importer;
    EXPECT_FALSE(Draft(c.osm, course, importer));
    ASSERT_EQ(importer.Errors().size(), 1u);
    EXPECT_EQ(importer.Errors()[0], c.error);
    EXPECT_EQ(course.GetHoleCount(), 0);
  }
}
