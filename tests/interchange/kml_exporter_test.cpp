/*
 * Exports courses to KML, parses the text with tinyxml2 and checks folders, placemarks, names and
 * geometry. Parse fills an SParsed with the hole folders, and Text, Data and GeometryOf then read
 * single facts from an element. These three give an empty result where something is missing, so
 * the fault shows up as a failed comparison instead of a null pointer. The sample course test
 * gathers the placemarks of the folders into one list and steps through it together with
 * SetsInOrder, while the others build one small hole for numbering and text.
 */
#include "interchange/kml_exporter.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <sstream>

#include "export_fixture.h"
#include "hole_builder.h"
#include "interchange/course_features.h"

using tinyxml2::XMLElement;

namespace {

// The geometry element of a placemark and the blank-separated groups of its coordinates.
struct SGeometry {
  // Stays empty when the placemark has none of the geometry elements GeometryOf looks for.
  std::string kind;
  std::vector<std::string> groups;
};

void AddGroups(const XMLElement* coordinates, std::vector<std::string>& groups) {
  // GetText is null for an element without text, and a string must not be built from null.
  std::istringstream text(coordinates && coordinates->GetText() ? coordinates->GetText() : "");
  // Splits at each single blank, so a leading or doubled blank adds an empty group and upsets the
  // counts compared later.
  for (std::string group; std::getline(text, group, ' ');) groups.push_back(group);
}

// A multi-geometry's groups are those of its points, which each hold one.
SGeometry GeometryOf(const XMLElement& placemark) {
  SGeometry geometry;
  for (const char* kind : {"Point", "LineString", "Polygon", "MultiGeometry"}) {
    const XMLElement* element = placemark.FirstChildElement(kind);
    if (!element) continue;
    geometry.kind = kind;
    if (geometry.kind == "MultiGeometry") {
      for (const XMLElement* point = element->FirstChildElement(); point;
           point = point->NextSiblingElement()) {
        EXPECT_STREQ(point->Value(), "Point");
        const std::size_t before = geometry.groups.size();
        AddGroups(point->FirstChildElement("coordinates"), geometry.groups);
        // Compares the count before and after, so a point with no position or with two fails here
        // even if the total would come out right.
        EXPECT_EQ(geometry.groups.size(), before + 1);
      }
      break;
    }
    if (geometry.kind == "Polygon") {
      // A polygon keeps its coordinates two levels further down than a point or a line, and either
      // level may be absent.
      element = element->FirstChildElement("outerBoundaryIs");
      element = element ? element->FirstChildElement("LinearRing") : nullptr;
    }
    AddGroups(element ? element->FirstChildElement("coordinates") : nullptr, geometry.groups);
    break;
  }
  return geometry;
}

std::string Text(const XMLElement* parent, const char* child) {
  const XMLElement* element = parent ? parent->FirstChildElement(child) : nullptr;
  return element && element->GetText() ? element->GetText() : "";
}

std::string Data(const XMLElement& placemark, const char* name) {
  const XMLElement* extended = placemark.FirstChildElement("ExtendedData");
  for (const XMLElement* data = extended ? extended->FirstChildElement("Data") : nullptr; data;
       data = data->NextSiblingElement("Data")) {
    // With a second argument, Attribute returns null unless the value matches it, so this finds
    // the entry by name.
    if (data->Attribute("name", name)) return Text(data, "value");
  }
  return "";
}

struct SParsed {
  // Entities are decoded, so "&amp;" reads as "&", and whitespace is preserved, so two blanks in a
  // row stay two. The text test below needs both.
  tinyxml2::XMLDocument doc{true, tinyxml2::PRESERVE_WHITESPACE};
  // These point into doc and live as long as it does.
  std::vector<const XMLElement*> folders;
};

// Fills a parameter instead of returning a value, because ASSERT needs a void function and an
// XMLDocument cannot be copied.
void Parse(const CCourse& course, SParsed& parsed) {
  CKmlExporter exporter;
  std::string text;
  ASSERT_TRUE(exporter.Export(course, text));
  ASSERT_EQ(parsed.doc.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS) << text;
  const XMLElement* kml = parsed.doc.FirstChildElement("kml");
  ASSERT_NE(kml, nullptr);
  EXPECT_STREQ(kml->Attribute("xmlns"), "http://www.opengis.net/kml/2.2");
  const XMLElement* document = kml->FirstChildElement("Document");
  ASSERT_NE(document, nullptr);
  for (const XMLElement* f = document->FirstChildElement("Folder"); f;
       f = f->NextSiblingElement("Folder")) {
    parsed.folders.push_back(f);
  }
}

}  // namespace

// The positions themselves go back through the editor's own import (kml_round_trip_test.cpp).
TEST(KmlExport, EveryPlacemarkCarriesItsHoleTypeDisplayAndGeometry) {
  CCourse course;
  LoadSampleCourse(course);
  SParsed parsed;
  Parse(course, parsed);
  EXPECT_EQ(Text(parsed.doc.FirstChildElement("kml")->FirstChildElement("Document"), "name"),
            "Heathmoor Links");
  ASSERT_EQ(parsed.folders.size(), 18u);
  EXPECT_EQ(Text(parsed.folders[0], "name"), "01 Heather Gate");
  EXPECT_EQ(Text(parsed.folders[17], "name"), "18 Homeward");
  // The hole comment, its line ends as any XML reader gives them.
  EXPECT_EQ(Text(parsed.folders[0], "description"), "Par 4, 365 m.\nStraight away.");

  std::vector<const XMLElement*> placemarks;
  // Runs parallel to placemarks and holds the hole number, counted from 1, of the folder each came
  // from.
  std::vector<int> folderOf;
  for (std::size_t f = 0; f < parsed.folders.size(); ++f) {
    for (const XMLElement* p = parsed.folders[f]->FirstChildElement("Placemark"); p;
         p = p->NextSiblingElement("Placemark")) {
      placemarks.push_back(p);
      folderOf.push_back(static_cast<int>(f) + 1);
    }
  }
  std::size_t next = 0;
  const auto check = [&](const SWalkedSet& walked, std::size_t markers, const char* kind,
                         bool ring) {
    ASSERT_LT(next, placemarks.size());
    const XMLElement& placemark = *placemarks[next];
    EXPECT_EQ(folderOf[next], walked.holeNumber);
    // Moves on before the later ASSERT can leave the lambda, so one bad placemark does not shift
    // the comparison of those after it.
    ++next;
    EXPECT_EQ(Data(placemark, "hole"), std::to_string(walked.holeNumber));
    EXPECT_EQ(Data(placemark, "markerType"), MarkerTypeName(walked.type));
    EXPECT_EQ(Data(placemark, "displayMode"), DisplayModeName(walked.set->displayMode));
    const SGeometry geometry = GeometryOf(placemark);
    EXPECT_EQ(geometry.kind, kind);
    // Rings close on their first position, as KML has them.
    ASSERT_EQ(geometry.groups.size(), markers + (ring ? 1 : 0));
    if (ring) {
      EXPECT_EQ(geometry.groups.front(), geometry.groups.back());
    }
  };
  // One placemark per set: separate markers are the points of one multi-geometry.
  for (const SWalkedSet& walked : SetsInOrder(course)) {
    const std::size_t count = walked.set->markers.size();
    // Comes first because a lone marker is a point whatever its display mode.
    if (count == 1) {
      check(walked, 1, "Point", false);
    } else if (walked.set->displayMode == DisplayMode::Individual) {
      check(walked, count, "MultiGeometry", false);
    } else if (walked.set->displayMode == DisplayMode::FloodFilled && count >= 3) {
      // A filled set of two markers encloses nothing and falls through to the line below.
      check(walked, count, "Polygon", true);
    } else {
      check(walked, count, "LineString", walked.set->IsClosedRing());
    }
  }
  EXPECT_EQ(next, placemarks.size());
}

TEST(KmlExport, PlacemarkNamesSortAsTheyCount) {
  // Twelve bunkers, one row of thirteen trees and a reference; a set with no place on the globe
  // makes no placemark and takes no number.
  CCourse course;
  course.holes.push_back(std::make_unique<CHole>());
  CHole& hole = *course.holes[0];
  // A copy, so adding sets to the hole cannot disturb the place the offsets are measured from.
  const CMarker reference = AddReference(hole);
  for (int i = 0; i < 12; ++i) {
    CMarkerSet& bunker = AddSet(hole, MarkerType::Sand, DisplayMode::FloodFilled);
    for (const auto& [east, north] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) {
      // The triangles stand 20 m apart: the third starts 40 m east of the reference.
      AddAt(bunker, reference, east + 20 * i, north + 100);
    }
    // Sits between the sixth and seventh bunker. If it took a number, the names would skip from
    // "Sand 06" to "Sand 08".
    if (i == 5) AddSet(hole, MarkerType::Sand).markers.emplace_back(NAN, 0.1, 0);
  }
  CMarkerSet& trees = AddSet(hole, MarkerType::Tree);
  // One set of thirteen markers makes one placemark, and a type with a single placemark gets no
  // number.
  for (int i = 0; i < 13; ++i) AddAt(trees, reference, -30, 10.0 * i);
  SParsed parsed;
  Parse(course, parsed);
  ASSERT_EQ(parsed.folders.size(), 1u);
  std::vector<std::string> names;
  for (const XMLElement* p = parsed.folders[0]->FirstChildElement("Placemark"); p;
       p = p->NextSiblingElement("Placemark")) {
    names.push_back(Text(p, "name"));
  }
  // In the walk's order: by type, then set by set.
  std::vector<std::string> expected = {"Reference", "Tree"};
  for (int i = 1; i <= 12; ++i) {
    // With twelve placemarks the numbers are two digits wide. Without the zero, "Sand 10" would
    // sort before "Sand 2".
    expected.push_back((i < 10 ? "Sand 0" : "Sand ") + std::to_string(i));
  }
  EXPECT_EQ(names, expected);
}

TEST(KmlExport, TextXmlCannotCarryBecomesBlanksAndNamesBecomeUtf8) {
  CCourse course;
  // XML 1.0 has no way to write the character 1, not even as an entity. Its blank and the one
  // already there make the two expected below.
  course.name = "Caf\xe9\x01 Links";
  course.holes.push_back(std::make_unique<CHole>());
  course.holes[0]->name = "Dog\x02leg & <more>";
  course.holes[0]->comment = "one\r\ntwo";
  AddReference(*course.holes[0]);
  SParsed parsed;
  Parse(course, parsed);
  EXPECT_EQ(Text(parsed.doc.FirstChildElement("kml")->FirstChildElement("Document"), "name"),
            "Caf\u00e9  Links");
  ASSERT_EQ(parsed.folders.size(), 1u);
  // A single hole needs one digit, whereas the sample course with 18 holes starts at "01". The
  // ampersand and angle brackets come back unchanged through escaping.
  EXPECT_EQ(Text(parsed.folders[0], "name"), "1 Dog leg & <more>");
  EXPECT_EQ(Text(parsed.folders[0], "description"), "one\ntwo");
}
